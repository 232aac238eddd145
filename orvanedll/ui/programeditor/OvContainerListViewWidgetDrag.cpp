// The program library page's drag and drop: folders are reordered and rows
// moved within and between folders through the move-nodes command. The
// main-KV folder keeps to itself: its rows never leave it, ordinary rows
// never enter it, and it is never moved.
#include "ui/programeditor/OvContainerListViewWidget.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvProgramLibDragFormat.h"
#include "ui/programeditor/OvProgramListItemWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"

#include "commands/MediaMoveMediaNodes.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvSafeObject.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace Format = OvProgramLibDragFormat;

namespace {

constexpr int headRectHeight = 35;
constexpr int rowRectHeight = 33;
constexpr int folderBits = Format::KvFolder | Format::NormalFolder;

bool isMainKv(const OvMediaNode *node)
{
    return node && node->safeId() == OvMediaGroup::reservedGroupId();
}

// The ids of live nodes of the kind that the filter accepts. Nodes going
// after the target are inserted one by one right after it, so they are
// listed last first; before or into the target they keep the dragged order.
template <class T>
QStringList liveInMoveOrder(const QStringList &ids, int position, const std::function<bool(T *)> &accept)
{
    QStringList kept;
    for (const QString &id : ids)
        if (T *node = OvSafeObject::castGet<T>(id); node && accept(node))
            kept.append(id);
    if (position == OvContainerListViewWidget::After)
        std::reverse(kept.begin(), kept.end());
    return kept;
}

void moveNodes(const QStringList &ids, const QString &target, int position)
{
    if (!ids.isEmpty())
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::MoveMediaNodes>(ids, target, position));
}

} // namespace

void OvContainerListViewWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->pos();
    event->ignore();
}

void OvContainerListViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return OvContainerWidgetBase::mouseMoveEvent(event);
    QListWidgetItem *current = m_list->currentItem();
    if (!folderWidgetAt(current))
        return;
    if ((event->pos() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag();
}

void OvContainerListViewWidget::startDrag()
{
    m_draggedItems.clear();
    auto *mime = new QMimeData;
    Format::Writer writer(mime);
    QPixmap image;
    // The selection as the press left it (the move that starts the drag
    // may have changed it), folder by folder: each folder with its head or
    // rows selected, then those rows.
    QList<QListWidgetItem *> selected = m_list->takeRememberedSelection();
    if (selected.isEmpty())
        selected = m_list->selectedItems();
    for (OvProgramListItemWidget *folder : folderWidgets()) {
        QList<QListWidgetItem *> rows;
        for (QListWidgetItem *entry : folder->rowEntries())
            if (selected.contains(entry))
                rows.append(entry);
        if (!folder->folder() || (rows.isEmpty() && !selected.contains(folder->outerEntry())))
            continue;
        writer.addFolder(folder->targetGuid(), isMainKv(folder->folder()));
        m_draggedItems.insert(folder->targetGuid(), folder->outerEntry());
        for (QListWidgetItem *rowEntry : rows) {
            OvProgreamListDispItem *row = folder->rowOf(rowEntry);
            if (!row || !row->item())
                continue;
            writer.addRow(row->targetGuid(), row->prePlan() && row->prePlan()->createType() != 0);
            m_draggedItems.insert(row->targetGuid(), rowEntry);
            image = row->item()->displayThumbnail().scaled(64, 36, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
    }
    if (writer.lastFormat().isEmpty()) {
        delete mime;
        return;
    }
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    if (!image.isNull())
        drag->setPixmap(image);
    drag->exec(Qt::MoveAction);
}

void OvContainerListViewWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (!Format::hasFamily(event->mimeData()))
        return event->ignore();
    event->acceptProposedAction();
    m_overlay->show();
    m_overlay->raise();
}

void OvContainerListViewWidget::setDropTarget(const QString &id, QListWidgetItem *item, bool isFolder)
{
    m_dropTargetId = id;
    m_dropTargetItem = item;
    m_dropTargetIsFolder = isFolder;
}

void OvContainerListViewWidget::hideMarks()
{
    for (QLabel *mark : m_marks)
        mark->hide();
}

int OvContainerListViewWidget::insertPosition(const QRect &rect, const QPoint &point)
{
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    if (rect.contains(point) && point.y() < top + rect.height() / 2)
        return 0;
    if (point.y() >= bottom - rect.height() / 2 && point.y() <= bottom)
        return 1;
    return -1;
}

void OvContainerListViewWidget::showInsertMarks(const QRect &rect, bool whole, const QPoint &point)
{
    hideMarks();
    const QScrollBar *bar = m_list->verticalScrollBar();
    const int w = bar && bar->isVisible() ? 2 * bar->width() : 0;
    QLabel *topMark = m_marks[0], *leftMark = m_marks[1], *rightMark = m_marks[2], *bottomMark = m_marks[3];
    topMark->setGeometry(rect.x(), rect.y(), rect.width() - w, 2);
    bottomMark->setGeometry(rect.x(), rect.y() + rect.height() - 2, rect.width() - w, 2);
    leftMark->setGeometry(rect.x(), rect.y(), 2, rect.height());
    rightMark->setGeometry(rect.x() + width() - 2, rect.y(), 2, rect.height());
    if (whole) {
        for (QLabel *mark : m_marks) {
            mark->show();
            mark->raise();
        }
        m_dropPosition = Into;
        return;
    }
    switch (insertPosition(rect, point)) {
    case 0:
        topMark->show();
        topMark->raise();
        m_dropPosition = Before;
        break;
    case 1:
        bottomMark->show();
        bottomMark->raise();
        m_dropPosition = After;
        break;
    default:
        m_dropPosition = After;
        break;
    }
}

bool OvContainerListViewWidget::targetFolderHead(QDragMoveEvent *event, OvProgramListItemWidget *folder,
                                                 const QRect &head, int kinds)
{
    const QPoint point = event->pos();
    const bool upperHalf = point.y() < head.top() + head.height() / 2;
    const bool open = folder->isExpanded() && folder->rowCount() > 0;
    if (isMainKv(folder->folder())) {
        if (kinds & Format::KvMedia) {
            setDropTarget(folder->targetGuid(), folder->outerEntry(), true);
            showInsertMarks(head, true, point);
            return true;
        }
        if (!(kinds & folderBits) || upperHalf || folder->isExpanded())
            return false;
        setDropTarget(folder->targetGuid(), folder->outerEntry(), true);
        showInsertMarks(head, false, QPoint(point.x(), head.bottom()));
        return true;
    }
    if (kinds & Format::NormalMedia) {
        setDropTarget(folder->targetGuid(), folder->outerEntry(), true);
        showInsertMarks(head, true, point);
        return true;
    }
    if (!(kinds & folderBits) || (!upperHalf && open))
        return false;
    setDropTarget(folder->targetGuid(), folder->outerEntry(), true);
    showInsertMarks(head, false, point);
    return true;
}

bool OvContainerListViewWidget::targetRow(QDragMoveEvent *event, OvProgramListItemWidget *folder,
                                          QListWidgetItem *entry, int kinds)
{
    const QPoint listPoint = m_list->viewport()->mapFrom(this, event->pos());
    OvProgreamListDispItem *row = folder->rowOf(entry);
    if (!row)
        return true;
    const QRect itemRect = m_list->visualItemRect(entry);
    const QRect rowRect(itemRect.x(), itemRect.y(), width(), rowRectHeight);
    if (!rowRect.contains(listPoint)) {
        setDropTarget(QString(), nullptr, false);
        hideMarks();
        return true;
    }
    const int needed = isMainKv(folder->folder()) ? Format::KvMedia : Format::NormalMedia;
    if (!(kinds & needed))
        return false;
    setDropTarget(row->targetGuid(), entry, false);
    const QRect onPage(m_list->viewport()->mapTo(this, rowRect.topLeft()), rowRect.size());
    showInsertMarks(onPage, false, event->pos());
    return true;
}

void OvContainerListViewWidget::dragMoveEvent(QDragMoveEvent *event)
{
    const int kinds = Format::kindsOf(event->mimeData());
    if (kinds) {
        const QPoint listPoint = m_list->viewport()->mapFrom(this, event->pos());
        QListWidgetItem *entry = m_list->itemAt(listPoint);
        OvProgramListItemWidget *folder = folderOfEntry(entry);
        bool accepted = true;
        if (folder) {
            // The head's target reaches a little below the head, over the
            // top of the folder's first row.
            const QRect itemRect = m_list->visualItemRect(folder->outerEntry());
            const QRect head(m_list->viewport()->mapTo(this, itemRect.topLeft()), QSize(width(), headRectHeight));
            const bool onHead = entry == folder->outerEntry() || event->pos().y() < head.bottom() + 1;
            accepted = onHead ? targetFolderHead(event, folder, head, kinds) : targetRow(event, folder, entry, kinds);
        }
        if (accepted) {
            m_overlay->show();
            event->acceptProposedAction();
        } else {
            setDropTarget(QString(), nullptr, false);
            hideMarks();
            event->ignore();
        }
    }
    OvContainerWidgetBase::dragMoveEvent(event);
}

void OvContainerListViewWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    hideMarks();
    m_overlay->hide();
    keepListFirstUnderPointer();
    OvContainerWidgetBase::dragLeaveEvent(event);
}

void OvContainerListViewWidget::clearDropState()
{
    announceInUsePrePlans();
    setDropTarget(QString(), nullptr, false);
    m_dropPosition = NoDrop;
    m_draggedItems.clear();
}

void OvContainerListViewWidget::dropEvent(QDropEvent *event)
{
    m_overlay->hide();
    hideMarks();
    keepListFirstUnderPointer();
    const QStringList ids = Format::readIds(event->mimeData());
    if (!ids.isEmpty() && !m_dropTargetId.isEmpty())
        moveDropped(ids);
    // Whether the move ran or its target was gone, the drag ends here.
    clearDropState();
    event->acceptProposedAction();
}

void OvContainerListViewWidget::moveDropped(const QStringList &ids)
{
    const QString target = m_dropTargetId;
    if (m_dropTargetIsFolder) {
        auto *group = OvSafeObject::castGet<OvMediaGroup>(target);
        if (!group)
            return;
        const bool targetKv = isMainKv(group);
        if (m_dropPosition == Into) {
            moveNodes(liveInMoveOrder<OvPrePlanMediaItem>(ids, Into,
                                                          [targetKv](OvPrePlanMediaItem *item) {
                                                              return isMainKv(item->parent()) == targetKv;
                                                          }),
                      target, Into);
        } else if (!targetKv) {
            // The main-KV folder stays first, whatever was dragged with it.
            moveNodes(liveInMoveOrder<OvMediaGroup>(ids, m_dropPosition,
                                                    [](OvMediaGroup *dragged) { return !isMainKv(dragged); }),
                      target, m_dropPosition);
        }
    } else {
        auto *row = OvSafeObject::castGet<OvPrePlanMediaItem>(target);
        if (!row)
            return;
        const bool targetKv = isMainKv(row->parent());
        moveNodes(liveInMoveOrder<OvPrePlanMediaItem>(
                      ids, m_dropPosition,
                      [targetKv](OvPrePlanMediaItem *item) { return isMainKv(item->parent()) == targetKv; }),
                  target, m_dropPosition);
    }
    refreshNames();
}
