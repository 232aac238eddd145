#include "ui/medialibrary/OvMediaListContainer.h"

#include "ui/medialibrary/OvMediaItemDelegate.h"
#include "ui/medialibrary/OvMediaListItemWidget.h"
#include "ui/medialibrary/OvMediaTreeWidget.h"
#include "ui/medialibrary/OvPrePlanMediaListItemWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "ui/medialibrary/OvMediaNodeActions.h"
#include "safeobject/OvGuid.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

namespace {

// The scroll place of a group as the list last left it, kept in the group.
const char *scrollProperty = "ovListScrollValue";
const QString yinguiPicture = QStringLiteral(":/mediaitem/Resources/mediaItem/icon_yingui.png");
const char *prePlanTreeLook = "QTreeWidget::item { background:#1d1d1d; }";

void setLiveThumbnail(OvMediaNode *node, bool on)
{
    auto *item = dynamic_cast<OvMediaItemBase *>(node);
    if (item && item->liveThumbnailNotify())
        item->setLiveThumbnail(on, OvMediaListContainer::liveThumbnailPeriod);
}

} // namespace

OvMediaListContainer::OvMediaListContainer(QWidget *parent) : OvMediaContainerBase(parent)
{
    m_tree = new OvMediaTreeWidget(this);
    m_rowHolder = new QWidget(this);
    m_rowHolder->hide();
    for (QLabel *&mark : m_marks) {
        mark = new QLabel(this);
        mark->setStyleSheet(QStringLiteral("border:0px;background:rgba(255, 255, 255, 180);"));
        mark->hide();
    }
    OvMediaItemDelegate *delegate = m_tree->delegate();
    delegate->setRowHeightHook([](int &height, const QStyleOptionViewItem &, const QModelIndex &index) {
        const auto *row = dynamic_cast<OvMediaListItemWidget *>(
            static_cast<QTreeWidgetItem *>(index.internalPointer()));
        height = row && !row->isShow() ? 0 : OvMediaTreeWidget::rowHeight;
    });
    delegate->setColumnPainter([this](QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) {
        QTreeWidgetItem *item = static_cast<QTreeWidgetItem *>(index.internalPointer());
        if (auto *prePlanRow = dynamic_cast<OvPrePlanMediaListItemWidget *>(item)) {
            // The cell goes into the tree once painting is over.
            QPointer<OvPrePlanMediaListItemWidget> row(prePlanRow);
            if (!prePlanRow->operationCell())
                QTimer::singleShot(0, this, [row] {
                    if (row)
                        row->createOperationCell();
                });
            return;
        }
        const OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item);
        OvMediaItemBase *media = row ? row->mediaItem() : nullptr;
        if (!media || media->record()->iVideoNum <= 0)
            return;
        static const QPixmap mark(yinguiPicture);
        const int textWidth = option.fontMetrics.horizontalAdvance(media->typeName());
        const QRect cell = option.rect;
        if (textWidth + mark.width() + 5 >= cell.width())
            return;
        const QRect square(cell.x() + textWidth + 10, cell.y() + (cell.height() - mark.width()) / 2, mark.width(),
                           mark.width());
        painter->drawPixmap(square.x() + (square.width() - mark.width()) / 2,
                            square.y() + (square.height() - mark.height()) / 2, mark);
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &OvMediaListContainer::onListItemSelected);
    connect(m_tree, &QTreeWidget::itemPressed, this, [](QTreeWidgetItem *item) {
        OvMediaTreeWidget::recheckPressedItem(item);
    });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &OvMediaListContainer::onItemSelectionChangedSlot);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &OvMediaListContainer::onListItemDoubleClicked);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &OvMediaListContainer::onItemExpanded);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &OvMediaListContainer::onItemCollapsed);
    connect(m_tree, &OvMediaTreeWidget::itemTextEditFinished, this, &OvMediaListContainer::onItemTextEdit);
    connect(m_tree->verticalScrollBar(), &QScrollBar::valueChanged, m_tree->viewport(),
            QOverload<>::of(&QWidget::update));
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {int(ProjectClosing), int(ShowProperties), int(OpenSettings)})
        bus->subscribe(this, id);
    setTreeWidgetType(MediaRows);
}

OvMediaListContainer::~OvMediaListContainer()
{
    for (const QMetaObject::Connection &watch : qAsConst(m_orderWatch))
        disconnect(watch);
    // The rows leave the tree before it goes.
    const QSignalBlocker blocker(m_tree);
    clearRows();
    m_rowIndex.clear();
    m_rows.clear();
}

void OvMediaListContainer::setTreeWidgetType(int kind)
{
    m_rowKind = kind;
    if (kind == MediaRows) {
        m_tree->setHeaderLabels({tr("  缩略图-名称"), tr("类型"), tr("分辨率"), tr("时长"), tr("路径")});
    } else if (kind == PrePlanRows) {
        m_tree->setHeaderLabels({tr("  缩略图-预案"), tr("快捷键"), tr("操作")});
        m_tree->setColumnCount(OvPrePlanMediaListItemWidget::PrePlanColumnCount);
        m_tree->setIconSize(QSize(128, 30));
        m_tree->setIndentation(0);
        m_tree->setStyleSheet(m_tree->styleSheet() + QLatin1String(prePlanTreeLook));
    }
}

void OvMediaListContainer::setSelectionMode(int mode)
{
    m_tree->setSelectionMode(QAbstractItemView::SelectionMode(mode));
}

OvMediaListItemWidget *OvMediaListContainer::createRow()
{
    OvMediaListItemWidget *row = nullptr;
    if (m_rowKind == MediaRows)
        row = new OvMediaListItemWidget(this, m_rowHolder);
    else if (m_rowKind == PrePlanRows)
        row = new OvPrePlanMediaListItemWidget(this, m_rowHolder);
    if (!row)
        return nullptr;
    row->setShow(true);
    QMutexLocker lock(&m_rowMutex);
    // The row's parent may delete it before its last share lets go (a
    // list deleted while its cleared rows wait for the widget reaper).
    m_rows.insert(row, RowPtr(row, [guard = QPointer<QWidget>(row)](OvMediaListItemWidget *) { delete guard.data(); }));
    return row;
}

OvMediaListItemWidget *OvMediaListContainer::createBoundRow(OvMediaNode *node)
{
    OvMediaListItemWidget *row = createRow();
    if (!row)
        return nullptr;
    row->setNode(node);
    m_rowIndex.insert(node, row);
    m_rowKeys.insert(row, node);
    return row;
}

OvMediaListItemWidget *OvMediaListContainer::rowOf(const OvMediaNode *node) const
{
    // A key may outlive its node; only a row still bound to it counts.
    for (auto it = m_rowIndex.constFind(node); it != m_rowIndex.cend() && it.key() == node; ++it)
        if (it.value()->node() == node)
            return it.value();
    return nullptr;
}

bool OvMediaListContainer::holdsRow(const OvMediaListItemWidget *row) const
{
    return m_rows.contains(row);
}

void OvMediaListContainer::forgetRow(OvMediaListItemWidget *row)
{
    m_rowIndex.remove(m_rowKeys.take(row), row);
    selection().removeAll(row);
    m_rows.remove(row);
}

void OvMediaListContainer::insertRowAt(OvMediaListItemWidget *row, QTreeWidgetItem *parent, int index)
{
    if (!row || row->treeWidget())
        return;
    if (parent) {
        parent->insertChild(qBound(0, index, parent->childCount()), row);
    } else {
        m_tree->insertTopLevelItem(qBound(0, index, m_tree->topLevelItemCount()), row);
    }
    // The tree reads the flag when the item enters it.
    row->setHidden(!row->isShow());
}

void OvMediaListContainer::takeRowOut(OvMediaListItemWidget *row)
{
    if (!row || !row->treeWidget())
        return;
    if (QTreeWidgetItem *parent = row->parent())
        parent->removeChild(row);
    else
        m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(row));
}

void OvMediaListContainer::expandAsUnfolded(OvMediaListItemWidget *row)
{
    if (OvMediaGroup *folder = row ? row->mediaGroup() : nullptr)
        row->setExpanded(folder->isUnfold());
}

bool OvMediaListContainer::addMediaNode(OvMediaNode *node)
{
    if (!node)
        return false;
    OvMediaListItemWidget *row = createBoundRow(node);
    if (!row)
        return false;
    node->setInitState(node->initState());
    if (dynamic_cast<OvMediaGroup *>(node))
        watchChildOrder(node);
    OvMediaNode *parent = node->parent();
    if (!parent)
        return true;
    if (parent == group()) {
        insertRowAt(row, nullptr, m_tree->topLevelItemCount());
    } else if (OvMediaListItemWidget *parentRow = rowOf(parent)) {
        insertRowAt(row, parentRow, node->indexInParent());
    }
    // A node of a group on no row of this list waits for fillRows.
    return true;
}

bool OvMediaListContainer::insertNodeRow(OvMediaNode *node, bool makeCurrent)
{
    if (!group() || !node)
        return false;
    OvMediaListItemWidget *row = nullptr;
    if (OvMediaNode::topLevelAncestor(node) == group()) {
        const int index = node->indexInParent();
        if (index < 0)
            return false;
        row = createBoundRow(node);
        if (!row)
            return false;
        insertRowAt(row, rowOf(node->parent()), index);
        row->setShow(node->isVisible());
        expandAsUnfolded(row);
        if (makeCurrent) {
            m_tree->setCurrentItem(m_tree->topLevelItem(0));
            m_tree->setCurrentItem(row);
        }
    } else if ((row = createBoundRow(node))) {
        row->setShow(node->isVisible());
    }
    watchChildOrder(node);
    return true;
}

bool OvMediaListContainer::takeNode(OvMediaNode *node)
{
    OvMediaListItemWidget *row = rowOf(node);
    takeRowOut(row);
    return row != nullptr;
}

bool OvMediaListContainer::placeNode(OvMediaNode *node)
{
    OvMediaListItemWidget *row = rowOf(node);
    if (!row || !node->parent())
        return row != nullptr;
    takeRowOut(row);
    OvMediaListItemWidget *parentRow = rowOf(node->parent());
    // A node moved out of the shown group's tree has no place here.
    if (parentRow || node->parent() == group())
        insertRowAt(row, parentRow, node->indexInParent());
    return true;
}

bool OvMediaListContainer::refreshNode(OvMediaNode *node)
{
    for (auto it = m_rowIndex.constFind(node); it != m_rowIndex.cend() && it.key() == node; ++it)
        if (it.value()->node() == node)
            it.value()->refreshState();
    return false;
}

void OvMediaListContainer::selectMedia(const QList<OvMediaItemBase *> &items)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(*it))
            row->setSelected(row->mediaItem() && items.contains(row->mediaItem()));
}

void OvMediaListContainer::setCurrentNode(OvMediaNode *node)
{
    OvMediaListItemWidget *row = rowOf(node);
    if (!row)
        return;
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    m_tree->setCurrentItem(row);
}

void OvMediaListContainer::selectNodes(const QList<OvMediaNode *> &nodes)
{
    if (QTreeWidgetItem *first = m_tree->topLevelItem(0)) {
        m_tree->setCurrentItem(first);
        first->setSelected(false);
    }
    for (OvMediaNode *node : nodes)
        if (OvMediaListItemWidget *row = rowOf(node)) {
            row->setSelected(true);
            m_tree->scrollToItem(row);
        }
}

// The rows of a closed project's group leave at once and are deleted over
// the next turns, as the grid's tiles are.
void OvMediaListContainer::clear()
{
    clearRows();
    QList<std::shared_ptr<OvMediaDisplayWidget>> rows;
    {
        QMutexLocker lock(&m_rowMutex);
        selection().clear();
        m_rowIndex.clear();
        m_rowKeys.clear();
        rows.reserve(m_rows.size());
        for (const RowPtr &row : std::as_const(m_rows))
            rows.append(row);
        m_rows.clear();
    }
    OvMediaDisplayWidget::reapLater(rows);
}

void OvMediaListContainer::clearRows()
{
    const QSignalBlocker blocker(m_tree);
    for (int index = m_tree->topLevelItemCount() - 1; index >= 0; --index) {
        QTreeWidgetItem *item = m_tree->takeTopLevelItem(index);
        if (OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item))
            setLiveThumbnail(row->node(), false);
        m_tree->clearItemsRelation(item);
    }
}

void OvMediaListContainer::showColumnsOf(int type)
{
    m_tree->header()->setHidden(type & W6Group);
    m_tree->setColumnHidden(OvMediaListItemWidget::NameColumn, type & ToolsGroup);
    m_tree->setColumnHidden(OvMediaListItemWidget::TypeColumn, type & W6Group);
    if (m_rowKind != MediaRows)
        return;
    m_tree->setColumnHidden(OvMediaListItemWidget::ResolutionColumn, type & 0x92);
    m_tree->setColumnHidden(OvMediaListItemWidget::PathColumn, type & 0x92);
    m_tree->setColumnHidden(OvMediaListItemWidget::DurationColumn, type & 0x90);
}

bool OvMediaListContainer::setGroup(OvMediaGroup *shown, ItemFilter filter)
{
    if (OvMediaGroup *before = group())
        before->setProperty(scrollProperty, m_tree->verticalScrollBar()->value());
    setShownGroup(shown, filter);
    if (!shown)
        return false;
    clearRows();
    showColumnsOf(shown->groupType());
    {
        const QSignalBlocker blocker(m_tree);
        fillRows(shown, filter, nullptr);
    }
    QTimer::singleShot(scrollRestoreMs, this, &OvMediaListContainer::restoreScrollValue);
    watchChildOrder(shown);
    return true;
}

void OvMediaListContainer::restoreScrollValue()
{
    if (OvMediaGroup *shown = group())
        m_tree->verticalScrollBar()->setValue(shown->property(scrollProperty).toInt());
}

void OvMediaListContainer::fillRows(OvMediaGroup *folder, const ItemFilter &filter, QTreeWidgetItem *parent)
{
    for (OvMediaNode *child : folder->children()) {
        OvMediaListItemWidget *row = rowOf(child);
        if (auto *item = dynamic_cast<OvMediaItemBase *>(child)) {
            if (row && (!filter || filter(item)))
                insertRowAt(row, parent, parent ? parent->childCount() : m_tree->topLevelItemCount());
            setLiveThumbnail(item, true);
        } else if (auto *sub = dynamic_cast<OvMediaGroup *>(child); sub && row) {
            insertRowAt(row, parent, parent ? parent->childCount() : m_tree->topLevelItemCount());
            fillRows(sub, filter, row);
            expandAsUnfolded(row);
            // A folder's rows follow its order as the group's do.
            watchChildOrder(sub);
        }
    }
}

void OvMediaListContainer::watchChildOrder(OvMediaNode *node)
{
    if (!node || m_orderWatch.contains(node))
        return;
    QPointer<OvMediaNode> watched(node);
    m_orderWatch.insert(node, connect(node, &OvMediaNode::childrenChanged, this, [this, watched] {
                            if (watched)
                                reorderChildRows(watched);
                        }));
    connect(node, &QObject::destroyed, this, [this, node] { m_orderWatch.remove(node); });
}

void OvMediaListContainer::reorderChildRows(OvMediaNode *node)
{
    QMutexLocker lock(&m_rowMutex);
    const QSignalBlocker blocker(m_tree);
    // The group on display owns the top level, whatever its depth.
    if (node == group()) {
        while (m_tree->topLevelItemCount() > 0)
            m_tree->takeTopLevelItem(m_tree->topLevelItemCount() - 1);
        for (OvMediaNode *child : node->children())
            if (OvMediaListItemWidget *row = rowOf(child)) {
                insertRowAt(row, nullptr, m_tree->topLevelItemCount());
                expandAsUnfolded(row);
            }
        return;
    }
    OvMediaListItemWidget *row = rowOf(node);
    if (!row)
        return;
    row->takeChildren();
    for (OvMediaNode *child : node->children())
        if (OvMediaListItemWidget *childRow = rowOf(child)) {
            takeRowOut(childRow);
            insertRowAt(childRow, row, row->childCount());
        }
    expandAsUnfolded(row);
}

void OvMediaListContainer::selectNeighbourRow(OvMediaListItemWidget *row)
{
    if (m_tree->selectionMode() != QAbstractItemView::ExtendedSelection || !row->treeWidget())
        return;
    const QPoint centre = m_tree->visualItemRect(row).center();
    QTreeWidgetItem *next = m_tree->itemAt(centre + QPoint(0, OvMediaTreeWidget::rowHeight));
    if (!next || next == row)
        next = m_tree->itemAt(centre - QPoint(0, OvMediaTreeWidget::rowHeight));
    if (next && next != row)
        m_tree->setCurrentItem(next);
}

bool OvMediaListContainer::dropMediaNode(OvMediaItemBase *item)
{
    QMutexLocker lock(&m_rowMutex);
    OvMediaListItemWidget *row = rowOf(item);
    if (!row)
        return true;
    const auto *parentGroup = dynamic_cast<OvMediaGroup *>(item->parent());
    if (group() && parentGroup && parentGroup->groupType() == group()->groupType())
        selectNeighbourRow(row);
    forgetRow(row);
    return true;
}

bool OvMediaListContainer::dropGroupNode(OvMediaGroup *folder)
{
    QMutexLocker lock(&m_rowMutex);
    while (OvMediaListItemWidget *row = rowOf(folder)) {
        selectNeighbourRow(row);
        forgetRow(row);
    }
    return true;
}

QList<OvMediaDisplayWidget *> OvMediaListContainer::selectedNodes() const
{
    QList<OvMediaDisplayWidget *> widgets;
    for (OvMediaListItemWidget *row : m_tree->getSelectedItems())
        widgets.append(row);
    return widgets;
}

void OvMediaListContainer::onItemSelectionChangedSlot()
{
    selection() = selectedNodes();
}

void OvMediaListContainer::onListItemSelected(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(current);
    OvMediaItemBase *item = row ? row->mediaItem() : nullptr;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (item && item->mediaType() == MT_PrePlan && library && library->isAlive(item))
        OvMsgEngine::instance()->sendPointer(CurrentItemChanged, static_cast<void *>(item), false);
}

void OvMediaListContainer::onItemExpanded(QTreeWidgetItem *item)
{
    OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item);
    if (OvMediaGroup *folder = row ? row->mediaGroup() : nullptr) {
        folder->setUnfold(true);
        setLiveThumbnail(folder->childAt(0), true);
    }
}

void OvMediaListContainer::onItemCollapsed(QTreeWidgetItem *item)
{
    OvMediaListItemWidget *row = OvMediaListItemWidget::ofItem(item);
    if (OvMediaGroup *folder = row ? row->mediaGroup() : nullptr) {
        folder->setUnfold(false);
        setLiveThumbnail(folder->childAt(0), false);
    }
}

OvMediaGroup *OvMediaListContainer::targetGroup() const
{
    OvMediaGroup *shown = group();
    auto *current = OvMediaListItemWidget::ofItem(m_tree->currentItem());
    if (m_tree->selectedItems().isEmpty() || !current || !m_tree->isVisible())
        return shown;
    for (QTreeWidgetItem *up = current->parent(); up; up = up->parent())
        if (!up->isExpanded())
            return shown;
    if (OvMediaGroup *folder = current->mediaGroup())
        return folder;
    OvMediaItemBase *item = current->mediaItem();
    auto *parent = item ? dynamic_cast<OvMediaGroup *>(item->parent()) : nullptr;
    return parent ? parent : shown;
}

OvMediaGroup *OvMediaListContainer::addFolder()
{
    OvMediaGroup *parent = targetGroup();
    if (!parent)
        return nullptr;
    const QString id = createGuid();
    OvMediaNodeActions::createMediaFolder(id, tr("文件夹"), parent->groupType(), parent->safeId(),
                                          parent->childCount());
    auto *folder = OvSafeObject::castGet<OvMediaGroup>(id);
    if (folder)
        folder->setAcceptedTypes(parent->acceptedTypes());
    return folder;
}

int OvMediaListContainer::insertFolder()
{
    auto *current = OvMediaListItemWidget::ofItem(m_tree->currentItem());
    if (!current)
        return 0;
    OvMediaGroup *parent = nullptr;
    int index = 0;
    if (QTreeWidgetItem *parentItem = current->parent()) {
        OvMediaListItemWidget *parentRow = OvMediaListItemWidget::ofItem(parentItem);
        parent = parentRow ? parentRow->mediaGroup() : nullptr;
        index = parentItem->indexOfChild(current) + 1;
    } else {
        parent = group();
        index = m_tree->indexOfTopLevelItem(current) + 1;
    }
    if (!parent)
        return 0;
    const QString id = createGuid();
    OvMediaNodeActions::createMediaFolder(id, tr("文件夹"), parent->groupType(), parent->safeId(), index);
    if (auto *folder = OvSafeObject::castGet<OvMediaGroup>(id))
        folder->setAcceptedTypes(parent->acceptedTypes());
    return 0;
}

void OvMediaListContainer::runRowCommand(const OvMediaNode *node, int command)
{
    OvMediaGroup *shown = group();
    OvMediaListItemWidget *row = rowOf(node);
    if (!shown || !row)
        return;
    const auto *parent = dynamic_cast<OvMediaGroup *>(row->node()->parent());
    if (parent && (parent->groupType() & shown->groupType()))
        row->menuExec(command);
}

void OvMediaListContainer::customEvent(QEvent *event)
{
    event->accept();
    switch (int(event->type())) {
    case ProjectClosing:
        clear();
        break;
    case ShowProperties:
    case OpenSettings:
        if (const auto *message = dynamic_cast<OvDataEvent *>(event))
            runRowCommand(static_cast<const OvMediaNode *>(message->data()),
                          int(event->type()) == ShowProperties ? PropertiesCommand : SettingsCommand);
        break;
    default:
        OvMediaContainerBase::customEvent(event);
        break;
    }
}

void OvMediaListContainer::resizeEvent(QResizeEvent *event)
{
    OvMediaContainerBase::resizeEvent(event);
    m_tree->setGeometry(rect());
}

void OvMediaListContainer::showEvent(QShowEvent *event)
{
    OvMediaContainerBase::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        m_tree->setColumnWidth(OvMediaListItemWidget::NameColumn, firstNameWidth);
    }
}
