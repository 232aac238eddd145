// The tray's menu as the user finds it: four entries in order, the product
// as tool tip, programs that are not installed disabled with the reason,
// the first entry starting the main program, the last ending the daemon
// through bus message 1004 at once.
#include "app/OvSystemTray.h"

#include "support/OvBusRecorder.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SystemTrayTests {

QString executable(const QTemporaryDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

TEST(OvSystemTray, TheMenuHoldsFourEntriesInOrderAndMissingProgramsSayWhy)
{
    QTemporaryDir folder;
    QStringList started;
    OvSystemTray::Programs programs;
    programs.mainProgram = executable(folder, QStringLiteral("Orvane"));
    programs.ndiSender = folder.filePath(QStringLiteral("OvNDISender"));
    programs.assistant = executable(folder, QStringLiteral("OvAssistant"));
    programs.start = [&](const QString &path) {
        started << path;
        return true;
    };
    OvSystemTray tray(programs);

    EXPECT_EQ(tray.toolTip(), QStringLiteral("Orvane Y4"));
    EXPECT_EQ(tray.contextMenu(), tray.menu());
    const QList<QAction *> entries = tray.entries();
    QStringList texts;
    for (QAction *entry : entries)
        texts << entry->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("打开主窗口"), QStringLiteral("打开NDI sender"),
                                  QStringLiteral("打开转码助手"), QStringLiteral("退出")}));
    ASSERT_EQ(entries.size(), 4);
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_FALSE(entries[1]->isEnabled());
    EXPECT_TRUE(entries[1]->toolTip().contains(QStringLiteral("not installed"))) << entries[1]->toolTip().toStdString();
    EXPECT_TRUE(entries[2]->isEnabled());

    entries[0]->trigger();
    entries[2]->trigger();
    EXPECT_EQ(started, (QStringList{programs.mainProgram, programs.assistant}));

    OvBusRecorder bus({OvSystemTray::quitMessage});
    entries[3]->trigger();
    // Delivered at once, inside the click.
    EXPECT_EQ(bus.ids, QList<int>{OvSystemTray::quitMessage});
}

TEST(OvSystemTray, ClicksAndTheContextRequestOpenTheMenuAndAMiddleClickDoesNot)
{
    using Reason = QSystemTrayIcon::ActivationReason;
    const struct
    {
        Reason reason;
        bool opens;
    } cases[] = {
        {QSystemTrayIcon::Context, true},
        {QSystemTrayIcon::DoubleClick, true},
        {QSystemTrayIcon::Trigger, true},
        {QSystemTrayIcon::MiddleClick, false},
        {QSystemTrayIcon::Unknown, false},
    };
    for (const auto &one : cases)
        EXPECT_EQ(OvSystemTray::opensMenu(one.reason), one.opens) << int(one.reason);
}

} // namespace SystemTrayTests
