#include "timeline/OvTimeLineLayer.h"

#include "timeline/OvRenderWidget.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineControl.h"
#include "timeline/OvTimeLineDropFile.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLinePayload.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeProgramWidget.h"

#include "programs/OvControlItem.h"
#include "ui/medialibrary/OvMediaDragFormat.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLayerItem.h"

#include "msgbus/OvMsgEngine.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QToolTip>
#include <QLabel>

#include <algorithm>
#include <tuple>
#include <utility>

OvTimeLineLayer::OvTimeLineLayer(OvProgramLayerItem *layer, OvTimeLineProgram *program)
    : QObject(program), m_layer(layer), m_program(program)
{
    m_row = new OvRenderWidget();
    m_row->setObjectName(QStringLiteral("layerRow"));
    auto *header = new QHBoxLayout(m_row->header());
    header->setContentsMargins(20, 0, 6, 0);
    m_nameLabel = new QLabel(m_row->header());
    m_nameLabel->setStyleSheet(QStringLiteral("color: #cccccc; background: transparent;"));
    header->addWidget(m_nameLabel);
    refreshRow();
    // Library media dropped on the row is placed where it lands.
    m_row->setAcceptDrops(true);
    m_row->installEventFilter(this);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {MsgFileAdded, MsgFileRemoved, MsgLayerChanged, MsgControlAdded, MsgControlRemoved, MsgLayerMoved,
                   MsgControlChanged, MsgFileMoved, MsgControlMoved})
        bus->subscribe(this, id);
    takeContent();
}

OvTimeLineLayer::~OvTimeLineLayer()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    const auto files = std::exchange(m_files, {});
    qDeleteAll(files);
    const auto controls = std::exchange(m_controls, {});
    qDeleteAll(controls);
}

void OvTimeLineLayer::forgetLayer()
{
    m_layer = nullptr;
    const auto files = std::exchange(m_files, {});
    qDeleteAll(files);
    const auto controls = std::exchange(m_controls, {});
    qDeleteAll(controls);
}

void OvTimeLineLayer::takeContent()
{
    for (const auto &file : m_layer->fileList())
        addFileDone(file.get());
    for (OvControlItem *control : m_layer->controlItems())
        addControlDone(control);
}

OvTimeLineFile *OvTimeLineLayer::fileNode(const OvProgramFileItem *file) const
{
    return m_files.value(const_cast<OvProgramFileItem *>(file));
}

OvTimeLineControl *OvTimeLineLayer::controlNode(const OvControlItem *control) const
{
    return m_controls.value(const_cast<OvControlItem *>(control));
}

QString OvTimeLineLayer::name() const { return m_layer ? m_layer->name() : QString(); }
int OvTimeLineLayer::height() const { return m_layer ? m_layer->height() : 0; }
bool OvTimeLineLayer::isLocked() const { return m_layer && m_layer->isLocked(); }
bool OvTimeLineLayer::isMuted() const { return m_layer && m_layer->isMuted(); }
bool OvTimeLineLayer::isVisible() const { return m_layer && m_layer->isVisible(); }

void OvTimeLineLayer::refreshRow()
{
    if (!m_row)
        return;
    m_nameLabel->setText(name());
    m_row->update();
}

void OvTimeLineLayer::addFileDone(OvProgramFileItem *item)
{
    if (!item || m_files.contains(item))
        return;
    auto *node = new OvTimeLineFile(item, this);
    m_files.insert(item, node);
    // A file deleted without its removal message takes its node along.
    connect(item, &QObject::destroyed, this, [this, item] { removeFileDone(item); });
}

void OvTimeLineLayer::removeFileDone(OvProgramFileItem *item)
{
    OvTimeLineFile *node = m_files.take(item);
    if (!node)
        return;
    disconnect(item, &QObject::destroyed, this, nullptr);
    delete node;
}

void OvTimeLineLayer::changeFileLayerDone(OvProgramFileItem *item, OvProgramLayerItem *layer)
{
    OvTimeLineLayer *from = m_program->layerNode(layer);
    OvTimeLineFile *node = from ? from->m_files.take(item) : nullptr;
    if (!node) {
        addFileDone(item);
        return;
    }
    disconnect(item, &QObject::destroyed, from, nullptr);
    connect(item, &QObject::destroyed, this, [this, item] { removeFileDone(item); });
    m_files.insert(item, node);
    node->moveToLayer(this);
}

void OvTimeLineLayer::addControlDone(OvControlItem *item)
{
    if (!item || m_controls.contains(item))
        return;
    m_controls.insert(item, new OvTimeLineControl(item, this));
}

void OvTimeLineLayer::removeControlDone(OvControlItem *item)
{
    delete m_controls.take(item);
}

void OvTimeLineLayer::changeControlDone(OvControlItem *) { refreshRow(); }

void OvTimeLineLayer::changeControlLayerDone(OvControlItem *item, OvProgramLayerItem *orgLayer)
{
    OvTimeLineLayer *from = m_program->layerNode(orgLayer);
    OvTimeLineControl *node = from ? from->m_controls.take(item) : nullptr;
    if (!node) {
        addControlDone(item);
        return;
    }
    m_controls.insert(item, node);
    node->moveToLayer(this);
}

void OvTimeLineLayer::handleFileMessage(int id, QEvent *event)
{
    using namespace OvTimeLinePayload;
    if (id == MsgFileMoved) {
        const auto *move = value<std::pair<OvProgramFileItem *, OvProgramLayerItem *>>(event);
        if (move && move->first && move->first->layer() == m_layer)
            changeFileLayerDone(move->first, move->second);
    } else if (auto *file = pointerOf<OvProgramFileItem>(event)) {
        if (id == MsgFileAdded && file->layer() == m_layer)
            addFileDone(file);
        else if (id == MsgFileRemoved)
            removeFileDone(file);
    }
    if (OvTimeProgramWidget *row = m_program->row())
        row->updatePointer();
}

void OvTimeLineLayer::handleControlMessage(int id, QEvent *event)
{
    using namespace OvTimeLinePayload;
    if (id == MsgControlMoved) {
        const auto *move = value<std::pair<OvControlItem *, OvProgramLayerItem *>>(event);
        if (move && move->first && move->first->layer() == m_layer)
            changeControlLayerDone(move->first, move->second);
        return;
    }
    OvControlItem *control = pointerOf<OvControlItem>(event);
    if (!control)
        return;
    if (id == MsgControlAdded && control->layer() == m_layer)
        addControlDone(control);
    else if (id == MsgControlRemoved)
        removeControlDone(control);
    else if (id == MsgControlChanged && m_controls.contains(control))
        changeControlDone(control);
    if (OvTimeProgramWidget *row = m_program->row())
        row->updatePointer();
}

void OvTimeLineLayer::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (!m_layer) {
        QObject::customEvent(event);
        return;
    }
    switch (id) {
    case MsgFileAdded:
    case MsgFileRemoved:
    case MsgFileMoved:
        handleFileMessage(id, event);
        break;
    case MsgControlAdded:
    case MsgControlRemoved:
    case MsgControlChanged:
    case MsgControlMoved:
        handleControlMessage(id, event);
        break;
    case MsgLayerChanged:
        // Carries the change command a peer sent; the row reads the layer
        // again, whichever layer it named.
        refreshRow();
        break;
    case MsgLayerMoved:
        if (const auto *moved = OvTimeLinePayload::value<std::pair<OvProgramLayerItem *, int>>(event);
            moved && moved->first == m_layer && m_program->row())
            m_program->row()->moveLayerRow(m_row, moved->second);
        break;
    default:
        QObject::customEvent(event);
    }
}

int OvTimeLineLayer::timeAtRowPos(const QPoint &pos) const
{
    OvTimeLine *ruler = m_program->timeLine();
    const int x = pos.x() - m_row->timeArea()->x();
    return ruler ? std::max(ruler->timeOfPos(x), 0) : 0;
}

void OvTimeLineLayer::previewDrop(const QDragMoveEvent *drag)
{
    // Where the dragged media would land, before the button is let go. A
    // drag another process wrote names nothing here; the drop says so once.
    if (!OvMediaDragFormat::isWrittenHere(drag->mimeData()))
        return;
    const OvTimeLineDropFile file(drag->mimeData());
    if (!file.media())
        return;
    const QString text = tr("%1（%2）放在 %3")
                             .arg(file.name(), OvTimeLine::formatTime(int(file.duration()), QLatin1Char(':')),
                                  OvTimeLine::formatTime(timeAtRowPos(drag->pos()), QLatin1Char(':')));
    QToolTip::showText(m_row->mapToGlobal(drag->pos()), text, m_row);
}

bool OvTimeLineLayer::dropOnRow(QDropEvent *event)
{
    const int time = timeAtRowPos(event->pos());
    const bool placed = dropMime(event->mimeData(), nullptr, time);
    event->setDropAction(placed ? Qt::CopyAction : Qt::IgnoreAction);
    event->accept();
    if (!placed)
        QToolTip::showText(m_row->mapToGlobal(event->pos()), tr("放下的媒体不在媒体库中，未添加"), m_row);
    return true;
}

bool OvTimeLineLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_row)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (m_layer && acceptsDrop(drag->mimeData(), false)) {
            drag->acceptProposedAction();
            previewDrop(drag);
        } else
            drag->ignore();
        return true;
    }
    case QEvent::Drop:
        return dropOnRow(static_cast<QDropEvent *>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}
