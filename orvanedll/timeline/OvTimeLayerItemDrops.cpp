// Drags that end on a layer row: another row's header dragged onto this one
// reorders the layers; library media or an effect dropped on the time area
// is placed at the time under the pointer, replaces a placed file's media
// or joins a placed file's effects.
#include "timeline/OvTimeLayerItem.h"

#include "timeline/OvTimeDropFileItem.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineDropFile.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeProgramWidget.h"

#include "maskwidget/OvMaskWidget.h"

#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>

void OvTimeLayerItem::startLayerDrag(const QPoint &at)
{
    QPixmap picture(size());
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setOpacity(0.8);
        render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    auto *drag = new QDrag(this);
    drag->setPixmap(picture);
    drag->setHotSpot(header()->mapTo(this, at));
    auto *data = new QMimeData();
    data->setData(QString::fromLatin1(layerMimeType()), QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    if (m_programRow) {
        m_programRow->bandMask()->paintWith(nullptr);
    }
}

bool OvTimeLayerItem::acceptsLayerDrag(const QDropEvent *event) const
{
    // Only a row of this program row reorders its layers: a drag from
    // another program or another process names no row here.
    if (!event->mimeData()->hasFormat(QString::fromLatin1(layerMimeType())))
        return false;
    auto *source = qobject_cast<OvTimeLayerItem *>(event->source());
    return source && !m_layer->isLocked() && source->programRow() == m_programRow && m_programRow;
}

bool OvTimeLayerItem::forwardMediaDrag(QDropEvent *event)
{
    // Media reaching the row itself (over its header) lands on the layer at
    // the first time the row shows.
    QPoint at = timeArea()->mapFrom(this, event->pos());
    at.setX(std::max(at.x(), 0));
    if (m_layer->isLocked() || !OvTimeLineLayer::acceptsMediaDrag(event->mimeData()))
        return false;
    if (event->type() == QEvent::Drop) {
        QDropEvent drop(at, event->possibleActions(), event->mimeData(), event->mouseButtons(),
                        event->keyboardModifiers());
        mediaDrop(&drop);
        event->setDropAction(drop.dropAction());
        event->setAccepted(drop.isAccepted());
        return true;
    }
    QDragMoveEvent move(at, event->possibleActions(), event->mimeData(), event->mouseButtons(),
                        event->keyboardModifiers(), event->type());
    if (event->type() == QEvent::DragEnter)
        mediaDragEnter(&move);
    if (move.isAccepted() || event->type() == QEvent::DragMove)
        mediaDragMove(&move);
    event->setDropAction(move.dropAction());
    event->setAccepted(move.isAccepted());
    return true;
}

void OvTimeLayerItem::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsLayerDrag(event))
        event->acceptProposedAction();
    else if (!forwardMediaDrag(event))
        event->ignore();
}

void OvTimeLayerItem::dragLeaveEvent(QDragLeaveEvent *) { clearDropState(); }

void OvTimeLayerItem::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptsLayerDrag(event)) {
        if (!forwardMediaDrag(event))
            event->ignore();
        return;
    }
    event->acceptProposedAction();
    QListWidget *list = m_programRow->layerList();
    const QRect entry = m_listItem ? list->visualItemRect(m_listItem) : QRect();
    const bool below = event->pos().y() > height() / 2;
    OvMaskWidget *mask = m_programRow->bandMask();
    mask->paintWith([entry, below](QPainter &painter) {
        painter.setPen(QColor(QStringLiteral("#cdcdcd")));
        const int y = below ? entry.bottom() : entry.top();
        painter.drawLine(entry.left(), y, entry.right(), y);
    });
}

void OvTimeLayerItem::dropEvent(QDropEvent *event)
{
    if (!acceptsLayerDrag(event)) {
        if (!forwardMediaDrag(event))
            event->ignore();
        return;
    }
    auto *source = qobject_cast<OvTimeLayerItem *>(event->source());
    QListWidget *list = m_programRow->layerList();
    const int index = layerDropIndex(list->row(source->listItem()), list->row(m_listItem), event->pos().y(), list->count());
    event->acceptProposedAction();
    if (index >= 0)
        source->layer()->moveTo(index);
}

int OvTimeLayerItem::layerDropIndex(int from, int to, int y, int count)
{
    if (from < 0 || to < 0 || from >= count || to >= count)
        return -1;
    if (to < from && y > layerDropLine)
        ++to;
    else if (from < to && y <= layerDropLine)
        --to;
    return from == to ? -1 : count - to - 1;
}

void OvTimeLayerItem::mediaDragEnter(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Only a drag this process wrote, of an item the library holds, is
    // taken: what another process put in the drag names nothing here.
    if (!OvTimeLineLayer::acceptsMediaDrag(data) || !OvTimeLineLayer::draggedMedia(data)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (!OvTimeLineLayer::isEffectDrag(data) && !m_dropPreview)
        m_dropPreview = new OvTimeDropFileItem(data, this);
}

void OvTimeLayerItem::showDropTip(const QPoint &at, int time)
{
    if (!m_dropPreview || !m_dropPreview->node()->media())
        return;
    const OvTimeLineDropFile *file = m_dropPreview->node();
    const QString text = tr("%1（%2）放在 %3")
                             .arg(file->name(), OvTimeLine::formatTime(int(file->duration()), QLatin1Char(':')),
                                  OvTimeLine::formatTime(time, QLatin1Char(':')));
    QToolTip::showText(timeArea()->mapToGlobal(at), text, timeArea());
}

void OvTimeLayerItem::mediaDragMove(QDragMoveEvent *event)
{
    int kind = Body;
    auto *cell = qobject_cast<OvTimeFileItem *>(hitTestFile(event->pos(), &kind));
    OvTimeFileItem *target = cell && kind == Body ? cell : nullptr;
    if (m_programRow)
        m_programRow->setDropTargetCell(target);
    timeArea()->update();
    if (!OvTimeLineLayer::acceptsDrop(event->mimeData(), target != nullptr)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    OvTimeLine *line = ruler();
    int t = line ? line->timeOfPos(event->pos().x()) : 0;
    if (m_programRow)
        m_programRow->snapTime(t, true);
    if (m_dropPreview) {
        m_dropPreview->setStartTime(std::max(t, 0), false);
        m_dropPreview->setPreviewVisible(target == nullptr);
        showDropTip(event->pos(), std::max(t, 0));
    }
}

void OvTimeLayerItem::clearDropState()
{
    delete m_dropPreview;
    m_dropPreview = nullptr;
    if (m_programRow) {
        m_programRow->guideMask()->paintWith(nullptr);
        m_programRow->setDropTargetCell(nullptr);
    }
    timeArea()->update();
}

void OvTimeLayerItem::mediaDragLeave() { clearDropState(); }

void OvTimeLayerItem::mediaDrop(QDropEvent *event)
{
    if (m_listItem && m_listItem->listWidget())
        m_listItem->listWidget()->setCurrentItem(m_listItem);
    OvTimeLine *line = ruler();
    const int t = std::max(line ? line->timeOfPos(event->pos().x()) : 0, 0);
    auto *target = m_programRow ? qobject_cast<OvTimeFileItem *>(m_programRow->dropTargetCell()) : nullptr;
    const bool placed = m_layer->dropMime(event->mimeData(), target ? target->node() : nullptr, t);
    event->setDropAction(placed ? Qt::CopyAction : Qt::IgnoreAction);
    event->accept();
    clearDropState();
    setFocus();
    if (!placed)
        m_layer->tellDropRefused(mapToGlobal(timeArea()->mapTo(this, event->pos())));
}
