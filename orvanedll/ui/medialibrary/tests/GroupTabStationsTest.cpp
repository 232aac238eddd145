// A group tab renamed with the keyboard on the master, a station process on
// 127.0.0.1 on its own station core, renames the same library on a second
// station process that the master relates with: the rename travels as the
// rename command, never as a change of the model.
#include "network/tests/OvLockStepCoreStation.h"

#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace GroupTabStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

// The library every station loads under the same GUID.
const QString groupId = QStringLiteral("{7A1C2D3E-4F50-4617-8A9B-0C1D2E3F4A5B}");
const QString stationCase = QStringLiteral("GroupTabStations.DISABLED_StationProcess");
constexpr int masterRole = 2;
// Content commands reach backup stations.
constexpr int backupRole = 4;

void runLine(OvGroupNaviWidget &bar, const QString &line)
{
    if (line.startsWith(QLatin1String("rename "))) {
        OvGroupNaviItem *tab = bar.tabs().value(0);
        if (!tab)
            return say(QStringLiteral("no tab"));
        QTest::mouseDClick(tab, Qt::LeftButton);
        tab->editor()->selectAll();
        // What an input method types (QTest types ASCII only).
        tab->editor()->insert(line.mid(7));
        QTest::keyClick(tab->editor(), Qt::Key_Return);
        say(QStringLiteral("renamed tab %1").arg(tab->name()));
    } else if (line == QLatin1String("name")) {
        auto *group = OvSafeObject::castGet<OvMediaGroup>(groupId);
        say(QStringLiteral("name %1").arg(group ? group->name() : QStringLiteral("none")));
    }
}

int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    InvokerHelper::initOnLoad();
    OvMediaLibraryManager library;
    OvMediaGroup *group = library.createGroup(groupId, QStringLiteral("mine"), 32, nullptr, -1, false, true);
    OvGroupNaviWidget bar;
    bar.addTab(group);
    bar.resize(160, 374);
    bar.show();
    NetworkTest::CoreEnvironmentStation station(false);
    return station.runLines([&bar](const QString &line) { runLine(bar, line); });
}

} // namespace GroupTabStationsTest

TEST(GroupTabStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(GroupTabStationsTest::runStation(), 0);
}

TEST(GroupTabStations, ATabRenamedWithTheKeyboardRenamesTheLibraryOnTheOtherStation)
{
    using namespace GroupTabStationsTest;
    QTemporaryDir homes;
    const QByteArray secret("group-tab-stations");
    // The master relates with the other station, a backup, on its own; each
    // runs on its own core.
    NetworkTest::CoreGroupEnvironment group = NetworkTest::coreGroupEnvironment(QStringList{QStringLiteral("slave")});
    group.master.insert(QStringLiteral("OV_STATION_SLAVES"), QStringLiteral("%1:slave").arg(backupRole));
    StationProcess master(stationCase, homes.filePath("master"), "master", masterRole, secret, 0, group.master);
    const quint16 masterPort = master.port();
    ASSERT_NE(masterPort, 0) << master.said().toStdString();
    StationProcess slave(stationCase, homes.filePath("slave"), "slave", backupRole, secret, masterPort,
                         group.slaves.front());
    ASSERT_TRUE(slave.waitFor("joined")) << slave.said().toStdString();
    master.send("peers");
    ASSERT_TRUE(master.waitFor("peers 1")) << master.said().toStdString();

    master.send(QStringLiteral("rename 新名"));
    ASSERT_TRUE(master.waitFor(QStringLiteral("renamed tab "))) << master.said().toStdString();
    EXPECT_EQ(master.valueAfter(QStringLiteral("renamed tab")), QStringLiteral("新名"));
    // The rename command (204) went to the peers once.
    ASSERT_TRUE(master.waitFor(QStringLiteral("sent 204 "))) << master.said().toStdString();
    EXPECT_EQ(master.count(QStringLiteral("sent 204 ")), 1);
    master.send("name");
    EXPECT_EQ(master.valueAfter(QStringLiteral("name")), QStringLiteral("新名"));
    // Asked until the rename has run there.
    const QString seen = slave.askUntil(QStringLiteral("name"), QStringLiteral("新名"));
    EXPECT_EQ(seen, QStringLiteral("新名")) << slave.said().toStdString();
}
