// The assistant's menu built from joined item texts.
#include "window/OvMenu.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace AssistantMenu {

TEST(OvMenuTest, JoinedTextGivesOneItemAPart)
{
    OvMenu menu(QStringLiteral("a-b--c"), nullptr);
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions().at(2)->text(), QString());
    EXPECT_TRUE(menu.action(QString()));
    QSignalSpy clicked(&menu, &OvMenu::clicked);
    for (QAction *action : menu.actions())
        action->trigger();
    ASSERT_EQ(clicked.size(), 4);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(clicked.at(3).at(0).toString(), QStringLiteral("c"));
}

TEST(OvMenuTest, ShortcutsSeparatorsAndChecks)
{
    OvMenu menu(QStringList{"保存#Ctrl+S", "separator", "seperator", "X#", "日志"}, nullptr);
    ASSERT_EQ(menu.actions().size(), 5);
    EXPECT_TRUE(menu.actions().at(1)->isSeparator() && menu.actions().at(2)->isSeparator());
    QAction *save = menu.action(QStringLiteral("保存"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_FALSE(menu.action(QStringLiteral("保存#Ctrl+S")));
    ASSERT_TRUE(menu.action(QStringLiteral("X")));
    EXPECT_TRUE(menu.action(QStringLiteral("X"))->shortcut().isEmpty());
    menu.setItemsCheckable({"日志", "missing"});
    QSignalSpy toggled(&menu, &OvMenu::toggled);
    menu.setItemsChecked(QStringLiteral("日志-missing"), true);
    EXPECT_TRUE(menu.isItemChecked(QStringLiteral("日志")));
    EXPECT_FALSE(menu.isItemChecked(QStringLiteral("missing")));
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_EQ(toggled.at(0).at(0).toString(), QStringLiteral("日志"));
    menu.setItemsEnabled({"X"}, false);
    EXPECT_FALSE(menu.action(QStringLiteral("X"))->isEnabled());
    menu.clearItems();
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_FALSE(menu.action(QStringLiteral("日志")));
}

TEST(OvMenuTest, SubMenusAreRememberedByTitle)
{
    auto *more = new OvMenu(QStringLiteral("x-y"), nullptr);
    OvMenu menu(QStringLiteral("a-更多-b"), {{QStringLiteral("更多"), more}}, nullptr);
    EXPECT_EQ(menu.subMenu(QStringLiteral("更多")), more);
    EXPECT_EQ(more->title(), QStringLiteral("更多"));
    EXPECT_FALSE(menu.action(QStringLiteral("更多")));
    menu.setItemsEnabled({"更多"}, false);
    EXPECT_FALSE(more->isEnabled());
    delete more;
}

} // namespace AssistantMenu
