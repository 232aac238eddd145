// The panel's command side: the menu commands it answers by id, the add
// and delete pair, its keys, and the library's, the project's and the
// menus' bus messages.
#include "ui/medialibrary/OvMediaLibWidget.h"

#include "ui/OvButtonGroup.h"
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
#include "media/OvScreenShotMediaItem.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "safeobject/OvSafeObject.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCursor>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>


namespace {

enum Command {
    AddFileMedia = 1362,
    AddSubtitle = 1363,
    AddScreenShot = 1364,
    AddCapture = 1365,
    AddStream = 1375,
    AddOffice = 1376,
    AddFolder = 1378,
    AddNdi = 1379,
    AddGroup = 1380,
    DeleteGroup = 1381,
    RenameGroup = 1382,
    AddBrowser = 1396,
    AddSequence = 1397,
    AddPdf = 1398,
    AddSubFolder = 1408,
    AddSubFolderToo = 1410,
    ReplaceMedia = 1435,
    AddSpout = 1438,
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

// The media types each command acts on; the others act whatever the panel
// takes.
const QHash<int, quint64> &commandNeedTable()
{
    static const QHash<int, quint64> table{
        {AddFileMedia, 0x7},  {AddSubtitle, 0x10},  {AddScreenShot, 0x8},    {AddCapture, 0x800020},
        {AddStream, 0x80},    {AddOffice, 0xE040},  {AddNdi, 0x800000},      {AddPlayList, 0x400},
        {AddBrowser, 0x1000}, {AddSequence, 0x10000000}, {AddPdf, 0x4000}, {AddSpout, 0x40000000},
    };
    return table;
}

// The live panels, oldest first, and the one whose add menu is open.
QList<QPointer<OvMediaLibWidget>> &livePanels()
{
    static QList<QPointer<OvMediaLibWidget>> panels;
    return panels;
}
QPointer<OvMediaLibWidget> openMenuPanel;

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

quint64 OvMediaLibWidget::commandNeeds(int id)
{
    return commandNeedTable().value(id, 0);
}

bool OvMediaLibWidget::menuExec(int id)
{
    const quint64 needs = commandNeeds(id);
    if (needs && !(m_acceptedMediaTypes & needs))
        return true;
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
    case AddFileMedia:
        menufun_addFileMedia();
        break;
    case AddSubtitle:
        menufun_addSubtitleMedia();
        break;
    case AddScreenShot:
        menufun_addScreenShoot(-1, QString(), QString(), true);
        break;
    case AddCapture:
        menufun_addCaptureMedia();
        break;
    case AddStream:
        menufun_addHttpFile();
        break;
    case AddOffice:
        menufun_addOfficeMedia();
        break;
    case AddFolder:
        menufun_addFolder();
        break;
    case AddNdi:
        menufun_addNDIFile();
        break;
    case AddGroup:
        menufun_addGroup();
        break;
    case DeleteGroup:
        menufun_deleteGroup();
        break;
    case RenameGroup:
        menufun_renameGroup();
        break;
    case AddPlayList:
        menufun_addPlayList();
        break;
    case AddBrowser:
        menufun_addBrowser();
        break;
    case AddSequence:
        menufun_addSOFrames();
        break;
    case AddPdf:
        menufun_addPDF();
        break;
    case AddSubFolder:
    case AddSubFolderToo:
        menufun_addSubTreeNode();
        break;
    case InsertFolder:
        menufun_insertTreeNode();
        break;
    case ReplaceMedia:
        menufun_replaceMedia();
        break;
    case AddSpout:
        menufun_addSpoutFile();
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
        break;
    }
    return true;
}

OvMediaLibWidget *OvMediaLibWidget::menuPanel()
{
    return openMenuPanel;
}

// The add menu at `at`, its entries asking this panel; while it is open the
// commands that reach the panels by message run here only.
void OvMediaLibWidget::showAddMenu(const QPoint &at)
{
    OvDynamicMenu *menu = OvMenuManager::instance()->createMediaSourceLibMenu(
        {}, [this](int id) { return menuVisibled(id); }, [this](int id) { return menuChecked(id); },
        [this](int id) { menuExec(id); });
    if (!menu)
        return;
    const QPointer<OvMediaLibWidget> before = openMenuPanel;
    openMenuPanel = this;
    menu->execAt(at);
    delete menu;
    openMenuPanel = before;
}

void OvMediaLibWidget::ctrlBtnClickFun(int buttonId)
{
    if (buttonId == AddButton) {
        const QRect box = ui->addAndDelete->geometry();
        const QPoint corner = mapToGlobal(ui->addAndDelete->parentWidget()->mapTo(this, box.bottomLeft()));
        showAddMenu(QPoint(QCursor::pos().x(), corner.y()));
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
    menufun_addGroup();
}

void OvMediaLibWidget::onAddMediaClickedSlot()
{
    const QRect bar = ui->tabNavi->geometry();
    const QPoint corner = mapToGlobal(ui->tabNavi->parentWidget()->mapTo(this, bar.bottomRight()));
    showAddMenu(QPoint(QCursor::pos().x(), corner.y()));
}

// F2 renames and Delete deletes the first selected entry of the shown view;
// nothing is deleted in a tools or effects group. Ctrl+I adds local media.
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
    auto *addFiles = new QShortcut(QKeySequence(QStringLiteral("Ctrl+I")), this);
    addFiles->setObjectName(QStringLiteral("Ctrl+I"));
    addFiles->setContext(Qt::WidgetWithChildrenShortcut);
    connect(addFiles, &QShortcut::activated, this, [this] { menufun_addFileMedia(); });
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
                runMenuCommandMessage(*command);
        break;
    case ScreenRegionChosen:
        onScreenRegion(event);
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

// The thumbnail steps reach every panel, so that all follow one setting.
// Any other command acts once: in the panel whose add menu is open, else in
// the work page's panel (the oldest panel when none is on a work page).
void OvMediaLibWidget::runMenuCommandMessage(int id)
{
    const bool everyPanel = id == LargeCommand || id == MediumCommand || id == SmallCommand;
    if (everyPanel || isMenuCommandTarget())
        menuExec(id);
}

bool OvMediaLibWidget::isMenuCommandTarget() const
{
    if (openMenuPanel)
        return openMenuPanel == this;
    OvMediaLibWidget *oldest = nullptr;
    for (const QPointer<OvMediaLibWidget> &panel : livePanels()) {
        if (!panel)
            continue;
        if (!oldest)
            oldest = panel;
        for (QWidget *up = panel->parentWidget(); up; up = up->parentWidget())
            if (up->objectName() == QLatin1String("PlayPageWidget"))
                return panel == this;
    }
    return oldest == this;
}

void OvMediaLibWidget::registerPanel()
{
    livePanels().removeAll(nullptr);
    livePanels().append(this);
}

// The screen-region picker's record: full screen, item id, edit flag,
// region text, name, screen index. An edit needs the screen-capture page's
// edit mode, which belongs to the media creation dialogs.
void OvMediaLibWidget::onScreenRegion(QEvent *event)
{
    if (!(m_acceptedMediaTypes & ~quint64(0x20000)))
        return;
    auto *value = dynamic_cast<OvAnyDataEvent *>(event);
    using Record = std::tuple<int, QString, int, QString, QString, int>;
    const Record *record = value ? std::any_cast<Record>(&value->value()) : nullptr;
    if (!record)
        return;
    const auto &[fullScreen, itemId, edit, region, name, screenIndex] = *record;
    if (!edit) {
        menufun_addScreenShoot(screenIndex, name, region, fullScreen != 0);
        return;
    }
    auto *item = OvSafeObject::castGet<OvScreenShotMediaItem>(itemId);
    if (!item)
        return;
    // The picked settings on a fresh record: no window handle travels.
    st_ScreenShotMediaStru start;
    start.name = name;
    start.screenIndex = screenIndex;
    start.fullScreen = fullScreen != 0;
    start.setRegionText(region);
    OvMediaDisplayWidget::editScreenCapture(item, this, &start);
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
                ui->groupNavi->selectTabOf(owner);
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
