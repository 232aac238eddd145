// The remote log browser over listings as the daemons send them: sizes in
// whole kilobytes (64-bit sizes too), entering and leaving folders, a
// refresh that keeps the folder or falls back to the deepest one left,
// answers for another machine left alone, and the requests it hands to the
// daemon (a listing; a file only while the daemons can move files).
#include "remote/panels/OvLogInfomation.h"
#include "OvRemotePanelFakes.h"

#include "msgbus/OvMsgEngine.h"
#include "remote/daemonlink/OvRemoteLogInfo.h"
#include "support/OvWaitUntil.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace LogBrowserTests {

using OvRemotePanelTest::DaemonCommands;
const QString machine = QStringLiteral("10.0.0.6:Orvane");

OvDataPack folder(const QString &name)
{
    OvDataPack dir;
    dir.setName(QStringLiteral("dir"));
    dir.setValue(QStringLiteral("dirName"), name);
    dir.setValue(QStringLiteral("lastModify"), QStringLiteral("2027-01-01 10:00:00"));
    return dir;
}

OvDataPack file(const QString &name, qint64 size)
{
    OvDataPack entry;
    entry.setName(QStringLiteral("file"));
    entry.setValue(QStringLiteral("fileName"), name);
    entry.setValue(QStringLiteral("filePath"), QStringLiteral("/logs/") + name);
    entry.setValue(QStringLiteral("lastModify"), QStringLiteral("2027-01-01 11:00:00"));
    entry.setValue(QStringLiteral("fileSize"), size);
    return entry;
}

// root: a.log (0 B), b.log (1024 B), day/ (inner/ (deep.log), c.log)
OvDataPack listingPack(const QString &from, bool withInner = true)
{
    OvDataPack root = folder(QStringLiteral("Log"));
    root.appendChild(file(QStringLiteral("a.log"), 0));
    root.appendChild(file(QStringLiteral("b.log"), 1024));
    OvDataPack day = folder(QStringLiteral("day"));
    if (withInner) {
        OvDataPack inner = folder(QStringLiteral("inner"));
        inner.appendChild(file(QStringLiteral("deep.log"), 5000000000LL));
        day.appendChild(inner);
    }
    day.appendChild(file(QStringLiteral("c.log"), 1));
    root.appendChild(day);
    OvDaemonLib::OvRemoteLogInfo info;
    info.connectName = from;
    info.listing = root;
    OvDataPack pack;
    info.toPack(pack);
    return pack;
}

QStringList names(const OvLogInfomation &browser)
{
    QStringList list;
    for (int row = 0; row < browser.table()->rowCount(); ++row)
        list << browser.table()->item(row, 0)->text();
    return list;
}

int rowNamed(const OvLogInfomation &browser, const QString &name)
{
    return names(browser).indexOf(name);
}

TEST(OvLogInfomation, SizesAreWholeKilobytesAbove)
{
    EXPECT_EQ(OvLogInfomation::sizeText(0), QStringLiteral("1KB"));
    EXPECT_EQ(OvLogInfomation::sizeText(1023), QStringLiteral("1KB"));
    EXPECT_EQ(OvLogInfomation::sizeText(1024), QStringLiteral("2KB"));
    EXPECT_EQ(OvLogInfomation::sizeText(5000000000LL), QStringLiteral("4882813KB"));
}

TEST(OvLogInfomation, ShowsTheListingAndMovesThroughIt)
{
    OvLogInfomation browser(machine);
    browser.takeListing(listingPack(machine));
    EXPECT_EQ(names(browser), (QStringList{"a.log", "b.log", "day"}));
    EXPECT_EQ(browser.pathLabel()->text(), QStringLiteral("\\Log"));
    EXPECT_EQ(browser.table()->item(0, 3)->text(), QStringLiteral("1KB"));
    EXPECT_EQ(browser.table()->item(1, 3)->text(), QStringLiteral("2KB"));
    EXPECT_EQ(browser.table()->item(2, 2)->text(), QStringLiteral("文件夹"));
    EXPECT_EQ(browser.table()->item(1, 2)->data(Qt::UserRole).toString(), QStringLiteral("/logs/b.log"));

    browser.enterRow(0); // a file: nothing happens
    EXPECT_EQ(names(browser).size(), 3);
    browser.goUp(); // at the root: nothing happens
    EXPECT_EQ(browser.path(), QStringList{"Log"});
    browser.enterRow(rowNamed(browser, "day"));
    browser.enterRow(rowNamed(browser, "inner"));
    EXPECT_EQ(names(browser), QStringList{"deep.log"});
    EXPECT_EQ(browser.pathLabel()->text(), QStringLiteral("\\Log\\day\\inner"));
    EXPECT_EQ(browser.table()->item(0, 3)->text(), QStringLiteral("4882813KB"));
    browser.goUp();
    EXPECT_EQ(names(browser), (QStringList{"inner", "c.log"}));
    EXPECT_EQ(browser.path(), (QStringList{"Log", "day"}));
}

TEST(OvLogInfomation, ARefreshKeepsTheFolderOrItsDeepestParent)
{
    OvLogInfomation browser(machine);
    browser.takeListing(listingPack(machine));
    browser.enterRow(rowNamed(browser, "day"));
    browser.enterRow(rowNamed(browser, "inner"));
    browser.takeListing(listingPack(machine));
    EXPECT_EQ(names(browser), QStringList{"deep.log"});
    EXPECT_EQ(browser.path(), (QStringList{"Log", "day", "inner"}));
    // The inner folder went meanwhile: its parent is shown.
    browser.takeListing(listingPack(machine, false));
    EXPECT_EQ(names(browser), QStringList{"c.log"});
    EXPECT_EQ(browser.pathLabel()->text(), QStringLiteral("\\Log\\day"));
}

TEST(OvLogInfomation, AnswersForAnotherMachineAreLeftAlone)
{
    OvLogInfomation browser(machine);
    OvLogInfomation other(QStringLiteral("10.0.0.7:Orvane"));
    // Through the bus, as the daemon link publishes the answer.
    OvMsgEngine::instance()->sendMessage(OvLogInfomation::listingMessage,
                                         std::make_tuple(OvLogInfomation::listingMessage, listingPack(machine)));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return browser.table()->rowCount() == 3; }, 10000));
    EXPECT_EQ(other.table()->rowCount(), 0);
    EXPECT_TRUE(other.path().isEmpty());
}

TEST(OvLogInfomation, AsksTheDaemonForListingsAndFilesOnlyWhenTheyCanMove)
{
    DaemonCommands daemon;
    OvLogInfomation browser(machine, nullptr, machine);
    browser.refresh();
    ASSERT_EQ(daemon.types(), QList<int>{13007});
    EXPECT_EQ(daemon.sent.at(0).pack.value(QStringLiteral("connectName")).toString(), machine);
    browser.takeListing(listingPack(machine));
    auto *fetch = browser.table()->cellWidget(1, 2)->findChild<QPushButton *>();
    ASSERT_NE(fetch, nullptr);
    // The daemons move the file; this machine's daemon opens it when it is in.
    EXPECT_TRUE(fetch->isEnabled());
    EXPECT_FALSE(browser.fetchRow(rowNamed(browser, "day")));
    EXPECT_TRUE(browser.fetchRow(1));
    ASSERT_EQ(daemon.types(), (QList<int>{13007, 13008}));
    EXPECT_EQ(daemon.sent.at(1).pack.value(QStringLiteral("filePath")).toString(), QStringLiteral("/logs/b.log"));
    daemon.linkUp = false;
    EXPECT_FALSE(browser.fetchRow(1));
}

} // namespace LogBrowserTests
