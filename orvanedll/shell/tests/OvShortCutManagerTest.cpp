#include "shell/OvShortCutManager.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Context = OvShortCutManager::Context;

Context openProject()
{
    Context context;
    context.projectPresent = true;
    return context;
}

struct ShortCutManagerTest : ::testing::Test
{
    ShortCutManagerTest()
    {
        manager.setContextSource([this] { return context; });
        manager.setReceiver(&window);
    }

    Context context = openProject();
    QWidget window;
    OvShortCutManager manager;
};

} // namespace

TEST(ShortCutRules, AllowListsTable)
{
    Context display = openProject();
    display.displayStation = true;
    Context backup = openProject();
    backup.backupStation = true;
    Context locked = openProject();
    locked.locked = true;
    Context lockedPaging = locked;
    lockedPaging.officeTurning = true;
    const Context noProject;
    Context paging = openProject();
    paging.officeTurning = true;

    struct Case { const char *name; Context context; bool allowed; };
    const Case cases[] = {
        {"Alt+9", display, true},
        {"Ctrl+Shift+Alt+T", display, true},
        {"Ctrl+N", display, false},
        {"{item-id}", display, false},
        {"Ctrl+Shift+Alt+L", backup, true},
        {"Alt+9", backup, false},
        {"Ctrl+N", locked, false},
        {"PageDown", locked, true},
        {"Up", locked, false},          // arrows need office paging
        {"Up", lockedPaging, true},
        {"Ctrl+N", noProject, true},
        {"{preplan-key}", noProject, false},
        {"Space", noProject, false},
        {"Space", openProject(), true},
        {"Left", openProject(), false},
        {"Left", paging, true},
        {"{preplan-key}", openProject(), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvShortCutManager::isAllowed(QString::fromUtf8(c.name), c.context), c.allowed) << c.name;
}

TEST_F(ShortCutManagerTest, GlobalHandlerNeedsAReceiver)
{
    OvShortCutManager bare;
    EXPECT_EQ(bare.handler(), nullptr);
    EXPECT_FALSE(bare.addShortcut(QStringLiteral("Ctrl+N"), QKeySequence(QStringLiteral("Ctrl+N")), [] {}));
    EXPECT_NE(manager.handler(), nullptr);
    EXPECT_EQ(manager.handler(), manager.handler());
}

TEST_F(ShortCutManagerTest, SameNameTwiceKeepsTheFirstFunction)
{
    int first = 0;
    int second = 0;
    EXPECT_TRUE(manager.addShortcut(QStringLiteral("Ctrl+N"), QKeySequence(QStringLiteral("Ctrl+N")), [&] { ++first; }));
    EXPECT_FALSE(manager.addShortcut(QStringLiteral("Ctrl+N"), QKeySequence(QStringLiteral("Ctrl+M")), [&] { ++second; }));
    EXPECT_TRUE(manager.activate(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(ShortCutManagerTest, RefreshEnablesExactlyTheAllowedEntries)
{
    manager.addShortcut(QStringLiteral("Ctrl+N"), QKeySequence(QStringLiteral("Ctrl+N")), [] {});
    manager.addShortcut(QStringLiteral("PageDown"), QKeySequence(QStringLiteral("PgDown")), [] {});
    manager.addShortcut(QStringLiteral("Up"), QKeySequence(QStringLiteral("Up")), [] {});
    context.locked = true;
    // Until the next refresh a new shortcut stays enabled.
    EXPECT_TRUE(manager.handler()->find(QStringLiteral("Ctrl+N"))->shortcut->isEnabled());
    manager.refreshEnabled();
    EXPECT_FALSE(manager.handler()->find(QStringLiteral("Ctrl+N"))->shortcut->isEnabled());
    EXPECT_TRUE(manager.handler()->find(QStringLiteral("PageDown"))->shortcut->isEnabled());
    EXPECT_FALSE(manager.handler()->find(QStringLiteral("Up"))->shortcut->isEnabled());
    context.officeTurning = true;
    manager.refreshEnabled();
    EXPECT_TRUE(manager.handler()->find(QStringLiteral("Up"))->shortcut->isEnabled());
}

TEST_F(ShortCutManagerTest, ActivationByNameFollowsTheRulesUnlessInternal)
{
    int runs = 0;
    manager.addShortcut(QStringLiteral("Ctrl+N"), QKeySequence(QStringLiteral("Ctrl+N")), [&] { ++runs; });
    context.displayStation = true;
    EXPECT_FALSE(manager.activate(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(manager.activate(QStringLiteral("Ctrl+N"), OvShortCutManager::Activation::Internal));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(manager.activate(QStringLiteral("missing"), OvShortCutManager::Activation::Internal));
}

TEST_F(ShortCutManagerTest, KeyRegistrationIsKnownOnlyForTheGlobalHandler)
{
    QWidget panel;
    OvShortCutHandler *local = manager.handlerFor(&panel);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->addShortcut(QStringLiteral("F2"), QKeySequence(QStringLiteral("F2")), [] {}));
    manager.addShortcut(QStringLiteral("Ctrl+S"), QKeySequence(QStringLiteral("Ctrl+S")), [] {});
    EXPECT_TRUE(manager.isKeyRegistered(QKeySequence(QStringLiteral("Ctrl+S"))));
    EXPECT_FALSE(manager.isKeyRegistered(QKeySequence(QStringLiteral("F2"))));
    EXPECT_EQ(manager.handlerFor(nullptr), nullptr);
}

TEST_F(ShortCutManagerTest, DestroyedReceiverDropsOnlyItsOwnHandler)
{
    int global = 0;
    manager.addShortcut(QStringLiteral("Ctrl+S"), QKeySequence(QStringLiteral("Ctrl+S")), [&] { ++global; });
    auto *panel = new QWidget;
    OvShortCutHandler *local = manager.handlerFor(panel);
    local->addShortcut(QStringLiteral("F2"), QKeySequence(QStringLiteral("F2")), [] {});
    EXPECT_EQ(manager.handlers().size(), 2);
    delete panel;
    EXPECT_EQ(manager.handlers().size(), 1);
    EXPECT_EQ(local->receiver(), nullptr);
    EXPECT_FALSE(local->addShortcut(QStringLiteral("F3"), QKeySequence(QStringLiteral("F3"))));
    EXPECT_FALSE(manager.activate(QStringLiteral("F2")));
    EXPECT_TRUE(manager.activate(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(global, 1);
}

TEST_F(ShortCutManagerTest, HandlerEnableListsAndRemoval)
{
    OvShortCutHandler *global = manager.handler();
    for (const char *name : {"A", "B", "C"})
        global->addShortcut(QString::fromLatin1(name), QKeySequence(QString::fromLatin1(name)));
    global->setShortcutsEnabled({QStringLiteral("A")}, false, true);
    EXPECT_TRUE(global->find(QStringLiteral("A"))->shortcut->isEnabled());
    EXPECT_FALSE(global->find(QStringLiteral("B"))->shortcut->isEnabled());
    global->setShortcutEnabled(QStringLiteral("B"), true);
    global->setShortcutEnabled(QStringLiteral("nobody"), false);
    EXPECT_TRUE(global->find(QStringLiteral("B"))->shortcut->isEnabled());
    QPointer<QShortcut> c = global->find(QStringLiteral("C"))->shortcut;
    EXPECT_TRUE(global->removeShortcut(QStringLiteral("C")));
    EXPECT_TRUE(c.isNull());
    EXPECT_FALSE(global->removeShortcut(QStringLiteral("C")));
}

TEST_F(ShortCutManagerTest, EveryRefusalHasAReason)
{
    Context display, backup, locked, noProject;
    display.displayStation = true;
    backup = openProject();
    backup.backupStation = true;
    locked = openProject();
    locked.locked = true;
    const Context contexts[] = {display, backup, locked, noProject, openProject()};
    for (const Context &c : contexts)
        for (const char *name : {"Ctrl+S", "Ctrl+L", "Alt+9", "Left", "Space", "Ctrl+Shift+Alt+T"}) {
            const QString reason = OvShortCutManager::ruleRefusal(QString::fromLatin1(name), c);
            EXPECT_EQ(reason.isEmpty(), OvShortCutManager::isAllowed(QString::fromLatin1(name), c)) << name;
        }
    // A missing part comes before the rules and is what is said.
    manager.setAvailability([](const QString &name) {
        return name == QLatin1String("Ctrl+K") ? QStringLiteral("needs the settings") : QString();
    });
    EXPECT_EQ(manager.refusal(QStringLiteral("Ctrl+K")), QStringLiteral("needs the settings"));
    EXPECT_TRUE(manager.refusal(QStringLiteral("Ctrl+S")).isEmpty());
}

TEST_F(ShortCutManagerTest, ARefusedKeyOrActivationSaysWhy)
{
    int ran = 0;
    manager.addShortcut(QStringLiteral("Ctrl+S"), QKeySequence(QStringLiteral("Ctrl+S")), [&] { ++ran; });
    manager.addShortcut(QStringLiteral("Ctrl+K"), QKeySequence(QStringLiteral("Ctrl+K")), [&] { ++ran; });
    manager.setAvailability([](const QString &name) {
        return name == QLatin1String("Ctrl+K") ? QStringLiteral("needs the settings") : QString();
    });
    manager.refreshEnabled();
    QSignalSpy refused(&manager, &OvShortCutManager::refused);
    EXPECT_FALSE(manager.activate(QStringLiteral("Ctrl+K")));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral("Ctrl+K"));
    EXPECT_EQ(refused.at(0).at(1).toString(), QStringLiteral("needs the settings"));
    // A key no enabled shortcut took is explained when an entry holds it.
    EXPECT_TRUE(manager.explainKey(QKeySequence(QStringLiteral("Ctrl+K"))));
    EXPECT_EQ(refused.count(), 2);
    // An acting shortcut and an unknown key are not explained.
    EXPECT_FALSE(manager.explainKey(QKeySequence(QStringLiteral("Ctrl+S"))));
    EXPECT_FALSE(manager.explainKey(QKeySequence(QStringLiteral("Ctrl+J"))));
    EXPECT_EQ(refused.count(), 2);
    EXPECT_EQ(ran, 0);
}
