#include "ui/programeditor/OvProgramListItemWidget.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/programeditor/OvProgramLibRowDelegate.h"
#include "ui/programeditor/OvProgreamListDispItem.h"
#include "ui/mainwindow/OvLineEdit.h"

#include "commands/MediaRenameGroup.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "picturecache/OvPictureCache.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int chosenPrePlanMessage = 1708;
// What an entry of the inner list keeps of its item: the item, to find its
// entry (never followed), and its id, to reach it while it lives.
constexpr int itemRole = Qt::UserRole;
constexpr int itemIdRole = Qt::UserRole + 1;
const QColor highlight(QStringLiteral("#223d5d"));
const QColor headColour(QStringLiteral("#1D1D1D"));
const QColor listGround(QStringLiteral("#0B0B0B"));
const QColor entryGround(QStringLiteral("#282829"));

void makeActive(OvMediaGroup *group)
{
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->setActiveGroup(group);
}

} // namespace

OvProgramListItemWidget::OvProgramListItemWidget(QListWidget *outerList, QListWidgetItem *outerEntry, QWidget *page)
    : OvProgramLibItemWidget(page, outerList ? outerList->viewport() : nullptr),
      m_outerList(outerList),
      m_outerEntry(outerEntry)
{
    buildForm();
    setMouseTracking(true);
    setAcceptDrops(true);
    // Only the head and the rows' list are watched: a filter on the whole
    // application would see every event of the process per folder.
    m_head->installEventFilter(this);
    setExpanded(m_icon->isChecked());
    OvUILIB::setCheckImages(m_icon, OvPictureCache::image(QStringLiteral(":/timeline/Resources/timeline/btn_closemodel_dis_nor_hot_pre.png")),
                            OvPictureCache::image(QStringLiteral(":/timeline/Resources/timeline/btn_openmodel_dis_nor_hot_pre.png")));
    connect(m_icon, &QAbstractButton::clicked, this, &OvProgramListItemWidget::setExpanded);
}

OvProgramListItemWidget::~OvProgramListItemWidget()
{
    QMutexLocker locker(&m_rowLock);
    const QList<OvProgreamListDispItem *> rows = std::exchange(m_rows, {});
    m_rowOfEntry.clear();
    qDeleteAll(rows);
}

void OvProgramListItemWidget::buildForm()
{
    setObjectName(QStringLiteral("OvProgramListItemWidget"));
    resize(723, 253);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    m_head = new QFrame(this);
    m_head->setObjectName(QStringLiteral("head"));
    m_head->setFixedHeight(headHeight);
    m_head->setAttribute(Qt::WA_Hover);
    auto *headLayout = new QHBoxLayout(m_head);
    headLayout->setSpacing(6);
    headLayout->setContentsMargins(0, 0, 0, 0);
    m_icon = new OvToolButton(m_head);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(16, 16);
    m_icon->setIconSize(QSize(16, 16));
    m_name = new QLabel(m_head);
    m_name->setObjectName(QStringLiteral("name"));
    // Looks set directly: a style sheet over a page of folders makes every
    // widget of it restyle and answer style questions through the sheet.
    QPalette namePalette = m_name->palette();
    namePalette.setColor(QPalette::WindowText, Qt::white);
    m_name->setPalette(namePalette);
    // Set, not inherited: below the list's viewport a widget's roles would
    // follow the viewport's (text on base).
    m_name->setForegroundRole(QPalette::WindowText);
    QFont nameFont = m_name->font();
    nameFont.setPixelSize(14);
    m_name->setFont(nameFont);
    headLayout->addWidget(m_icon);
    headLayout->addWidget(m_name);
    headLayout->addStretch(1);
    // The folder covers its outer entry with the entry's ground.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, entryGround);
    setPalette(ground);
    setAutoFillBackground(true);
    // At the top until the rows' list comes below it.
    layout->addWidget(m_head, 0, Qt::AlignTop);
}

OvContainerList *OvProgramListItemWidget::list() const
{
    if (m_list)
        return m_list;
    // Made once the folder's rows are wanted (in view, or asked for): a
    // library of many folders makes the lists of the few it shows.
    auto *self = const_cast<OvProgramListItemWidget *>(this);
    m_list = new OvContainerList(self);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->verticalScrollBar()->setEnabled(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    // Hover moves light the row under the pointer; the row painter answers
    // them from the row height, without the view's own hover bookkeeping.
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    // The rows' list never scrolls (the folder list does), so its viewport
    // gives up the pan gesture every scroll area takes: each pointer event
    // would otherwise run the gesture recognizers once more for it.
    m_list->viewport()->ungrabGesture(Qt::PanGesture);
    QPalette listPalette = m_list->palette();
    listPalette.setColor(QPalette::Base, listGround);
    m_list->setPalette(listPalette);
    connect(m_list, &QListWidget::currentRowChanged, self, &OvProgramListItemWidget::onCurrentRowChanged);
    connect(m_list, &QListWidget::itemClicked, self, &OvProgramListItemWidget::onRowClicked);
    m_list->viewport()->installEventFilter(self);
    // The rows are painted, not shown: no widget per row.
    m_rowPainter = new OvProgramLibRowDelegate(self, m_list);
    m_list->setItemDelegate(m_rowPainter);
    m_list->hide();
    if (auto *column = qobject_cast<QVBoxLayout *>(self->layout())) {
        column->addWidget(m_list);
        // The head and the list below it, as in a folder made with both.
        column->setAlignment(m_head, Qt::Alignment());
    }
    return m_list;
}

void OvProgramListItemWidget::setGroup(OvMediaGroup *folder)
{
    OvProgramLibItemWidget::setGroup(folder);
    if (folder) {
        connect(folder, &OvMediaGroup::nameChanged, this, &OvProgramListItemWidget::refreshTitle);
        // Batched moves report their changes once per group, not per node.
        connect(folder, &OvMediaNode::childrenChanged, this, &OvProgramListItemWidget::syncRows);
    }
    refreshTitle();
}

void OvProgramListItemWidget::beginRename()
{
    if (!folder())
        return;
    m_name->hide();
    OvLineEdit *editor = nameEditor();
    editor->setText(folder()->name());
    editor->show();
    editor->setFocus();
}

OvLineEdit *OvProgramListItemWidget::nameEditor()
{
    if (m_editor)
        return m_editor;
    // Made on the first rename: most folders are never renamed.
    m_editor = new OvLineEdit(m_head);
    m_editor->setObjectName(QStringLiteral("lineEdit"));
    m_editor->setStyleSheet(QStringLiteral("border:none;\nbackground-color: rgb(6, 6, 6);color:white;"));
    m_editor->setFixedSize(150, 30);
    m_editor->hide();
    if (auto *headLayout = qobject_cast<QHBoxLayout *>(m_head->layout()))
        headLayout->insertWidget(headLayout->indexOf(m_name), m_editor);
    connect(m_editor, &QLineEdit::editingFinished, this, &OvProgramListItemWidget::commitRename);
    return m_editor;
}

QList<OvProgramLibItemWidget *> OvProgramListItemWidget::selectedItemWidgets() const
{
    QList<OvProgramLibItemWidget *> widgets;
    if (!m_list)
        return widgets;
    for (QListWidgetItem *entry : m_list->selectedItems())
        if (OvProgreamListDispItem *row = rowOf(entry))
            widgets.append(row);
    return widgets;
}

OvProgreamListDispItem *OvProgramListItemWidget::rowOf(QListWidgetItem *entry) const
{
    if (!entry)
        return nullptr;
    if (OvProgreamListDispItem *row = m_rowOfEntry.value(entry))
        return row;
    return makeRow(entry);
}

OvProgreamListDispItem *OvProgramListItemWidget::currentRow() const
{
    return m_list ? rowOf(m_list->currentItem()) : nullptr;
}

QList<OvProgreamListDispItem *> OvProgramListItemWidget::rows() const
{
    makeEntries();
    QList<OvProgreamListDispItem *> all;
    if (!m_list)
        return all;
    for (int i = 0; i < m_list->count(); ++i)
        if (OvProgreamListDispItem *row = rowOf(m_list->item(i)))
            all.append(row);
    return all;
}

int OvProgramListItemWidget::madeEntryCount() const
{
    return m_list ? m_list->count() : 0;
}

int OvProgramListItemWidget::rowCount() const
{
    return (m_list ? m_list->count() : 0) + m_pendingIds.size();
}

QList<QListWidgetItem *> OvProgramListItemWidget::selectedEntries() const
{
    return m_list ? m_list->selectedItems() : QList<QListWidgetItem *>();
}

QWidget *OvProgramListItemWidget::rowStore() const
{
    if (!m_rowStore) {
        m_rowStore = new QWidget(const_cast<OvProgramListItemWidget *>(this));
        m_rowStore->setObjectName(QStringLiteral("rowStore"));
        m_rowStore->hide();
    }
    return m_rowStore;
}

OvProgreamListDispItem *OvProgramListItemWidget::makeRow(QListWidgetItem *entry) const
{
    auto *shown = OvSafeObject::castGet<OvMediaItemBase>(entry->data(itemIdRole).toString());
    if (!shown)
        return nullptr;
    auto *row = new OvProgreamListDispItem(entry, page());
    // Kept in the folder's hidden store, never shown: the list paints it, and
    // the pointer's way through the folder passes one hidden widget, not
    // one per row.
    row->setParent(rowStore());
    row->hide();
    row->setFixedSize(width(), OvProgreamListDispItem::rowHeight);
    m_rowOfEntry.insert(entry, row);
    row->setItem(shown);
    // A row made late shows whether its media are broken now, as one made
    // early learnt it from the library's message.
    row->onMediaStateMessage(row->prePlan());
    QMutexLocker locker(&m_rowLock);
    m_rows.append(row);
    return row;
}

void OvProgramListItemWidget::makeRowsBetween(int top, int bottom)
{
    if (!m_open)
        return;
    makeEntries();
    if (!m_list)
        return;
    int rowTop = headHeight + 1;
    for (int i = 0; i < m_list->count() && rowTop < bottom; ++i) {
        QListWidgetItem *entry = m_list->item(i);
        if (entry->isHidden())
            continue;
        if (rowTop + OvProgreamListDispItem::rowHeight > top)
            rowOf(entry);
        rowTop += OvProgreamListDispItem::rowHeight;
    }
}

QListWidgetItem *OvProgramListItemWidget::entryOf(const OvMediaNode *item) const
{
    if (!m_list)
        return nullptr;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *entry = m_list->item(i);
        if (entry->data(itemRole).value<quintptr>() == quintptr(item))
            return entry;
    }
    return nullptr;
}

void OvProgramListItemWidget::addRow(OvMediaNode *node)
{
    auto *shown = dynamic_cast<OvMediaItemBase *>(node);
    if (!shown)
        return;
    const QString id = shown->safeId();
    if (m_pendingIds.contains(id))
        return;
    for (int i = 0; m_list && i < m_list->count(); ++i)
        if (m_list->item(i)->data(itemIdRole).toString() == id)
            return;
    // Not even the entry yet: it is made once the folder comes into view
    // or its list is asked for, and the row once the entry is painted.
    m_pendingIds.append(id);
    // While the library adds many items at once, the folder takes its new
    // height once on the next turn: every height the folder list is told
    // makes it lay out its folders again.
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (library && library->isBatching())
        expandSoon();
    else
        setExpanded(true);
    m_icon->setChecked(true);
    m_icon->setEnabled(rowCount() > 0);
}

void OvProgramListItemWidget::makeEntry(OvMediaItemBase *shown)
{
    auto *entry = new QListWidgetItem;
    entry->setData(itemRole, QVariant::fromValue(quintptr(shown)));
    entry->setData(itemIdRole, shown->safeId());
    entry->setSizeHint(QSize(width(), OvProgreamListDispItem::rowHeight));
    const int index = shown->indexInParent();
    OvContainerList *rows = list();
    rows->insertItem(index < 0 ? rows->count() : qMin(index, rows->count()), entry);
    entry->setHidden(!shown->isVisible());
    // The entry follows its item's visibility also while it has no row.
    connect(shown, &OvMediaNode::visibleChanged, this, [this, shown] {
        if (QListWidgetItem *own = entryOf(shown))
            own->setHidden(!shown->isVisible());
        countHiddenEntries();
    });
}

void OvProgramListItemWidget::makeEntries() const
{
    if (m_pendingIds.isEmpty())
        return;
    QList<OvMediaItemBase *> items;
    for (const QString &id : std::exchange(m_pendingIds, {}))
        if (auto *item = OvSafeObject::castGet<OvMediaItemBase>(id))
            items.append(item);
    // In the folder's order, each entry goes where its item stands.
    std::stable_sort(items.begin(), items.end(),
                     [](OvMediaItemBase *a, OvMediaItemBase *b) { return a->indexInParent() < b->indexInParent(); });
    auto *self = const_cast<OvProgramListItemWidget *>(this);
    for (OvMediaItemBase *item : items)
        self->makeEntry(item);
    self->countHiddenEntries();
    if (m_list) {
        m_list->setVisible(m_open && m_list->count() > 0);
        // Placed at once: whoever asked for the entries may map points on them.
        if (QLayout *column = self->layout())
            column->activate();
    }
}

OvContainerList *OvProgramListItemWidget::innerList() const
{
    makeEntries();
    return list();
}

void OvProgramListItemWidget::removeRow(OvMediaNode *node)
{
    // An item whose entry is not made yet, or that is gone, leaves the
    // waiting ones.
    const int pending = node ? m_pendingIds.indexOf(node->safeId()) : -1;
    const auto dead = std::find_if(m_pendingIds.begin(), m_pendingIds.end(), [](const QString &id) {
        return !OvSafeObject::castGet<OvMediaItemBase>(id);
    });
    if (pending >= 0 || (!node && dead != m_pendingIds.end())) {
        m_pendingIds.removeAt(pending >= 0 ? pending : int(dead - m_pendingIds.begin()));
        m_icon->setEnabled(rowCount() > 0);
        return setExpanded(m_icon->isChecked());
    }
    QListWidgetItem *entry = entryOf(node);
    if (!entry && !node) {
        // An item that is gone: the first entry whose item no longer lives.
        for (int i = 0; m_list && i < m_list->count() && !entry; ++i)
            if (!OvSafeObject::castGet<OvMediaItemBase>(m_list->item(i)->data(itemIdRole).toString()))
                entry = m_list->item(i);
    }
    if (!entry)
        return;
    if (node)
        disconnect(node, &OvMediaNode::visibleChanged, this, nullptr);
    if (OvProgreamListDispItem *row = m_rowOfEntry.take(entry)) {
        {
            QMutexLocker locker(&m_rowLock);
            m_rows.removeOne(row);
        }
        // The row deletes its entry, which takes the entry off the list.
        delete row;
    } else {
        delete entry;
    }
    m_icon->setEnabled(rowCount() > 0);
    countHiddenEntries();
    setExpanded(m_icon->isChecked());
}

QRect OvProgramListItemWidget::entryRect(int row) const
{
    if (m_hiddenEntries == 0)
        return QRect(0, row * OvProgreamListDispItem::rowHeight, m_list->viewport()->width(),
                     OvProgreamListDispItem::rowHeight);
    QListWidgetItem *entry = m_list->item(row);
    return entry ? m_list->visualItemRect(entry) : QRect();
}

void OvProgramListItemWidget::countHiddenEntries()
{
    m_hiddenEntries = 0;
    for (int i = 0; m_list && i < m_list->count(); ++i)
        m_hiddenEntries += m_list->item(i)->isHidden() ? 1 : 0;
}

int OvProgramListItemWidget::entryRowAt(const QPoint &point) const
{
    if (point.y() < 0 || point.x() < 0)
        return -1;
    // Rows are one height and the list does not scroll: the row follows
    // from the height alone unless entries are hidden.
    if (m_hiddenEntries == 0) {
        const int row = point.y() / OvProgreamListDispItem::rowHeight;
        return row < m_list->count() ? row : -1;
    }
    QListWidgetItem *entry = m_list->itemAt(point);
    return entry ? m_list->row(entry) : -1;
}

void OvProgramListItemWidget::syncRows()
{
    OvMediaGroup *shown = folder();
    if (!shown)
        return;
    makeEntries();
    // Rows whose item left the folder, or stands elsewhere in it, go; the
    // folder's items then get their rows in their places.
    QList<OvMediaNode *> stale;
    bool deadEntries = false;
    for (int i = 0; m_list && i < m_list->count(); ++i) {
        auto *node = OvSafeObject::castGet<OvMediaItemBase>(m_list->item(i)->data(itemIdRole).toString());
        deadEntries = deadEntries || !node;
        if (node && (node->parent() != shown || node->indexInParent() != i))
            stale.append(node);
    }
    for (OvMediaNode *node : stale)
        removeRow(node);
    for (int i = m_list ? m_list->count() - 1 : -1; deadEntries && i >= 0; --i)
        if (!OvSafeObject::castGet<OvMediaItemBase>(m_list->item(i)->data(itemIdRole).toString()))
            removeRow(nullptr);
    for (OvMediaNode *child : shown->children())
        if (child->kind() == OvMediaNode::MediaItemNode)
            addRow(child);
    makeEntries();
    refreshRowNames();
}

void OvProgramListItemWidget::expandSoon()
{
    if (m_expandDue)
        return;
    m_expandDue = true;
    QTimer::singleShot(0, this, [this] {
        m_expandDue = false;
        setExpanded(true);
    });
}

void OvProgramListItemWidget::setExpanded(bool open)
{
    m_open = open;
    const int rows = rowCount();
    int height = headHeight;
    if (open && rows > 0)
        height = rows * OvProgreamListDispItem::rowHeight + headHeight + 2;
    // A list not made yet takes this state when it is made.
    if (m_list)
        m_list->setVisible(open && rows > 0);
    if (m_outerEntry)
        m_outerEntry->setSizeHint(QSize(width(), height));
    if (OvContainerListViewWidget *owner = page())
        owner->makeShownRowsSoon();
}

void OvProgramListItemWidget::refreshTitle()
{
    OvMediaGroup *shown = folder();
    if (!shown)
        return;
    m_name->setText(QStringLiteral("%1  %2").arg(shown->indexInParent() + 1).arg(shown->name()));
    // Set only when it changes: each new tip is an event to the label.
    if (m_name->toolTip() != shown->name())
        m_name->setToolTip(shown->name());
}

void OvProgramListItemWidget::refreshRowNames()
{
    QMutexLocker locker(&m_rowLock);
    for (OvProgreamListDispItem *row : m_rows)
        row->mediaItemNameChanged();
}

void OvProgramListItemWidget::onCurrentRowChanged(int)
{

    m_head->update();
}

void OvProgramListItemWidget::deselectRowsExcept(QListWidgetItem *kept)
{
    // Entries not made yet are not selected: the list is taken as it is.
    if (!m_list)
        return;
    for (QListWidgetItem *selected : m_list->selectedItems())
        if (selected != kept)
            selected->setSelected(false);
}

QList<OvProgramListItemWidget *> OvProgramListItemWidget::outerFolders() const
{
    OvContainerListViewWidget *owner = page();
    return owner ? owner->folderWidgets() : QList<OvProgramListItemWidget *>();
}

void OvProgramListItemWidget::onRowClicked(QListWidgetItem *entry)
{
    if (!(QApplication::keyboardModifiers() & Qt::ControlModifier)) {
        for (OvProgramListItemWidget *other : outerFolders()) {
            if (other->outerEntry())
                other->outerEntry()->setSelected(false);
            other->setFolderSelected(false);
            other->deselectRowsExcept(entry);
        }
    }
    OvProgreamListDispItem *row = rowOf(entry);
    if (!row || !row->item())
        return;
    OvMsgEngine::instance()->sendPointer(chosenPrePlanMessage, static_cast<void *>(row->item()), false);
    makeActive(dynamic_cast<OvMediaGroup *>(row->item()->parent()));
}

void OvProgramListItemWidget::commitRename()
{
    const QString name = m_editor->text().trimmed();
    OvMediaGroup *shown = folder();
    // Shown again first: a box below moves the focus, which would end the
    // edit a second time.
    m_name->show();
    m_editor->hide();
    if (!shown)
        return;
    if (name.isEmpty()) {
        OvTipDlg::warning(nullptr, tr("节目名称不能为空"), tr("节目名称不能为空"));
        return;
    }
    if (OvMediaNode *parent = shown->parent()) {
        for (OvMediaNode *sibling : parent->children()) {
            auto *group = dynamic_cast<OvMediaGroup *>(sibling);
            if (group && group != shown && group->name() == name) {
                OvTipDlg::warning(nullptr, tr("节目组名称重复"), tr("与其他节目组名称相同"));
                return;
            }
        }
    }
    if (name != shown->name())
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::RenameGroup>(shown->safeId(), name));
}

bool OvProgramListItemWidget::paintHead()
{
    QColor fill = headColour;
    if (m_hover) {
        fill = highlight;
    } else if (m_outerEntry && m_outerEntry->isSelected()) {
        if (!m_list || m_list->selectedItems().isEmpty()) {
            fill = highlight;
        } else {
            m_folderSelected = false;
            fill = headColour;
        }
    }
    // The head's ground, lit while hovered or selected, over a black line.
    QPainter painter(m_head);
    painter.fillRect(m_head->rect().adjusted(0, 0, 0, -1), fill);
    painter.fillRect(QRect(0, m_head->height() - 1, m_head->width(), 1), Qt::black);
    return true;
}

bool OvProgramListItemWidget::headEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        m_icon->setChecked(!m_icon->isChecked());
        emit m_icon->clicked(m_icon->isChecked());
        return false;
    case QEvent::MouseButtonPress:
        if (m_list)
            m_list->clearSelection();
        m_folderSelected = true;
        makeActive(folder());
        m_head->update();
        return false;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        m_hover = event->type() == QEvent::HoverEnter;
        m_head->update();
        return false;
    case QEvent::Paint:
        return paintHead();
    case QEvent::ContextMenu:
        runMenu(static_cast<QContextMenuEvent *>(event)->globalPos(), true);
        event->accept();
        return true;
    default:
        return false;
    }
}

bool OvProgramListItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_head)
        return headEvent(event);
    const bool onRows = m_list && watched == m_list->viewport();
    if (onRows && m_rowPainter->viewportEvent(event))
        return true;
    if (onRows && event->type() == QEvent::ContextMenu) {
        runMenu(static_cast<QContextMenuEvent *>(event)->globalPos(), false);
        event->accept();
        return true;
    }
    return OvProgramLibItemWidget::eventFilter(watched, event);
}
