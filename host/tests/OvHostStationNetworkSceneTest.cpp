// Test hosts on 127.0.0.1 as stations of one group (one station secret),
// each with its own settings, discovery port and identifier: a master
// builds its relations with its backup and its slave on its own, its volume
// command runs once on each of them and never comes back, a stranger
// without the secret hears nothing, the window's station entries can be
// used, the relation lists come back after a restart, and a slave with an
// access password is related only after its password is typed into the
// password dialog.
#include "HostStationScene.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(HostStationNetworkScene, AMasterRelatesOnItsOwnAndItsVolumeRunsOnceOnEachPeer)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("StationMaster"), QStringLiteral("master-one"), 2};
    StationScene::Station backup{QStringLiteral("StationBackup"), QStringLiteral("backup-one"), 4};
    StationScene::Station slave{QStringLiteral("StationSlave"), QStringLiteral("slave-one"), 8};
    StationScene::Station stranger{QStringLiteral("StationStranger"), QStringLiteral("stranger"), 8, false};
    StationScene::giveFreePorts({&master, &backup, &slave, &stranger});
    master.commands = QStringList{"key", "autobuild=12", "store=4:" + backup.key(), "store=8:" + slave.key(),
                       "related=12:2:60000", "independent", "volume=37", "volumeseen=37:1000", "entries", "alone=12:120000"};
    // The master stays until its peers have said whether it controls them
    // and left.
    for (StationScene::Station *peer : {&backup, &slave})
        peer->commands = QStringList{"key", "volumeseen=37:90000", "independent"};
    stranger.commands = QStringList{"key", "volumeseen=37:60000"};
    QString why;
    // A station runs its master's commands only with a project open: the
    // peers answer their first line once theirs is, and the master starts
    // after that.
    const std::vector<StationScene::Station *> stations{&master, &backup, &slave, &stranger};
    for (StationScene::Station *station : stations)
        ASSERT_TRUE(StationScene::store(*station, stations, &why)) << qPrintable(why);
    for (StationScene::Station *peer : {&backup, &slave, &stranger})
        StationScene::start(display, *peer);
    for (StationScene::Station *peer : {&backup, &slave})
        EXPECT_TRUE(StationScene::waitUntilSaid(*peer, QStringLiteral("STATION key ")))
            << qPrintable(peer->out) << qPrintable(StationScene::errors(*peer));
    StationScene::start(display, master);
    for (StationScene::Station *station : stations)
        StationScene::finish(*station);

    EXPECT_EQ(StationScene::said(master, "key"), QStringLiteral("key=%1 role=2 core=1").arg(master.key()))
        << qPrintable(master.out);
    const QStringList related = StationScene::said(master, "related").split(QLatin1Char(','));
    EXPECT_TRUE(related.contains(backup.key()) && related.contains(slave.key())) << qPrintable(master.out);
    EXPECT_EQ(StationScene::said(master, "independent"), QStringLiteral("true"));
    EXPECT_EQ(StationScene::said(master, "entries"),
              QStringLiteral("1029=1 1030=1 2309=1 2310=1 2374=1 2375=1 2376=1"))
        << "the window's station entries work once the station network runs";
    // Ran here once: nothing came back from the peers.
    EXPECT_EQ(StationScene::said(master, "volumeseen"), QStringLiteral("volume=37 runs=1")) << qPrintable(master.out);
    for (const StationScene::Station *peer : {&backup, &slave}) {
        EXPECT_EQ(StationScene::said(*peer, "volumeseen"), QStringLiteral("volume=37 runs=1"))
            << qPrintable(peer->out) << qPrintable(StationScene::errors(*peer));
        EXPECT_EQ(StationScene::said(*peer, "independent"), QStringLiteral("false")) << qPrintable(peer->out);
    }
    EXPECT_FALSE(StationScene::said(stranger, "volumeseen").startsWith(QStringLiteral("volume=37")))
        << qPrintable(stranger.out);

    // A restart reads the lists and the node table back from the settings.
    master.commands = QStringList{"lists=8", "lists=4"};
    master.out.clear();
    ASSERT_TRUE(StationScene::store(master, {&master, &backup, &slave, &stranger}, &why)) << qPrintable(why);
    StationScene::start(display, master);
    StationScene::finish(master);
    EXPECT_EQ(StationScene::said(master, "lists", 0),
              QStringLiteral("list=%1 nodes=%2,%3").arg(slave.key(), backup.key(), slave.key()))
        << qPrintable(master.out);
    EXPECT_TRUE(StationScene::said(master, "lists", 1).startsWith(QStringLiteral("list=") + backup.key()));
}

TEST(HostStationNetworkScene, AnAccessPasswordLetsTheMasterRelateOnlyAfterItIsTyped)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("LockMaster"), QStringLiteral("lock-master"), 2};
    StationScene::Station slave{QStringLiteral("LockSlave"), QStringLiteral("lock-slave"), 8};
    StationScene::giveFreePorts({&master, &slave});
    slave.extraSettings = QStringList{QStringLiteral("OrvanePassword=open the gate")};
    master.commands = QStringList{"autobuild=8", "store=8:" + slave.key(), "related=8:1:15000",
                       "password=" + slave.key() + ":wrong gate", "related=8:1:8000",
                       "password=" + slave.key() + ":open the gate", "related=8:1:30000"};
    slave.commands = QStringList{"wait=70000"};
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&master, &slave}, &why)) << qPrintable(why);

    EXPECT_EQ(StationScene::said(master, "related", 0), QString()) << qPrintable(master.out);
    EXPECT_EQ(StationScene::said(master, "related", 1), QString()) << qPrintable(master.out);
    EXPECT_EQ(StationScene::said(master, "related", 2), slave.key()) << qPrintable(master.out);
    // The password never reaches the master's output or log.
    EXPECT_FALSE(master.out.contains(QStringLiteral("open the gate")));
}
