#include "menus/OvMenuManager.h"

#include "menus/OvMenuRows.h"
#include "menus/OvMenuServices.h"
#include "ovconfig/OvConfiger.h"
#include "smallwidgets/OvMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

using namespace OvMenuRows;

OvMenuManager::OvMenuManager() : installedServices(std::make_shared<OvMenuServices>()) {}

OvMenuManager::~OvMenuManager() = default;

void OvMenuManager::setServices(std::shared_ptr<OvMenuServices> services)
{
    installedServices = services ? std::move(services) : std::make_shared<OvMenuServices>();
}

OvMenuServices &OvMenuManager::services() const
{
    return *installedServices;
}

OvConfiger *OvMenuManager::configer() const
{
    return settings ? settings : OvConfiger::instance();
}

bool OvMenuManager::event(QEvent *event)
{
    // The program's own event types are not meant for the menu manager.
    if (event->type() > 1000)
        return true;
    return QObject::event(event);
}

void OvMenuManager::showCaptionMenu(int kind, const OvMenuEntryFunctions &functions, QWidget *button)
{
    OvDynamicMenu *menu = buildCaptionMenu(kind, functions);
    if (!menu)
        return;
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QPoint();
    menu->execAt(at);
    delete menu;
}

void OvMenuManager::toggleTimeLineFollow()
{
    OvConfiger *store = configer();
    if (!store)
        return;
    const bool follow = !store->getConfigBool(QStringLiteral("TimeLineFollow"));
    store->setConfigValue(QStringLiteral("TimeLineFollow"), follow);
    services().setTimeLineFollow(follow);
}

void OvMenuManager::insertTimeLineInstruction(const QString &itemText)
{
    int kind = -1;
    if (itemText == menuText(QT_TR_NOOP("播放")))
        kind = 3;
    else if (itemText == menuText(QT_TR_NOOP("暂停")))
        kind = 1;
    else if (itemText == menuText(QT_TR_NOOP("停止")))
        kind = 2;
    else if (itemText == menuText(QT_TR_NOOP("跳转")))
        kind = 0;
    if (kind < 0 || !services().hasCurrentProgram() || !services().currentProgramHasLayer())
        return;
    services().addTimeLineInstruction(kind);
}

void OvMenuManager::addMainKvPair(OvDynamicMenu *menu, int parentId)
{
    if (services().activeGroupIsReservedMainKv()) {
        addRows(menu, {action(parentId, 1422, QT_TR_NOOP("另存为主KV"), "Ctrl+D", "icon_tianjiazijiemu.png"),
                       action(parentId, 1400, QT_TR_NOOP("更新主KV"), "Shift+D", "icon_gengxinjiemu.png")});
    } else {
        addRows(menu, {action(parentId, 1399, QT_TR_NOOP("另存为播放预案"), "Ctrl+D", "icon_tianjiazijiemu.png"),
                       action(parentId, 1400, QT_TR_NOOP("更新播放预案"), "Shift+D", "icon_gengxinjiemu.png")});
    }
}

void OvMenuManager::addMediaAddEntries(OvDynamicMenu *menu, int parentId)
{
    addRows(menu, {
        action(parentId, 1362, QT_TR_NOOP("添加本地媒体"), "Ctrl+I", "icon_tianjiameitiziyuan.png"),
        action(parentId, 1363, QT_TR_NOOP("添加字幕"), "", "icon_tianjiawenben.png"),
        action(parentId, 1376, QT_TR_NOOP("添加Office"), "", "icon_office.png"),
        action(parentId, 1365, QT_TR_NOOP("添加采集设备"), "", "icon_tianjiacaijika.png"),
        action(parentId, 1375, QT_TR_NOOP("添加网络媒体"), "", "icon_tianjiawangluo.png"),
        action(parentId, 1364, QT_TR_NOOP("添加截屏"), "", "icon_tianjiabendipingmu.png"),
        action(parentId, 1395, QT_TR_NOOP("添加播放列表"), "", "icon_playlist.png"),
        action(parentId, 1396, QT_TR_NOOP("添加网站"), "", "icon_browser.png"),
    });
}

void OvMenuManager::addThumbnailEntries(OvDynamicMenu *menu)
{
    addRows(menu, {subMenu(4129, QT_TR_NOOP("缩放级别")), check(4129, 4130, QT_TR_NOOP("大")),
                   check(4129, 4131, QT_TR_NOOP("中")),
                   check(4129, 4132, QT_TR_NOOP("小"))});
}

void OvMenuManager::addNamedPrePlans(OvDynamicMenu *menu, int parentId)
{
    const QStringList entries = services().prePlanEntries();
    for (int i = 0; i < entries.size(); ++i)
        menu->addItem(parentId, 20480 + i, 1, entries[i], QString(), QString(), true);
}
