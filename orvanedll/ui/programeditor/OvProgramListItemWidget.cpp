#include "ui/programeditor/OvProgramListItemWidget.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvProgreamListDispItem.h"
#include "ui/mainwindow/OvLineEdit.h"

#include "commands/MediaRenameGroup.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int chosenPrePlanMessage = 1708;
const QColor highlight(QStringLiteral("#223d5d"));
const QColor headColour(QStringLiteral("#1D1D1D"));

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
    connect(m_list, &QListWidget::currentRowChanged, this, &OvProgramListItemWidget::onCurrentRowChanged);
    connect(m_list, &QListWidget::itemClicked, this, &OvProgramListItemWidget::onRowClicked);
    // Only the head and the rows' context menus are watched: a filter on the
    // whole application would see every event of the process per folder.
    m_head->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    setExpanded(m_icon->isChecked());
    OvUILIB::setCheckImageFiles(m_icon, QStringLiteral(":/timeline/Resources/timeline/btn_closemodel_dis_nor_hot_pre.png"),
                                QStringLiteral(":/timeline/Resources/timeline/btn_openmodel_dis_nor_hot_pre.png"));
    connect(m_icon, &QAbstractButton::clicked, this, &OvProgramListItemWidget::setExpanded);
}

OvProgramListItemWidget::~OvProgramListItemWidget()
{
    QMutexLocker locker(&m_rowLock);
    const QList<OvProgreamListDispItem *> rows = std::exchange(m_rows, {});
    qDeleteAll(rows);
}

void OvProgramListItemWidget::buildForm()
{
    setObjectName(QStringLiteral("OvProgramListItemWidget"));
    resize(723, 253);
    setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    m_head = new QFrame(this);
    m_head->setObjectName(QStringLiteral("head"));
    m_head->setFixedHeight(headHeight);
    m_head->setStyleSheet(QStringLiteral("background-color: #1D1D1D;\nborder-bottom:1px solid black"));
    m_head->setAttribute(Qt::WA_Hover);
    auto *headLayout = new QHBoxLayout(m_head);
    headLayout->setSpacing(6);
    headLayout->setContentsMargins(0, 0, 0, 0);
    m_icon = new OvToolButton(m_head);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(16, 16);
    m_icon->setIconSize(QSize(16, 16));
    m_editor = new OvLineEdit(m_head);
    m_editor->setObjectName(QStringLiteral("lineEdit"));
    m_editor->setFixedSize(150, 30);
    m_editor->setStyleSheet(QStringLiteral("border:none;\nbackground-color: rgb(6, 6, 6);"));
    m_editor->hide();
    m_name = new QLabel(m_head);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setStyleSheet(QStringLiteral("color: white; font-size: 14px; background: transparent;"));
    headLayout->addWidget(m_icon);
    headLayout->addWidget(m_editor);
    headLayout->addWidget(m_name);
    headLayout->addStretch(1);
    m_list = new OvContainerList(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->verticalScrollBar()->setEnabled(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setStyleSheet(QStringLiteral(
        "QListWidget{background-color:#0B0B0B;border:0px;outline:0px;}"
        "QListView::item{background:#1D1D1D;height:32px;margin-bottom:1px;}"
        "QListView::item:hover{background:#223d5d;}QListView::item:selected{background:#223d5d;}"));
    layout->addWidget(m_head);
    layout->addWidget(m_list);
}

void OvProgramListItemWidget::setGroup(OvMediaGroup *folder)
{
    OvProgramLibItemWidget::setGroup(folder);
    if (folder) {
        connect(folder, &OvMediaGroup::nameChanged, this, &OvProgramListItemWidget::refreshTitle);
        // Batched moves report their changes once per group, not per node.
        connect(folder, &OvMediaNode::childrenChanged, this, &OvProgramListItemWidget::syncRows);
    }
    connect(m_editor, &QLineEdit::editingFinished, this, &OvProgramListItemWidget::commitRename,
            Qt::UniqueConnection);
    refreshTitle();
}

void OvProgramListItemWidget::beginRename()
{
    if (!folder())
        return;
    m_name->hide();
    m_editor->setText(folder()->name());
    m_editor->show();
    m_editor->setFocus();
}

QList<OvProgramLibItemWidget *> OvProgramListItemWidget::selectedItemWidgets() const
{
    QList<OvProgramLibItemWidget *> widgets;
    for (QListWidgetItem *entry : m_list->selectedItems())
        if (OvProgreamListDispItem *row = rowOf(entry))
            widgets.append(row);
    return widgets;
}

OvProgreamListDispItem *OvProgramListItemWidget::rowOf(QListWidgetItem *entry) const
{
    return entry ? qobject_cast<OvProgreamListDispItem *>(m_list->itemWidget(entry)) : nullptr;
}

OvProgreamListDispItem *OvProgramListItemWidget::currentRow() const
{
    return rowOf(m_list->currentItem());
}

void OvProgramListItemWidget::addRow(OvMediaNode *node)
{
    auto *shown = dynamic_cast<OvMediaItemBase *>(node);
    if (!shown)
        return;
    {
        QMutexLocker locker(&m_rowLock);
        for (OvProgreamListDispItem *row : m_rows)
            if (row->targetGuid() == shown->safeId())
                return;
        auto *entry = new QListWidgetItem;
        auto *row = new OvProgreamListDispItem(entry, page());
        entry->setSizeHint(QSize(width(), OvProgreamListDispItem::rowHeight));
        row->setFixedSize(width(), OvProgreamListDispItem::rowHeight);
        const int index = shown->indexInParent();
        m_list->insertItem(index < 0 ? m_list->count() : qMin(index, m_list->count()), entry);
        m_list->setItemWidget(entry, row);
        row->setItem(shown);
        entry->setHidden(!shown->isVisible());
        m_rows.append(row);
    }
    setExpanded(true);
    m_icon->setChecked(true);
    m_icon->setEnabled(m_list->count() > 0);
}

void OvProgramListItemWidget::removeRow(OvMediaNode *node)
{
    {
        QMutexLocker locker(&m_rowLock);
        OvProgreamListDispItem *found = nullptr;
        for (OvProgreamListDispItem *row : m_rows)
            if (static_cast<OvMediaNode *>(row->item()) == node || (!row->item() && node == nullptr))
                found = found ? found : row;
        if (!found)
            return;
        m_rows.removeOne(found);
        // The row deletes its entry, which takes the entry off the list.
        delete found;
    }
    m_icon->setEnabled(m_list->count() > 0);
    setExpanded(m_icon->isChecked());
}

void OvProgramListItemWidget::syncRows()
{
    OvMediaGroup *shown = folder();
    if (!shown)
        return;
    // Rows whose item left the folder, or stands elsewhere in it, go; the
    // folder's items then get their rows in their places.
    QList<OvMediaNode *> stale;
    for (int i = 0; i < m_list->count(); ++i) {
        OvProgreamListDispItem *row = rowOf(m_list->item(i));
        OvMediaNode *node = row ? row->item() : nullptr;
        if (node && (node->parent() != shown || node->indexInParent() != i))
            stale.append(node);
    }
    for (OvMediaNode *node : stale)
        removeRow(node);
    for (OvMediaNode *child : shown->children())
        if (child->kind() == OvMediaNode::MediaItemNode)
            addRow(child);
    refreshRowNames();
}

void OvProgramListItemWidget::setExpanded(bool open)
{
    m_open = open;
    const int rows = m_list->count();
    int height = headHeight;
    if (open && rows > 0) {
        m_list->show();
        height = rows * OvProgreamListDispItem::rowHeight + headHeight + 2;
    } else {
        m_list->hide();
    }
    if (m_outerEntry)
        m_outerEntry->setSizeHint(QSize(width(), height));
}

void OvProgramListItemWidget::refreshTitle()
{
    OvMediaGroup *shown = folder();
    if (!shown)
        return;
    m_name->setText(QStringLiteral("%1  %2").arg(shown->indexInParent() + 1).arg(shown->name()));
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

QList<OvProgramListItemWidget *> OvProgramListItemWidget::outerFolders() const
{
    QList<OvProgramListItemWidget *> folders;
    if (!m_outerList)
        return folders;
    for (int i = 0; i < m_outerList->count(); ++i)
        if (auto *widget = qobject_cast<OvProgramListItemWidget *>(m_outerList->itemWidget(m_outerList->item(i))))
            folders.append(widget);
    return folders;
}

void OvProgramListItemWidget::onRowClicked(QListWidgetItem *entry)
{
    if (!(QApplication::keyboardModifiers() & Qt::ControlModifier)) {
        for (OvProgramListItemWidget *other : outerFolders()) {
            if (other->outerEntry())
                other->outerEntry()->setSelected(false);
            other->setFolderSelected(false);
            for (QListWidgetItem *selected : other->innerList()->selectedItems())
                if (selected != entry)
                    selected->setSelected(false);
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
    QColor fill;
    if (m_hover) {
        fill = highlight;
    } else if (m_outerEntry && m_outerEntry->isSelected()) {
        if (m_list->selectedItems().isEmpty()) {
            fill = highlight;
        } else {
            m_folderSelected = false;
            fill = headColour;
        }
    }
    if (!fill.isValid())
        return false;
    QPainter painter(m_head);
    painter.fillRect(m_head->rect().adjusted(0, 0, 0, -1), fill);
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
    if (watched == m_list->viewport() && event->type() == QEvent::ContextMenu) {
        runMenu(static_cast<QContextMenuEvent *>(event)->globalPos(), false);
        event->accept();
        return true;
    }
    return OvProgramLibItemWidget::eventFilter(watched, event);
}
