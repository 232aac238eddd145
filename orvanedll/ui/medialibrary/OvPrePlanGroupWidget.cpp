#include "ui/medialibrary/OvPrePlanGroupWidget.h"

#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "commands/MediaDeleteGroup.h"
#include "commands/MediaMoveMediaNodes.h"
#include "commands/MediaRenameGroup.h"
#include "commands/PreplanAddPrePlanGroup.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "project/OvProjectManager.h"
#include "stage/OvStageItem.h"

#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "dialogs/OvTipDlg.h"
#include "kit/OvOrderListWidget.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int panelMessages[] = {OvPrePlanGroupWidget::ProjectClosing, OvPrePlanGroupWidget::ProjectOpened,
                             OvPrePlanGroupWidget::SelectGroupRow, OvPrePlanGroupWidget::GroupCreated,
                             OvPrePlanGroupWidget::GroupRemoving,  OvPrePlanGroupWidget::GroupRenamed,
                             OvPrePlanGroupWidget::PrePlanOpened,  OvPrePlanGroupWidget::NaviSettingChanged};
const char prePlanFormat[] = "ovmedia/preplan";

bool setting(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QLatin1String(key));
}

// Every group below the node, depth first, in child order.
void collectGroups(const OvMediaNode *node, QList<OvMediaGroup *> &groups)
{
    for (OvMediaNode *child : node->children())
        if (auto *group = qobject_cast<OvMediaGroup *>(child)) {
            groups.append(group);
            collectGroups(group, groups);
        }
}

// Whether this station may start an edit of the library; one that follows
// another gets the edits from there.
bool editsHere()
{
    return OvCMD::OvStationNetwork::current()->mayOriginateCommands();
}

OvMediaGroup *groupOfEvent(QEvent *event)
{
    auto *data = dynamic_cast<OvDataEvent *>(event);
    auto *group = data ? static_cast<OvMediaGroup *>(data->data()) : nullptr;
    if (!group) {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (auto *const *typed = any ? any->valueAs<OvMediaGroup *>() : nullptr)
            group = *typed;
    }
    return group && OvSafeObjectRegistry::instance()->isAlive(group) ? group : nullptr;
}

// The pre-plans' ids of a drag of this process; nothing from elsewhere.
QStringList droppedIds(const QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const bool here = event->source() != nullptr || OvMediaDragFormat::isWrittenHere(data);
    return OvMediaDragFormat::readIds(data, here, QLatin1String(prePlanFormat));
}

} // namespace

OvPrePlanGroupWidget::OvPrePlanGroupWidget(QWidget *parent, bool layout4Y) : QWidget(parent), m_layout4Y(layout4Y)
{
    setupUi();
    mediaLib->setAcceptGroupType(prePlanGroupType);
    mediaLib->setAcceptMediaTypes(prePlanMediaType);
    connect(addGroupButton, &QAbstractButton::clicked, this, &OvPrePlanGroupWidget::on_addGroup_clicked);
    for (int id : panelMessages)
        OvMsgEngine::instance()->subscribe(this, id);
    naviWidget->setVisible(setting("PreplanGroupShow"));
    if (m_layout4Y)
        initControls4Y();
    else
        initControls4G();
    if (OvMediaGroup *root = prePlanRoot())
        followRoot(root);
}

OvPrePlanGroupWidget::~OvPrePlanGroupWidget()
{
    OvMsgEngine::instance()->removeReceiver(this);
}

// ------------------------------------------------------------- the library

OvMediaGroup *OvPrePlanGroupWidget::prePlanRoot()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library ? library->groupOfType(prePlanGroupType) : nullptr;
}

QString OvPrePlanGroupWidget::mainKvName()
{
    return tr("主KV");
}

// The main KV group keeps the name the library gave it, which a project
// made in another language spells otherwise: its own name counts too.
bool OvPrePlanGroupWidget::isMainKvName(const QString &text) const
{
    if (text == mainKvName())
        return true;
    if (OvMediaGroup *root = prePlanRoot())
        for (int row = 0; OvMediaGroup *group = root->childGroupAt(row); ++row)
            if (group->isReservedGroup())
                return group->name() == text;
    return false;
}

bool OvPrePlanGroupWidget::concernsPanel(const OvMediaGroup *group) const
{
    return group && (group->groupType() & prePlanGroupType) != 0;
}

bool OvPrePlanGroupWidget::hasMainKvGroup() const
{
    if (OvMediaGroup *root = prePlanRoot())
        for (OvMediaNode *child : root->children())
            if (auto *group = qobject_cast<OvMediaGroup *>(child); group && group->isReservedGroup())
                return true;
    return false;
}

OvMediaGroup *OvPrePlanGroupWidget::groupAtRow(int row) const
{
    OvMediaGroup *root = prePlanRoot();
    return root && row >= 0 ? root->childGroupAt(row) : nullptr;
}

QListWidgetItem *OvPrePlanGroupWidget::makeRow(const QString &name) const
{
    auto *row = new QListWidgetItem(name);
    row->setSizeHint(QSize(108, 30));
    row->setTextAlignment(Qt::AlignCenter);
    return row;
}

void OvPrePlanGroupWidget::followRoot(OvMediaGroup *root)
{
    if (m_root == root)
        return;
    if (m_root)
        disconnect(m_root, nullptr, this, nullptr);
    m_root = root;
    connect(root, &OvMediaNode::childrenChanged, this, &OvPrePlanGroupWidget::rebuildList);
    mediaLib->setCatalogMode(OvMediaLibWidget::TabBarMode);
    mediaLib->setCatalogNaviVisible(false);
    rebuildList();
}

void OvPrePlanGroupWidget::rebuildList()
{
    OvMediaGroup *root = prePlanRoot();
    int groups = 0;
    {
        const QSignalBlocker quiet(listWidget);
        listWidget->clear();
        for (OvMediaNode *child : root ? root->children() : QList<OvMediaNode *>())
            if (auto *group = qobject_cast<OvMediaGroup *>(child)) {
                listWidget->addItem(makeRow(group->name()));
                // Groups the library held before this panel was made.
                if (!mediaLib->getTabContainerWidget(group))
                    addGroupPage(group);
                ++groups;
            }
        listWidget->setCurrentRow(-1);
    }
    if (m_currentGroup && groups > 0)
        listWidget->setCurrentRow(qMin(qMax(0, root->indexOfChild(m_currentGroup)), groups - 1));
}

void OvPrePlanGroupWidget::addGroup(OvMediaGroup *group)
{
    if (!group || !group->parent())
        return;
    const int index = qMin(group->indexInParent(), listWidget->count());
    {
        const QSignalBlocker quiet(listWidget);
        listWidget->insertItem(index, makeRow(group->name()));
    }
    if (!mediaLib->getTabContainerWidget(group))
        addGroupPage(group);
    if (OvProjectManager::instance()->isProjectOpen()) {
        listWidget->setCurrentRow(index);
        if (m_layout4Y)
            listWidget->item(index)->setSelected(true);
    }
}

// The group's page in the library: a thumbnail grid of the library's tile
// size that lays its tiles out again whenever the group's children change.
void OvPrePlanGroupWidget::addGroupPage(OvMediaGroup *group)
{
    OvTabContainerWidget *page = mediaLib->addTabContainer(group);
    const QSize tile = mediaLib->getThumbItemSize();
    page->setThumbItemSize(tile.width(), tile.height());
    if (auto *grid = qobject_cast<OvMediaPlayContainer *>(page->container(OvTabContainerWidget::ThumbView)))
        grid->setTileOption(true);
    connect(group, &OvMediaNode::childrenChanged, page, &OvTabContainerWidget::relayoutGrid);
}

void OvPrePlanGroupWidget::setGroupName(const QString &name, int row)
{
    if (QListWidgetItem *item = listWidget->item(row))
        item->setText(name);
}

QString OvPrePlanGroupWidget::uniqueName() const
{
    for (int n = 1;; ++n) {
        const QString name = tr("预案组%1").arg(n);
        if (listWidget->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            return name;
    }
}

int OvPrePlanGroupWidget::getGroupIndex(const QString &name) const
{
    QList<OvMediaGroup *> groups;
    if (OvMediaGroup *root = prePlanRoot())
        collectGroups(root, groups);
    for (int index = 0; index < groups.size(); ++index)
        if (groups.at(index)->name() == name)
            return index;
    return -1;
}

QString OvPrePlanGroupWidget::getGroupName(int index) const
{
    QList<OvMediaGroup *> groups;
    if (OvMediaGroup *root = prePlanRoot())
        collectGroups(root, groups);
    return index >= 0 && index < groups.size() ? groups.at(index)->name() : QString();
}

int OvPrePlanGroupWidget::getCurPrePlanType() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *active = library ? library->activeGroup() : nullptr;
    if (!active || !active->isReservedGroup())
        return 0;
    return setting("RT_PIC_KV") ? 2 : 1;
}

void OvPrePlanGroupWidget::setGroupViewMode(int mode)
{
    mediaLib->setGroupViewMode(prePlanGroupType, mode);
    // The pages made already show the new mode too.
    if (OvMediaGroup *root = prePlanRoot())
        for (int row = 0; OvMediaGroup *group = root->childGroupAt(row); ++row)
            mediaLib->switchViewMode(group, mode);
}

// ------------------------------------------------------------- rows

int OvPrePlanGroupWidget::openedPrePlanRow() const
{
    if (!m_openedPrePlan || !OvSafeObjectRegistry::instance()->isAlive(m_openedPrePlan.data()))
        return -1;
    auto *group = qobject_cast<OvMediaGroup *>(m_openedPrePlan->parent());
    if (!group || group->isReservedGroup())
        return -1;
    for (int row = 0; row < listWidget->count(); ++row)
        if (listWidget->item(row)->text() == group->name())
            return row;
    return -1;
}

void OvPrePlanGroupWidget::on_listWidget_currentRowChanged(int row)
{
    if (row < 0)
        return;
    m_currentGroup = groupAtRow(row);
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->setActiveGroup(m_currentGroup);
    mediaLib->setCurrentTabContainer(m_currentGroup);
    mediaLib->updateKVPic();
    OvMsgEngine::instance()->sendMessage(GroupRowChanged, row, true);
}

void OvPrePlanGroupWidget::on_addGroup_clicked()
{
    OvMediaGroup *root = prePlanRoot();
    if (!root)
        return;
    const QString name = m_layout4Y ? tr("播放预案") : uniqueName();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::AddPrePlanGroup>(createGuid(), name, root));
}

QString OvPrePlanGroupWidget::renamedName(const QString &typed, int row) const
{
    QString name = typed.trimmed();
    const QListWidgetItem *item = listWidget->item(row);
    if (name.isEmpty() || !item || name == item->text())
        return QString();
    const auto taken = [this](const QString &text) {
        return !listWidget->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
    };
    for (int n = 1; taken(name); ++n)
        name = typed + QStringLiteral("_%1").arg(n);
    for (int n = 1; isMainKvName(name) || (n > 1 && taken(name)); ++n)
        name = typed + QStringLiteral("_%1").arg(n);
    return name;
}

void OvPrePlanGroupWidget::runRename(OvMediaGroup *group, const QString &name)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::RenameGroup>(group->safeId(), name));
}

void OvPrePlanGroupWidget::runMove(const QStringList &guids, const QString &target, int placement)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::MoveMediaNodes>(guids, target, placement));
}

// A row dragged in the list is only a proposal: the library moves the group
// by command and the list follows its children; the main KV group stays
// first.
void OvPrePlanGroupWidget::itemPosChanged(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    if (!editsHere() || (hasMainKvGroup() && (from == 0 || to == 0))) {
        QTimer::singleShot(10, this, [this, from, to] {
            if (QListWidgetItem *moved = listWidget->takeItem(to))
                listWidget->insertItem(from, moved);
        });
        return;
    }
    OvMediaGroup *moved = groupAtRow(from);
    OvMediaGroup *target = groupAtRow(to);
    if (moved && target)
        runMove({moved->safeId()}, target->safeId(), to < from ? Before : After);
}

void OvPrePlanGroupWidget::moveGroup(int from, int to)
{
    // The library's order decides, on every station alike.
    if (from == to || !groupAtRow(from) || !groupAtRow(to) || !editsHere())
        return;
    if (hasMainKvGroup() && (from == 0 || to == 0))
        return;
    runMove({groupAtRow(from)->safeId()}, groupAtRow(to)->safeId(), to < from ? Before : After);
}

void OvPrePlanGroupWidget::movePrePlanToGroup(OvMediaItemBase *, const QList<OvPrePlanMediaItem *> &prePlans,
                                              const QString &groupName)
{
    const int index = getGroupIndex(groupName);
    OvMediaGroup *root = prePlanRoot();
    OvMediaGroup *target = root && index >= 0 ? root->childGroupAt(index) : nullptr;
    if (!target || !editsHere())
        return;
    QStringList guids;
    for (OvPrePlanMediaItem *prePlan : prePlans)
        if (prePlan && OvSafeObjectRegistry::instance()->isAlive(prePlan))
            guids << prePlan->safeId();
    if (!guids.isEmpty())
        runMove(guids, target->safeId(), Into);
    on_listWidget_currentRowChanged(listWidget->currentRow());
    OvMsgEngine::instance()->sendSignal(PrePlansMoved, false);
    update();
}

// ------------------------------------------------------------- drops

bool OvPrePlanGroupWidget::dragMoveAccepted(const QDropEvent *event)
{
    const QStringList ids = droppedIds(event);
    auto *first = ids.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(ids.first());
    m_dropRow = -1;
    if (!first)
        return false;
    QListWidgetItem *row = listWidget->itemAt(event->pos());
    m_dropRow = row ? listWidget->row(row) : -1;
    listWidget->viewport()->update();
    OvMediaGroup *target = groupAtRow(m_dropRow);
    auto *from = qobject_cast<OvMediaGroup *>(first->parent());
    return target && from && from->isReservedGroup() == target->isReservedGroup() && from->name() != row->text();
}

// Only live pre-plans that may go into the row's group move: a main KV stays
// among the main KVs, an ordinary pre-plan among the ordinary ones.
void OvPrePlanGroupWidget::dropPrePlans(QDropEvent *event)
{
    QListWidgetItem *row = listWidget->itemAt(event->pos());
    if (!row)
        return;
    OvMediaGroup *target = groupAtRow(listWidget->row(row));
    if (target && !target->isReservedGroup() && editsHere()) {
        QStringList guids;
        QList<OvMediaItemBase *> moved;
        for (const QString &id : droppedIds(event)) {
            auto *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(id);
            auto *from = prePlan ? qobject_cast<OvMediaGroup *>(prePlan->parent()) : nullptr;
            if (!from || from->isReservedGroup() || from == target)
                continue;
            guids << id;
            moved << prePlan;
        }
        if (!guids.isEmpty()) {
            runMove(guids, target->safeId(), Into);
            OvMsgEngine::instance()->sendMessage(LocateItems, moved, true);
        }
    }
    m_dropRow = -1;
    on_listWidget_currentRowChanged(listWidget->currentRow());
    listWidget->viewport()->update();
}

bool OvPrePlanGroupWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == leftWidget || watched == rightWidget) {
        if (event->type() == QEvent::Paint)
            paintStrip(static_cast<QWidget *>(watched));
        return QWidget::eventFilter(watched, event);
    }
    // A drag reaches the row under the cursor, which is in the viewport.
    if (watched != listWidget && watched != listWidget->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (enter->mimeData()->hasFormat(QLatin1String(prePlanFormat))) {
            enter->setDropAction(Qt::MoveAction);
            enter->accept();
            return true;
        }
        return false;   // the list's own row moves
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (!move->mimeData()->hasFormat(QLatin1String(prePlanFormat)))
            return false;
        if (dragMoveAccepted(move)) {
            move->setDropAction(Qt::MoveAction);
            move->accept();
        } else {
            move->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_dropRow = -1;
        listWidget->viewport()->update();
        return false;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasFormat(QLatin1String(prePlanFormat)))
            return false;
        dropPrePlans(drop);
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::ContextMenu: {
        OvDynamicMenu *menu = OvMenuManager::instance()->createMediaGroupMenu(
            {}, [this](int id) { return menuVisibled(id); }, [this](int id) { menuExec(id); });
        if (menu) {
            menu->execAt(static_cast<QContextMenuEvent *>(event)->globalPos());
            delete menu;
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// ------------------------------------------------------------- the menu

bool OvPrePlanGroupWidget::menuVisibled(int id)
{
    const QPoint cursor = listWidget->viewport()->mapFromGlobal(QCursor::pos());
    if (!listWidget->itemAt(cursor) || !m_currentGroup)
        return false;
    if (id == DeleteGroupMenu)
        return !m_currentGroup->isReservedGroup() && listWidget->count() > 1 + (hasMainKvGroup() ? 1 : 0);
    if (id == RenameGroupMenu)
        return !m_currentGroup->isReservedGroup();
    return true;
}

bool OvPrePlanGroupWidget::menuExec(int id)
{
    if (id == DeleteGroupMenu) {
        if (!m_currentGroup)
            return false;
        if (!m_currentGroup->children().isEmpty()) {
            const bool prePlans = m_currentGroup->groupType() == prePlanGroupType;
            const QString title = prePlans ? tr("删除预案分组") : tr("删除分组");
            const QString text = prePlans ? tr("删除分组将同时删除其下预案，\n是否继续执行?")
                                          : tr("删除分组将同时删除其下媒体资源，\n是否继续执行?");
            if (OvTipDlg::warning(this, title, text, OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                                  OvFrameDialog::Yes)
                != OvFrameDialog::Yes)
                return false;
        }
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::DeleteGroup>(m_currentGroup->safeId()));
        return true;
    }
    if (id == RenameGroupMenu)
        renameCurrentRow();
    return true;
}

void OvPrePlanGroupWidget::renameCurrentRow()
{
    QListWidgetItem *row = listWidget->currentItem();
    if (!row || isMainKvName(row->text()))
        return;
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    listWidget->editItem(row);
    row->setFlags(row->flags() & ~Qt::ItemIsEditable);
}

// ------------------------------------------------------------- messages

void OvPrePlanGroupWidget::onProjectOpened()
{
    OvMediaGroup *root = prePlanRoot();
    if (!root)
        return;
    followRoot(root);
    int chosen = -1;
    int firstOrdinary = -1;
    for (int row = 0; OvMediaGroup *group = root->childGroupAt(row); ++row) {
        if (group->isSelected() && chosen < 0)
            chosen = row;
        if (!group->isReservedGroup() && firstOrdinary < 0)
            firstOrdinary = row;
    }
    const int row = chosen >= 0 ? chosen : firstOrdinary;
    if (row < 0)
        return;
    listWidget->setCurrentRow(row);
    on_listWidget_currentRowChanged(row);
}

void OvPrePlanGroupWidget::onGroupRemoving(OvMediaGroup *group)
{
    if (group == m_currentGroup)
        m_currentGroup.clear();
    mediaLib->removeTabContainer(group);
    const QSignalBlocker quiet(listWidget);
    delete listWidget->takeItem(group->indexInParent());
    // Without a current group no row is current either.
    if (!m_currentGroup)
        listWidget->setCurrentRow(-1);
}

void OvPrePlanGroupWidget::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case ProjectOpened:
        onProjectOpened();
        return;
    case ProjectClosing:
        listWidget->clear();
        m_currentGroup.clear();
        return;
    case GroupCreated:
        if (OvMediaGroup *group = groupOfEvent(event); concernsPanel(group)) {
            if (group->grandParent())
                addGroup(group);
            else if (!group->parent())
                followRoot(group);
        }
        return;
    case GroupRemoving:
        if (OvMediaGroup *group = groupOfEvent(event); concernsPanel(group) && group->grandParent())
            onGroupRemoving(group);
        return;
    case GroupRenamed:
        if (OvMediaGroup *group = groupOfEvent(event); concernsPanel(group) && group->grandParent())
            setGroupName(group->name(), group->indexInParent());
        return;
    case PrePlanOpened:
        if (auto *any = dynamic_cast<OvAnyDataEvent *>(event))
            if (const auto *opened = any->valueAs<std::pair<OvStageItem *, OvPrePlanMediaItem *>>())
                m_openedPrePlan = opened->second;
        listWidget->viewport()->update();
        update();
        return;
    case SelectGroupRow:
        if (auto *any = dynamic_cast<OvAnyDataEvent *>(event))
            if (const int *row = any->valueAs<int>())
                listWidget->setCurrentRow(*row);
        return;
    case NaviSettingChanged:
        naviWidget->setVisible(setting("PreplanGroupShow"));
        return;
    default:
        QWidget::customEvent(event);
    }
}
