#include "ui/medialibrary/OvMediaTreeWidget.h"

#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvMediaItemDelegate.h"
#include "ui/medialibrary/OvMediaListItemWidget.h"
#include "ui/medialibrary/OvMediaNodeActions.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvOfficeMedia.h"

#include "safeobject/OvSafeObjectRegistry.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace {


const char *treeLook = R"(
QHeaderView::section { background:#1d1d1d; color:white; border:1px solid black; }
QTreeWidget { background:#0B0B0B; color:white; }
QTreeWidget::item { height:32px; }
QTreeWidget::item:hover { background:#2c3e57; }
QTreeWidget::item:selected, QTreeWidget::item:selected:!active { background:#223d5d; }
QTreeWidget::branch:has-children:!has-siblings:closed, QTreeWidget::branch:closed:has-children:has-siblings {
    image:url(:/groupnavi/Resources/GroupNavi/btn_closefile1.png); }
QTreeWidget::branch:open:has-children:!has-siblings, QTreeWidget::branch:open:has-children:has-siblings {
    image:url(:/groupnavi/Resources/GroupNavi/btn_openfile3.png); }
)";

// The row's item while the library still holds it.
OvMediaItemBase *liveItem(const OvMediaListItemWidget *row)
{
    OvMediaItemBase *item = row ? row->mediaItem() : nullptr;
    return item && OvSafeObjectRegistry::instance()->isAlive(item) ? item : nullptr;
}

} // namespace

OvMediaTreeWidget::OvMediaTreeWidget(QWidget *parent) : QTreeWidget(parent), m_delegate(new OvMediaItemDelegate(this))
{
    setMouseTracking(true);
    setFrameStyle(0);
    setAutoScroll(true);
    setAutoScrollMargin(16);
    setIndentation(18);
    setIconSize(QSize(50, 30));
    // Every row shown is 32 pixels high (hidden rows leave the layout), so
    // the view need not ask each row for its height.
    setUniformRowHeights(true);
    // Drags over the tree belong to the list container.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(m_delegate);
    connect(m_delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *editor) { onItemEditFinished(editor); });
    header()->setFixedHeight(headerHeight);
    setStyleSheet(QLatin1String(treeLook));
    connect(this, &QTreeWidget::itemDoubleClicked, this, &OvMediaTreeWidget::onItemDoubleClickedSlot);
}

void OvMediaTreeWidget::onItemDoubleClickedSlot(QTreeWidgetItem *, int)
{
}

namespace {

// The indexes from the top level down to the item: tree order is the order
// of these paths.
std::vector<int> treePath(const QTreeWidget *tree, const QTreeWidgetItem *item)
{
    std::vector<int> path;
    for (; item; item = item->parent())
        path.push_back(item->parent() ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(item))
                                      : tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)));
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

QList<OvMediaListItemWidget *> OvMediaTreeWidget::getSelectedItems() const
{
    // From the selection, not from a walk of every row: a long list with a
    // few selected rows answers at once.
    std::vector<std::pair<std::vector<int>, OvMediaListItemWidget *>> ordered;
    for (QTreeWidgetItem *item : selectedItems())
        if (OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item))
            ordered.emplace_back(treePath(this, item), row);
    std::sort(ordered.begin(), ordered.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<OvMediaListItemWidget *> rows;
    for (const auto &entry : ordered)
        rows.append(entry.second);
    return rows;
}

bool OvMediaTreeWidget::isSubNode(const QTreeWidgetItem *ancestor, const QTreeWidgetItem *row) const
{
    for (const QTreeWidgetItem *up = row ? row->parent() : nullptr; up; up = up->parent())
        if (up == ancestor)
            return true;
    return false;
}

int OvMediaTreeWidget::getLineInFolderItemModel(QTreeWidgetItem *item, const QRect &rect, const QPoint &pos) const
{
    OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item);
    if (!row || !rect.contains(pos))
        return 0;
    const int h = rect.height();
    const int part = row->mediaGroup() ? h / 3 : h / 2;
    if (pos.y() < rect.top() + part)
        return 1;
    if (pos.y() > rect.bottom() - part)
        return 3;
    return row->mediaGroup() ? 2 : 0;
}

bool OvMediaTreeWidget::isItemVisible(QTreeWidgetItem *item) const
{
    if (!item || item->isHidden())
        return false;
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        if (!up->isExpanded() || up->isHidden())
            return false;
    return true;
}

void OvMediaTreeWidget::clearItemsRelation(QTreeWidgetItem *item)
{
    if (!item)
        return;
    for (QTreeWidgetItem *child : item->takeChildren())
        clearItemsRelation(child);
}

void OvMediaTreeWidget::onItemEditFinished(QWidget *editor)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    QString text = line ? line->text() : QString();
    emit itemTextEditFinished(currentItem(), currentColumn(), text);
}

void OvMediaTreeWidget::recheckPressedItem(QTreeWidgetItem *item)
{
    OvMediaItemBase *media = liveItem(OvMediaListItemWidget::ofItem(item));
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (media && library && media->sourceState() == SS_Missing)
        library->rescanFile(media->path());
}

void OvMediaTreeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->pos();
    QTreeWidget::mousePressEvent(event);
}

void OvMediaTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Moves never reach the tree's own handling: it would start a rubber
    // band or a drag of its own.
    if (currentItem() && (event->buttons() & Qt::LeftButton)
        && (event->pos() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        beginDrag();
}

void OvMediaTreeWidget::beginDrag()
{
    QList<OvMediaNode *> selection;
    for (QTreeWidgetItem *item : selectedItems())
        if (OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item); row && row->node()
                                                       && OvSafeObjectRegistry::instance()->isAlive(row->node()))
            selection.append(row->node());
    OvMediaDragFormat::startDrag(this, selection, OvMediaDragFormat::Source::Tree);
}

void OvMediaTreeWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    OvMediaItemBase *item = liveItem(OvMediaListItemWidget::ofItem(currentItem()));
    if (item && (item->mediaType() & OvMediaListItemWidget::officeKinds))
        OvMediaNodeActions::executeOfficePrevNext(dynamic_cast<OvOfficeMedia *>(item), key == Qt::Key_PageUp ? -1 : 1);
    event->accept();
}

void OvMediaTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->ignore();
}
