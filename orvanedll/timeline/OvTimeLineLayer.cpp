#include "timeline/OvTimeLineLayer.h"

#include "timeline/OvTimeControlItem.h"
#include "timeline/OvTimeEffectView.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineControl.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLinePayload.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeProgramWidget.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramItem.h"
#include "ui/medialibrary/OvMediaDragFormat.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLayerItem.h"

#include "msgbus/OvMsgEngine.h"

#include <QToolTip>

#include <algorithm>
#include <tuple>
#include <utility>

OvTimeLineLayer::OvTimeLineLayer(OvProgramLayerItem *layer, OvTimeLineProgram *program)
    : QObject(program), m_layer(layer), m_program(program)
{
    m_row = new OvTimeLayerItem(this);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {MsgFileAdded, MsgFileRemoved, MsgLayerChanged, MsgControlAdded, MsgControlRemoved, MsgLayerMoved,
                   MsgControlChanged, MsgFileMoved, MsgControlMoved, MsgContentChanged})
        bus->subscribe(this, id);
    takeContent();
}

OvTimeLineLayer::~OvTimeLineLayer()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    dropContent();
}

void OvTimeLineLayer::forgetLayer()
{
    m_layer = nullptr;
    dropContent();
}

void OvTimeLineLayer::dropContent()
{
    const auto files = std::exchange(m_files, {});
    for (OvTimeLineFile *node : files)
        dropFileNode(node);
    const auto controls = std::exchange(m_controls, {});
    for (OvTimeLineControl *node : controls)
        dropControlNode(node);
}

namespace {
// The cell leaves its row (and every selection of the program row) before
// the node it shows goes.
template <class Node>
void dropNode(OvTimeLayerItem *row, Node *node)
{
    if (row && node->cell())
        row->deleteCell(node->cell());
    else
        delete node->cell();
    delete node;
}
} // namespace

void OvTimeLineLayer::dropFileNode(OvTimeLineFile *node) { dropNode(m_row, node); }

void OvTimeLineLayer::dropControlNode(OvTimeLineControl *node) { dropNode(m_row, node); }

void OvTimeLineLayer::takeContent()
{
    for (const auto &file : m_layer->fileList())
        addFileDone(file.get());
    for (OvControlItem *control : m_layer->controlItems())
        addControlDone(control);
}

void OvTimeLineLayer::contentChangedDone()
{
    // A file a paste put on the layer is announced by the layer's content
    // change only. A file another layer's node still holds is moving here:
    // its node comes along with the move's own message.
    for (const auto &file : m_layer->fileList()) {
        bool held = false;
        for (OvTimeLineLayer *node : m_program->layers())
            held = held || node->fileNode(file.get());
        if (!held)
            addFileDone(file.get());
    }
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
int OvTimeLineLayer::index() const { return m_layer ? m_layer->index() : -1; }

void OvTimeLineLayer::refreshRow()
{
    if (m_row)
        m_row->refresh();
}

void OvTimeLineLayer::addFileDone(OvProgramFileItem *item)
{
    if (!item || m_files.contains(item))
        return;
    auto *node = new OvTimeLineFile(item, this);
    m_files.insert(item, node);
    if (m_row) {
        node->setCell(new OvTimeFileItem(node, m_row));
        m_row->addCell(node->cell());
    }
    // The file's key-frame lines wait hidden in the program row's effect
    // area until its cell becomes the current one.
    if (OvTimeProgramWidget *programRow = m_program ? m_program->row() : nullptr) {
        auto *view = new OvTimeEffectView(programRow, node, programRow);
        view->hide();
        node->setEffectView(view);
        programRow->addEffectView(view);
    }
    // A file deleted without its removal message takes its node along.
    connect(item, &QObject::destroyed, this, [this, item] { removeFileDone(item); });
}

void OvTimeLineLayer::removeFileDone(OvProgramFileItem *item)
{
    OvTimeLineFile *node = m_files.take(item);
    if (!node)
        return;
    disconnect(item, &QObject::destroyed, this, nullptr);
    dropFileNode(node);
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
    node->setLayer(this);
    if (node->cell())
        node->cell()->moveToRow(m_row);
}

void OvTimeLineLayer::addControlDone(OvControlItem *item)
{
    if (!item || m_controls.contains(item))
        return;
    auto *node = new OvTimeLineControl(item, this);
    m_controls.insert(item, node);
    if (m_row) {
        node->setCell(new OvTimeControlItem(node, m_row));
        m_row->addCell(node->cell());
    }
}

void OvTimeLineLayer::removeControlDone(OvControlItem *item)
{
    if (OvTimeLineControl *node = m_controls.take(item))
        dropControlNode(node);
}

void OvTimeLineLayer::changeControlDone(OvControlItem *)
{
    if (m_row)
        m_row->timeArea()->update();
}

void OvTimeLineLayer::changeControlLayerDone(OvControlItem *item, OvProgramLayerItem *orgLayer)
{
    OvTimeLineLayer *from = m_program->layerNode(orgLayer);
    OvTimeLineControl *node = from ? from->m_controls.take(item) : nullptr;
    if (!node) {
        addControlDone(item);
        return;
    }
    m_controls.insert(item, node);
    node->setLayer(this);
    if (node->cell())
        node->cell()->moveToRow(m_row);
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
    case MsgContentChanged:
        if (OvTimeLinePayload::pointerOf<OvProgramItem>(event) == m_layer->program())
            contentChangedDone();
        break;
    case MsgLayerChanged:
        // Carries the change command a peer sent; the row reads the layer
        // again, whichever layer it named.
        refreshRow();
        break;
    case MsgLayerMoved:
        if (const auto *moved = OvTimeLinePayload::value<std::pair<OvProgramLayerItem *, int>>(event);
            moved && moved->first == m_layer && m_row)
            m_row->moveToIndex(moved->second);
        break;
    default:
        QObject::customEvent(event);
    }
}

void OvTimeLineLayer::tellDropRefused(const QPoint &globalPos)
{
    QToolTip::showText(globalPos, tr("放下的媒体不在媒体库中，未添加"), m_row);
}
