// The media item menu of a display widget: visibility, check marks and
// commands, and the delete and file-location entries.
#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaNodeActions.h"

#include "commands/OvContentArgWriter.h"
#include "features/creation/OvPictureOpt.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficeMedia.h"
#include "media/OvPictureOptimize.h"
#include "shell/OvFileManagerReveal.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "invoker/InvokerHelper.h"
#include "menus/OvMenuManager.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QSize>

namespace {

enum Entry {
    AddFileMenu = 1361, Properties = 1385, Settings = 1386, Delete = 1387, UpdatePrePlan = 1400,
    CallPlay = 1401, CallPause = 1402, Rename = 1405, Edit = 1407, FileLocation = 1411, KeepOpen = 1412,
    OptimisePicture = 1413,
    RedKey = 1414, GreenKey = 1415, YellowKey = 1416, UpdateMainKv = 1417, UpdatePictureKv = 1418,
    CallKvPlay = 1419, CallKvPause = 1420, ReplaceMaterial = 1435, Used = 1436, ShowGroups = 1439,
    ShowNumbers = 1440, Reload = 1599, ZoomLevels = 4129, ZoomLarge = 4130, ZoomSmall = 4132,
};
// Commands these entries run at once.
enum MenuCommand { SetAlwaysOpen = 262, KvShortCutBind = 320, PreplanUsedChange = 327 };
// Group types of the parent: tools, pre-plans.
constexpr int toolsGroup = 0x10;
constexpr int prePlanGroup = 0x8;

bool inMask(int type, int mask)
{
    return (type & mask) != 0;
}

} // namespace

bool OvMediaDisplayWidget::isSingleSelection() const
{
    return m_container && m_container->selectedNodes().size() == 1;
}

bool OvMediaDisplayWidget::activeGroupIsReserved() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *active = library ? library->activeGroup() : nullptr;
    return active && active->isReservedGroup();
}

int OvMediaDisplayWidget::parentGroupType() const
{
    const auto *parent = m_node ? dynamic_cast<OvMediaGroup *>(m_node->parent()) : nullptr;
    return parent ? parent->groupType() : 0;
}

bool OvMediaDisplayWidget::itemMenuVisible(int id) const
{
    const int type = mediaItem()->mediaType();
    const bool single = isSingleSelection();
    const bool prePlan = type == MT_PrePlan;
    const bool reserved = activeGroupIsReserved();
    const int parent = parentGroupType();
    switch (id) {
    case AddFileMenu:
        return single && type != MT_PlayList && !prePlan;
    case Properties:
        // A PDF has no property page: the entry is left out, not silent.
        return single && inMask(type, 0xE047 & ~MT_Pdf);
    case Settings:
        return single && inMask(type, 0x1000F069);
    case Delete:
        return (parent & ~toolsGroup) != 0 && !m_container->selectedNodes().isEmpty();
    case 1395: case 1426: case 1428: case 1429: case 1430: case 1431: case 1434:
        return false;
    case UpdatePrePlan: case CallPlay: case CallPause:
        return single && prePlan && !reserved;
    case ZoomLevels: case ZoomLarge: case 4131: case ZoomSmall:
        return offersZoomLevels() && single && prePlan && !reserved;
    case Rename:
        return single && type != MT_None;
    case Edit:
        // A debug item has no editor: the entry is left out, not silent.
        return single && inMask(type, 0x297C0E10 & ~MT_Debug);
    case FileLocation:
        return single && inMask(type, 0x1001E047);
    case KeepOpen:
        return single && inMask(type, 0x40800020);
    case OptimisePicture:
        return single && type == MT_Picture;
    case RedKey: case GreenKey: case YellowKey: case UpdateMainKv: case UpdatePictureKv: case CallKvPlay:
    case CallKvPause:
        return single && prePlan && reserved;
    case ReplaceMaterial:
        return single && inMask(type, 0xA047);
    case Used:
        return inMask(parent, prePlanGroup) && !reserved;
    case ShowGroups: case ShowNumbers:
        return inMask(parent, prePlanGroup);
    case Reload:
        return inMask(type, 0xE040);
    default:
        return (parent & ~0x18) != 0;
    }
}

bool OvMediaDisplayWidget::folderMenuVisible(int id) const
{
    if (!isSingleSelection())
        return id == Delete;
    switch (id) {
    case 1361: case 1362: case 1363: case 1364: case 1365: case 1375: case 1376: case Delete: case 1396:
    case Rename:
        return true;
    default:
        return false;
    }
}

bool OvMediaDisplayWidget::menuVisibled(int id)
{
    if (mediaItem())
        return itemMenuVisible(id);
    if (mediaGroup())
        return folderMenuVisible(id);
    return false;
}

bool OvMediaDisplayWidget::menuChecked(int id)
{
    switch (id) {
    case KeepOpen:
        if (auto *item = dynamic_cast<OvCoreSingleCoreMediaItemBase *>(m_node.data()))
            return item->alwaysOpenFlag();
        return false;
    case OptimisePicture:
        if (auto *picture = dynamic_cast<OvImageMediaItem *>(m_node.data()))
            return picture->pictureOptEnabled();
        return false;
    case RedKey: case GreenKey: case YellowKey:
        if (auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(m_node.data()))
            return prePlan->kvShortcut() == id - RedKey;
        return false;
    case Used:
        if (auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(m_node.data()))
            return prePlan->isUsed();
        return false;
    default:
        return m_container && m_container->menuCheckedHandler() ? m_container->menuCheckedHandler()(id) : false;
    }
}

bool OvMediaDisplayWidget::menuExec(int id)
{
    switch (id) {
    case Properties:
        showProperties();
        return true;
    case Settings: case Edit: {
        const QPointer<OvMediaNode> node = m_node;
        openSettings();
        if (node && refreshesAfterSettings())
            onMediaStateChanged();
        return true;
    }
    case Delete:
        deleteSelection();
        return true;
    case UpdatePrePlan: case UpdateMainKv: case UpdatePictureKv:
        updatePrePlan(id == UpdatePrePlan ? 0 : id == UpdateMainKv ? 1 : 2);
        return true;
    case CallPlay: case CallKvPlay:
        invokePrePlan(true);
        return true;
    case CallPause: case CallKvPause:
        invokePrePlan(false);
        return true;
    case Rename:
        beginRename();
        return true;
    case FileLocation:
        openFileLocation();
        return true;
    case KeepOpen:
        toggleKeepOpen();
        return true;
    case OptimisePicture:
        optimisePicture();
        return true;
    case RedKey: case GreenKey: case YellowKey:
        bindKvKey(menuChecked(id) ? -1 : id - RedKey);
        return true;
    case Used:
        if (auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(m_node.data()))
            OvMediaNodeActions::executeContentCommand(PreplanUsedChange, OvContentArgWriter().pointer(prePlan));
        return true;
    case Reload:
        if (auto *office = dynamic_cast<OvOfficeMedia *>(m_node.data()))
            office->reload();
        return true;
    default:
        if (m_container && m_container->menuExecHandler())
            m_container->menuExecHandler()(id);
        return true;
    }
}

void OvMediaDisplayWidget::toggleKeepOpen()
{
    if (auto *item = dynamic_cast<OvCoreSingleCoreMediaItemBase *>(m_node.data()))
        OvMediaNodeActions::executeContentCommand(SetAlwaysOpen, OvContentArgWriter().text(item->safeId()).boolean(!item->alwaysOpenFlag()));
}

// On: the size is asked for and the picture optimised when it is larger;
// off again once its file is there to play.
void OvMediaDisplayWidget::optimisePicture()
{
    auto *picture = dynamic_cast<OvImageMediaItem *>(m_node.data());
    if (!picture)
        return;
    const QString id = picture->safeId();
    const QString path = picture->filePath();
    if (picture->pictureOptEnabled()) {
        if (QFileInfo(path).isFile())
            OvMediaNodeActions::executeOptimizeOneImage(id, false, 0, 0, OvMediaCommands::defaultSyncFlags);
        else
            OvTipDlg::warning(this, tr("启动图片优化"), tr("图片文件不存在: %1").arg(path));
        return;
    }
    QSize size(OvPictureOptimize::defaultTargetWidth, OvPictureOptimize::defaultTargetHeight);
    auto *body = new OvPictureOpt;
    body->useSingleItemTexts();
    OvFrameDialog frame(tr("启动图片优化"), body,
                        OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel), this);
    frame.initDialog(&size);
    if (frame.exec() != OvFrameDialog::Ok)
        return;
    frame.getResult(&size);
    if (OvPictureOptimize::instance()->needsOptimize(path, size.width(), size.height()))
        OvMediaNodeActions::executeOptimizeOneImage(id, true, size.width(), size.height(),
                                                    OvMediaCommands::defaultSyncFlags);
    else if (QFileInfo(path).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
        OvTipDlg::information(this, tr("启动图片优化"), tr("GIF动图不做优化"));
    else
        OvTipDlg::information(this, tr("启动图片优化"),
                              tr("图片不大于%1*%2，无需优化").arg(size.width()).arg(size.height()));
}

void OvMediaDisplayWidget::bindKvKey(int key)
{
    if (auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(m_node.data()))
        OvMediaNodeActions::executeContentCommand(KvShortCutBind, OvContentArgWriter().pointer(prePlan).integer(key));
}

void OvMediaDisplayWidget::contextMenuEvent(QContextMenuEvent *event)
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    const int parent = parentGroupType();
    if (inMask(parent, 0x10 | 0x40))
        return;
    OvDynamicMenu *menu = OvMenuManager::instance()->createMediaItemMenu(
        {}, [this](int id) { return menuVisibled(id); }, [this](int id) { menuExec(id); },
        [this](int id) { return menuChecked(id); });
    if (!menu)
        return;
    menu->execAt(event->globalPos());
    delete menu;
}

void OvMediaDisplayWidget::openFileLocation()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    if (!(revealFile ? revealFile(item->path()) : OvFileManagerReveal::reveal(item->path())))
        OvTipDlg::warning(this, tr("访问文件位置"), tr("无法打开文件位置: %1").arg(item->path()));
}

void OvMediaDisplayWidget::deleteSelection()
{
    QList<OvMediaNode *> nodes;
    for (OvMediaDisplayWidget *widget : m_container->selectedNodes())
        if (widget->node())
            nodes.append(widget->node());
    if (dynamic_cast<OvPrePlanMediaItem *>(m_node.data())) {
        deletePrePlans(nodes);
        return;
    }
    emit willDelete();
    QList<OvMediaNodeActions::Kept> kept;
    removeTouchingTheGroup(nodes, &kept);
    if (!kept.isEmpty() && !OvConfiger::instance()->getConfigBool(QStringLiteral("RT_AutoTesting")))
        OvTipDlg::warning(this, tr("删除素材"), OvMediaNodeActions::keptItemsText(kept));
}

void OvMediaDisplayWidget::removeTouchingTheGroup(const QList<OvMediaNode *> &nodes,
                                                  QList<OvMediaNodeActions::Kept> *kept)
{
    OvMediaGroup *group = m_container->group();
    if (group)
        group->touch();
    for (OvMediaNode *node : nodes)
        OvMediaNodeActions::removeMediaNode(node, kept);
    // The group tells its views once, after the posted removals have run.
    const QString groupId = group ? group->safeId() : QString();
    InvokerHelper::postAction(InvokerHelper::instance(), [groupId] {
        if (auto *stillThere = OvSafeObject::castGet<OvMediaGroup>(groupId))
            stillThere->releaseTouch();
    });
}

void OvMediaDisplayWidget::deletePrePlans(const QList<OvMediaNode *> &nodes)
{
    const bool reserved = activeGroupIsReserved();
    const QString title = reserved ? tr("删除主KV") : tr("删除预案");
    const QString text = reserved ? tr("是否删除主KV?") : tr("是否删除预案?");
    if (OvTipDlg::warning(nullptr, title, text, OvFrameDialog::Yes | OvFrameDialog::No, OvFrameDialog::Yes)
        != OvFrameDialog::Yes)
        return;
    emit willDelete();
    QList<OvMediaNodeActions::Kept> kept;
    removeTouchingTheGroup(nodes, &kept);
    if (!kept.isEmpty() && !OvConfiger::instance()->getConfigBool(QStringLiteral("RT_AutoTesting")))
        OvTipDlg::warning(this, tr("删除素材"), OvMediaNodeActions::keptItemsText(kept));
}
