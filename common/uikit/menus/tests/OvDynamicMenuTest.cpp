#include "OvMenuTestSupport.h"

#include "menus/OvDynamicMenu.h"
#include "menus/OvDynamicMenuStyle.h"
#include "menus/OvMenuCommandTable.h"
#include "menus/OvMenuManager.h"
#include "support/OvLogCapture.h"

#include <QAction>
#include <QApplication>
#include <QLoggingCategory>
#include <QStyleFactory>
#include <QTimer>
#include <gtest/gtest.h>

using MenuTest::BusReceiver;
using MenuTest::iconName;

namespace {
OvDynamicMenu *plainMenu(OvMenuEntryFunctions f = {})
{
    return new OvDynamicMenu(QStringLiteral("Test"), 100, f);
}
}

TEST(OvDynamicMenuTest, MenuWithOnlyItsRootShowsNothing)
{
    std::unique_ptr<OvDynamicMenu> menu(plainMenu());
    EXPECT_FALSE(menu->hasEntriesToShow());
    bool popped = false;
    QTimer::singleShot(0, [&] {
        if (QApplication::activePopupWidget()) {
            popped = true;
            QApplication::activePopupWidget()->close();
        }
    });
    menu->execAt(QPoint(10, 10));  // returns at once
    QApplication::processEvents();
    EXPECT_FALSE(popped);
}

TEST(OvDynamicMenuTest, ExecAtRefreshesAndRunsTheMenuUntilItCloses)
{
    int asked = 0;
    OvMenuEntryFunctions f;
    f.enabled = [&](int id) { ++asked; return id != 101; };
    std::unique_ptr<OvDynamicMenu> menu(plainMenu(f));
    menu->addItem(100, 101, 1, QStringLiteral("a"));
    bool shown = false;
    QTimer::singleShot(50, [&] {
        shown = menu->isVisible();
        menu->close();
    });
    menu->execAt(QPoint(10, 10));
    EXPECT_TRUE(shown);
    EXPECT_GE(asked, 1);
    EXPECT_FALSE(menu->actionOf(101)->isEnabled());
}

TEST(OvDynamicMenuTest, DuplicateIdKeepsTheFirstEntryAndLogs)
{
    QLoggingCategory::setFilterRules(QStringLiteral("Orvane.debug=true"));
    OvTest::LogCapture capture;
    std::unique_ptr<OvDynamicMenu> menu(plainMenu());
    EXPECT_TRUE(menu->addItem(100, 101, 1, QStringLiteral("first")));
    EXPECT_FALSE(menu->addItem(100, 101, 1, QStringLiteral("second")));
    EXPECT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actionOf(101)->text(), QStringLiteral("first"));
    EXPECT_EQ(capture.linesContaining(QStringLiteral("菜单项添加失败:ID重复")).size(), 1);
}

TEST(OvDynamicMenuTest, SubMenusStayOnTopAndActionsUnderActionsAreDropped)
{
    std::unique_ptr<OvDynamicMenu> menu(plainMenu());
    menu->addItem(100, 200, 0, QStringLiteral("sub"));
    menu->addItem(200, 300, 0, QStringLiteral("nested sub"));  // still top level
    menu->addItem(200, 201, 1, QStringLiteral("in sub"));
    EXPECT_TRUE(menu->addItem(201, 202, 1, QStringLiteral("under an action")));  // dropped
    EXPECT_TRUE(menu->addItem(999, 203, 1, QStringLiteral("missing parent")));    // dropped
    EXPECT_EQ(MenuTest::dump(menu.get()), QStringLiteral("200 sub {null}\n"
                                                         "  201 in sub [] {null}\n"
                                                         "300 nested sub {null}"));
    EXPECT_EQ(menu->item(202), nullptr);
    EXPECT_EQ(menu->item(203), nullptr);
    EXPECT_EQ(menu->actionOf(201)->data().toInt(), 201);
}

TEST(OvDynamicMenuTest, EntryHiddenAtBuildNeverAppears)
{
    bool show = false;
    OvMenuEntryFunctions f;
    f.visible = [&](int id) { return id != 102 || show; };
    std::unique_ptr<OvDynamicMenu> menu(plainMenu(f));
    menu->addItem(100, 101, 1, QStringLiteral("a"));
    menu->addItem(100, 102, 1, QStringLiteral("b"));
    show = true;
    menu->refreshItems();
    EXPECT_EQ(menu->item(102), nullptr);
    EXPECT_EQ(menu->actions().size(), 1);
}

TEST(OvDynamicMenuTest, CheckableEntriesShowTheirIconOnlyWhileMarked)
{
    struct Case { bool marked; const char *icon; const char *expected; };
    const Case cases[] = {
        {true, "", "gouxuan"},
        {false, "", "null"},
        {true, ":/menu/Resources/menu/icon_setting.png", "setting"},
        {false, ":/menu/Resources/menu/icon_setting.png", "null"},
    };
    for (const Case &c : cases) {
        OvMenuEntryFunctions f;
        f.marked = [&](int) { return c.marked; };
        std::unique_ptr<OvDynamicMenu> menu(plainMenu(f));
        menu->addItem(100, 101, 1, QStringLiteral("x"), QString(), QString::fromLatin1(c.icon), true);
        menu->addItem(100, 102, 1, QStringLiteral("not checkable"), QString(), QStringLiteral(":/menu/Resources/menu/icon_setting.png"));
        menu->refreshItems();
        EXPECT_EQ(iconName(menu->actionOf(101)->icon()), QString::fromLatin1(c.expected)) << c.icon << c.marked;
        EXPECT_EQ(iconName(menu->actionOf(102)->icon()), QStringLiteral("setting"));
    }
}

TEST(OvDynamicMenuTest, HiddenEntryKeepsItsEnabledStateAndIcon)
{
    bool visible = true;
    QVector<int> enabledAsked, markedAsked;
    OvMenuEntryFunctions f;
    f.visible = [&](int) { return visible; };
    f.enabled = [&](int id) { enabledAsked << id; return false; };
    f.marked = [&](int id) { markedAsked << id; return false; };
    std::unique_ptr<OvDynamicMenu> menu(plainMenu(f));
    menu->addItem(100, 101, 1, QStringLiteral("x"), QString(), QString(), true);
    visible = false;
    menu->refreshItems();
    EXPECT_FALSE(menu->actionOf(101)->isVisible());
    EXPECT_EQ(iconName(menu->actionOf(101)->icon()), QStringLiteral("gouxuan"));
    EXPECT_TRUE(enabledAsked.isEmpty());
    EXPECT_TRUE(markedAsked.isEmpty());
    menu->actionOf(101)->setVisible(true);  // Qt disables hidden actions only while hidden
    EXPECT_TRUE(menu->actionOf(101)->isEnabled());
}

TEST(OvDynamicMenuTest, SubMenuWithNothingToChooseIsDisabled)
{
    // The sub-menu's entries, those that are enabled, and whether the enabled
    // ones are hidden by the time the menu is refreshed.
    struct Case { const char *name; QVector<int> entries; QVector<int> enabled; bool hidden; bool subEnabled; };
    const Case cases[] = {
        {"empty", {}, {}, false, false},
        {"every entry disabled", {301, 302}, {}, false, false},
        {"one entry enabled", {301, 302}, {302}, false, true},
        {"the enabled entry hidden", {301, 302}, {302}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool hide = false;
        OvMenuEntryFunctions f;
        f.enabled = [&](int id) { return id == 200 || c.enabled.contains(id); };
        f.visible = [&](int id) { return !(hide && c.enabled.contains(id)); };
        std::unique_ptr<OvDynamicMenu> menu(plainMenu(f));
        menu->addItem(100, 200, 0, QStringLiteral("sub"));
        for (int id : c.entries)
            menu->addItem(200, id, 1, QStringLiteral("entry"));
        hide = c.hidden;
        menu->refreshItems();
        EXPECT_EQ(menu->actionOf(200)->isEnabled(), c.subEnabled);
    }
}

TEST(OvDynamicMenuTest, DisabledEntriesAndSubMenusCarryTheirReasonAsToolTip)
{
    bool enabled301 = false;
    OvMenuEntryFunctions f;
    f.enabled = [&](int id) { return id == 200 || id == 400 || (id == 301 && enabled301); };
    f.disabledReason = [](int id) { return id == 302 ? QStringLiteral("needs the network") : QStringLiteral("needs a project"); };
    std::unique_ptr<OvDynamicMenu> menu(plainMenu(f));
    EXPECT_TRUE(menu->toolTipsVisible());
    menu->addItem(100, 200, 0, QStringLiteral("sub"));
    menu->addItem(200, 301, 1, QStringLiteral("one"));
    menu->addItem(200, 302, 1, QStringLiteral("two"));
    menu->addItem(200, 303, 1, QStringLiteral("three"));
    menu->addItem(100, 400, 0, QStringLiteral("other"));
    menu->addItem(400, 401, 1, QStringLiteral("four"));
    menu->refreshItems();
    EXPECT_EQ(menu->actionOf(301)->toolTip(), QStringLiteral("needs a project"));
    EXPECT_EQ(menu->actionOf(302)->toolTip(), QStringLiteral("needs the network"));
    // A sub-menu with nothing to choose gives every different reason once.
    EXPECT_FALSE(menu->actionOf(200)->isEnabled());
    EXPECT_EQ(menu->actionOf(200)->toolTip(), QStringLiteral("needs a project\nneeds the network"));
    EXPECT_TRUE(menu->actionOf(200)->menu()->toolTipsVisible());
    // Once enabled, an entry shows no reason (its tool tip falls back to its text).
    enabled301 = true;
    menu->refreshItems();
    EXPECT_TRUE(menu->actionOf(301)->statusTip().isEmpty());
    EXPECT_EQ(menu->actionOf(301)->toolTip(), QStringLiteral("one"));
}

TEST(OvDynamicMenuTest, ChosenIdGoesToTableThenFallbackThenBus)
{
    BusReceiver bus;
    QVector<int> fallbackIds;
    int handlerRuns = 0;
    registerMenuCommand(90001, [&] { ++handlerRuns; });
    OvMenuEntryFunctions withFallback;
    withFallback.fallback = [&](int id) { fallbackIds << id; };
    std::unique_ptr<OvDynamicMenu> menu(plainMenu(withFallback));
    menu->addItem(100, 200, 0, QStringLiteral("sub"));
    menu->addItem(100, 90001, 1, QStringLiteral("registered"));
    menu->addItem(200, 90002, 1, QStringLiteral("in sub, not registered"));
    menu->actionOf(90001)->trigger();
    menu->actionOf(90002)->trigger();
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_EQ(fallbackIds, QVector<int>({90002}));
    EXPECT_TRUE(bus.ids.isEmpty());

    std::unique_ptr<OvDynamicMenu> noFallback(plainMenu());
    noFallback->addItem(100, 90002, 1, QStringLiteral("x"));
    noFallback->addItem(100, 90001, 1, QStringLiteral("y"));
    noFallback->actionOf(90002)->trigger();
    noFallback->actionOf(90001)->trigger();
    EXPECT_EQ(bus.ids, QVector<int>({90002}));  // delivered before trigger() returned
    EXPECT_EQ(handlerRuns, 2);
    EXPECT_TRUE(unregisterMenuCommand(90001));
}

TEST(OvMenuCommandTableTest, FirstRegistrationStaysAndRunSkipsFallbacks)
{
    BusReceiver bus;
    int first = 0, second = 0;
    EXPECT_TRUE(registerMenuCommand(90010, [&] { ++first; }));
    EXPECT_FALSE(registerMenuCommand(90010, [&] { ++second; }));
    runMenuCommand(90010);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(bus.ids.isEmpty());

    // An id only a menu's fallback knows goes to the bus when run by id.
    QVector<int> fallbackIds;
    OvMenuEntryFunctions f;
    f.fallback = [&](int id) { fallbackIds << id; };
    std::unique_ptr<OvDynamicMenu> menu(plainMenu(f));
    menu->addItem(100, 90011, 1, QStringLiteral("x"));
    runMenuCommand(90011);
    EXPECT_TRUE(fallbackIds.isEmpty());
    EXPECT_EQ(bus.ids, QVector<int>({90011}));

    // Taken out, the id goes to the bus again and may be entered anew.
    EXPECT_TRUE(unregisterMenuCommand(90010));
    EXPECT_FALSE(unregisterMenuCommand(90010));
    EXPECT_FALSE(hasMenuCommand(90010));
    runMenuCommand(90010);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(bus.ids, QVector<int>({90011, 90010}));
    EXPECT_TRUE(registerMenuCommand(90010, [&] { ++second; }));
    runMenuCommand(90010);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(unregisterMenuCommand(90010));
}

TEST(OvDynamicMenuTest, IconsAreLaidOutAt18PixelsWhateverTheApplicationStyle)
{
    std::unique_ptr<OvDynamicMenu> menu(plainMenu());
    menu->addItem(100, 200, 0, QStringLiteral("sub"));
    const int appSize = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    EXPECT_NE(appSize, 18);
    EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize), 18);
    EXPECT_EQ(menu->actionOf(200)->menu()->style()->pixelMetric(QStyle::PM_SmallIconSize), 18);
    EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
              QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    menu->menuStyle()->set(24);
    EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize), 24);
}

TEST(OvDynamicMenuTest, ShortcutIsALabelAndAnActionShortcut)
{
    std::unique_ptr<OvDynamicMenu> menu(plainMenu());
    menu->addItem(100, 101, 1, QStringLiteral("x"), QStringLiteral("Ctrl+Shift+]"));
    QAction *action = menu->actionOf(101);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight));
    EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
}

TEST(OvMenuManagerTest, IgnoresTheProgramsOwnEventTypes)
{
    OvMenuManager *manager = OvMenuManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(OvMenuManager::instance(), manager);
    QEvent own(QEvent::Type(1284));
    EXPECT_TRUE(manager->event(&own));
}
