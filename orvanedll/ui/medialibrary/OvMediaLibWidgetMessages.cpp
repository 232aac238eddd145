// The panel's command side: the menu commands it answers by id, the add
// and delete pair, its keys, and the library's, the project's and the
// menus' bus messages.
#include "ui/medialibrary/OvMediaLibWidget.h"

#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvSubGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvUnavailableNotice.h"
#include "widgets/OvToolButton.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QLoggingCategory>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>


namespace {

enum Command {
    RenameGroup = 1382,
    SubProgramEntry = 1384,
    AddPlayList = 1395,
    InsertFolder = 1409,
    ClearUsedMarks = 1437,
    PrePlanGroupShow = 1439,
    PrePlanIdShow = 1440,
    ZoomMenu = 4129,
    DeleteEntry = 1387,
    RenameEntry = 1405
};

// The adding commands (files, subtitles, screen captures, devices, streams,
// office files, folders, NDI, tabs, play lists, web pages, sequences, PDF,
// sub-trees, replacement, Spout) and the tab deletion: their part is not
// built yet.
const QList<int> addingCommands = {1362, 1363, 1364, 1365, 1375, 1376, 1378, 1379, 1380, 1381, 1395,
                                   1396, 1397, 1398, 1408, 1410, 1435, 1438};

const QString groupShowKey = QStringLiteral("PreplanGroupShow");
const QString idShowKey = QStringLiteral("PreplanIDShow");

bool generallyVisible(int type)
{
    return !(type == 2 || type == 4 || type == 16 || type == 64);
}

} // namespace

bool OvMediaLibWidget::menuVisibled(int id)
{
    if (!m_currentGroup)
        return false;
    const int type = m_currentGroup->groupType();
    switch (id) {
    case SubProgramEntry:
        return type == 4;
    case AddPlayList:
        return type == 2;
    case ClearUsedMarks:
    case PrePlanGroupShow:
    case PrePlanIdShow:
    case ZoomMenu:
        return type == preplanGroupType;
    default:
        return generallyVisible(type);
    }
}

bool OvMediaLibWidget::menuChecked(int id)
{
    OvConfiger *settings = OvConfiger::instance();
    switch (id) {
    case PrePlanGroupShow:
        return settings->getConfigBool(groupShowKey);
    case PrePlanIdShow:
        return settings->getConfigBool(idShowKey);
    case LargeCommand:
        return storedThumbStep() == LargeThumbs;
    case MediumCommand:
        return storedThumbStep() == MediumThumbs;
    case SmallCommand:
        return storedThumbStep() == SmallThumbs;
    default:
        return false;
    }
}

bool OvMediaLibWidget::menuExec(int id)
{
    switch (id) {
    case LargeCommand:
        applyThumbStep(LargeThumbs);
        break;
    case MediumCommand:
        applyThumbStep(MediumThumbs);
        break;
    case SmallCommand:
        applyThumbStep(SmallThumbs);
        break;
    case RenameGroup:
        if (OvGroupNaviItem *row = ui->groupNavi->currentTab())
            row->beginRename();
        break;
    case InsertFolder:
        if (OvTabContainerWidget *page = pageOfNode(m_currentGroup))
            page->insertFolder();
        break;
    case ClearUsedMarks:
        if (m_currentGroup && (m_currentGroup->groupType() & preplanGroupType)
            && OvTipDlg::warning(this, tr("清除已使用标记"), tr("确认清除所有预案的已使用标记?"),
                                 OvFrameDialog::Yes | OvFrameDialog::No, OvFrameDialog::Yes)
                   == OvFrameDialog::Yes)
            if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
                library->clearPrePlanUsedMarks();
        break;
    case PrePlanGroupShow:
    case PrePlanIdShow: {
        const QString key = id == PrePlanGroupShow ? groupShowKey : idShowKey;
        OvConfiger::instance()->setConfigValue(key, !OvConfiger::instance()->getConfigBool(key));
        OvMsgEngine::instance()->sendSignal(id == PrePlanGroupShow ? 1712 : 1713, false);
        break;
    }
    default:
        if (addingCommands.contains(id))
            OvUnavailableNotice::show(this, tr("添加素材"), OvUnavailableNotice::needs(tr("添加素材")));
        break;
    }
    return true;
}

void OvMediaLibWidget::ctrlBtnClickFun(int buttonId)
{
    if (buttonId == AddButton) {
        OvUnavailableNotice::show(this, tr("添加素材"), OvUnavailableNotice::needs(tr("添加素材")));
        return;
    }
    if (buttonId != DeleteButton)
        return;
    OvMediaContainerBase *view = currentContainer();
    if (!view)
        return;
    const QList<OvMediaDisplayWidget *> selected = view->selectedNodes();
    if (selected.isEmpty()) {
        OvTipDlg::information(this, tr("删除"), tr("当前无选中素材！"), OvFrameDialog::Ok, OvFrameDialog::Ok);
        return;
    }
    selected.first()->menuExec(DeleteEntry);
}

void OvMediaLibWidget::onAddGroupClicked()
{
    OvUnavailableNotice::show(this, tr("添加标签"), OvUnavailableNotice::needs(tr("添加标签")));
}

void OvMediaLibWidget::onAddMediaClickedSlot()
{
    ctrlBtnClickFun(AddButton);
}

// F2 renames and Delete deletes the first selected entry of the shown view;
// nothing is deleted in a tools or effects group.
void OvMediaLibWidget::initShortcut()
{
    auto *rename = new QShortcut(QKeySequence(Qt::Key_F2), this);
    rename->setObjectName(QStringLiteral("F2"));
    rename->setContext(Qt::WidgetWithChildrenShortcut);
    connect(rename, &QShortcut::activated, this, [this] {
        OvMediaContainerBase *view = currentContainer();
        if (!view)
            return;
        view->closeMenu();
        if (OvMediaDisplayWidget *first = view->selectedNodes().value(0))
            first->menuExec(RenameEntry);
    });
    auto *remove = new QShortcut(QKeySequence(QKeySequence::Delete), this);
    remove->setObjectName(QStringLiteral("Delete"));
    remove->setContext(Qt::WidgetWithChildrenShortcut);
    connect(remove, &QShortcut::activated, this, [this] {
        OvMediaContainerBase *view = currentContainer();
        if (!view)
            return;
        view->closeMenu();
        if (!view->group() || !(view->group()->groupType() & ~0x50))
            return;
        if (OvMediaDisplayWidget *first = view->selectedNodes().value(0))
            first->menuExec(DeleteEntry);
    });
}

void OvMediaLibWidget::connectTabChanges()
{
    disconnectTabChanges();
    m_tabChanges << connect(ui->groupNavi, &OvGroupNaviWidget::currentChanged, this,
                            qOverload<int>(&OvMediaLibWidget::onSwitchTab));
    m_tabChanges << connect(ui->tabNavi, &OvTabNaviWidget::currentGroupChanged, this,
                            qOverload<OvMediaGroup *>(&OvMediaLibWidget::onSwitchTab));
    m_tabChanges << connect(ui->groupSub, &OvSubGroupWidget::currentChanged, this, &OvMediaLibWidget::onSwitchSubTab);
}

void OvMediaLibWidget::disconnectTabChanges()
{
    for (const QMetaObject::Connection &connection : m_tabChanges)
        disconnect(connection);
    m_tabChanges.clear();
}

namespace {

OvMediaNode *nodeOf(QEvent *event)
{
    if (auto *pointer = dynamic_cast<OvDataEvent *>(event))
        return static_cast<OvMediaNode *>(pointer->data());
    if (auto *value = dynamic_cast<OvAnyDataEvent *>(event)) {
        if (const auto *node = std::any_cast<OvMediaNode *>(&value->value()))
            return *node;
    }
    return nullptr;
}

} // namespace

void OvMediaLibWidget::customEvent(QEvent *event)
{
    event->accept();
    const int id = int(event->type());
    switch (id) {
    case MenuCommand:
        if (auto *value = dynamic_cast<OvAnyDataEvent *>(event))
            if (const int *command = std::any_cast<int>(&value->value()))
                if (!addingCommands.contains(*command))
                    menuExec(*command);
        break;
    case ProjectOpened:
        connectTabChanges();
        break;
    case ProjectClosing:
        disconnectTabChanges();
        break;
    case LocateItems:
        if (auto *value = dynamic_cast<OvAnyDataEvent *>(event)) {
            if (const auto *items = std::any_cast<QList<OvMediaItemBase *>>(&value->value()))
                locateItems(*items);
        } else if (auto *pointer = dynamic_cast<OvDataEvent *>(event)) {
            locateItems({static_cast<OvMediaItemBase *>(pointer->data())});
        }
        break;
    case AutoOptimizeChanged:
        if (auto *value = dynamic_cast<OvAnyDataEvent *>(event))
            if (const bool *on = std::any_cast<bool>(&value->value())) {
                const QSignalBlocker quiet(ui->picStateBtn);
                ui->picStateBtn->setChecked(*on);
            }
        break;
    default:
        onNodeMessage(id, nodeOf(event));
        break;
    }
}

void OvMediaLibWidget::onNodeMessage(int id, OvMediaNode *node)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!node || !library || !library->isAlive(node))
        return;
    auto *group = dynamic_cast<OvMediaGroup *>(node);
    auto *item = dynamic_cast<OvMediaItemBase *>(node);
    const bool acceptedItem = item && (quint64(quint32(item->mediaType())) & m_acceptedMediaTypes);
    OvTabContainerWidget *page = pageOfNode(node);
    switch (id) {
    case GroupCreated:
        if (group && (quint64(group->groupType()) & m_acceptedGroupTypes) && group->groupType() != preplanGroupType)
            addTabForMediaGroup(group);
        break;
    case GroupDeleting:
        if (!group || !(quint64(group->groupType()) & m_acceptedGroupTypes))
            break;
        if (group->parent() != library->root()) {
            if (page)
                page->removeSubGroup(group);
        } else {
            removeTabForDeletedGroup(group);
        }
        if (group == m_currentGroup)
            m_currentGroup = nullptr;
        break;
    case MediaItemAdded:
        if (acceptedItem && page)
            page->addMediaNode(item);
        break;
    case MediaItemLeaving:
        if (page)
            page->removeMediaNode(node);
        break;
    case RelayoutGrid:
        if (acceptedItem)
            if (OvTabContainerWidget *current = pageOfNode(m_currentGroup))
                current->relayoutGrid();
        break;
    case NodeRemoved:
        if (page)
            page->childRemoved(node);
        break;
    case NodeAdded:
        if (page)
            page->childAdded(node);
        break;
    case PrePlanChanged:
        if (acceptedItem && page)
            page->updateMediaNode(item);
        break;
    default:
        break;
    }
}

// Turns to the group of the items announced and selects them there. The
// selection waits until the switch has run, and takes only the items that
// still live then: an item may go while other events run.
void OvMediaLibWidget::locateItems(const QList<OvMediaItemBase *> &items)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library || library->isBatching())
        return;
    QStringList ids;
    OvMediaGroup *last = nullptr;
    for (OvMediaItemBase *item : items) {
        if (!item || !library->isAlive(item) || !(quint64(quint32(item->mediaType())) & m_acceptedMediaTypes))
            continue;
        auto *parent = dynamic_cast<OvMediaGroup *>(item->parent());
        if (!parent)
            continue;
        OvMediaGroup *owner = (parent->groupType() & preplanGroupType) ? parent : owningGroup(item);
        if (owner && owner != m_currentGroup) {
            if (m_catalogMode == TabBarMode)
                ui->tabNavi->setCurrentTab(owner->name());
            else
                ui->groupNavi->selectTabByName(owner->name());
        }
        ids.append(item->safeId());
        last = owner;
    }
    if (!last || !getTabContainerWidget(last))
        return;
    QPointer<OvMediaGroup> target(last);
    QTimer::singleShot(0, this, [this, target, ids] {
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        OvTabContainerWidget *page = target ? getTabContainerWidget(target) : nullptr;
        if (!page || !library)
            return;
        QList<OvMediaNode *> nodes;
        for (const QString &id : ids)
            if (OvMediaItemBase *item = library->itemById(id))
                nodes.append(item);
        page->selectMediaNodes(nodes);
    });
}
