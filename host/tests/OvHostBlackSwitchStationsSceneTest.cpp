// Two test hosts on 127.0.0.1 as a master and its slave of one group (one
// station secret), each with its own settings and discovery port: the
// master switches its black output several times in a row, as the window's
// Ctrl+B does, each switch waiting for the one before to end; the slave
// reads each state back in turn, and both keep their relation throughout.
// Both run lock-step, so each switch meets at its points on both.
#include "HostStationScene.h"

#include <gtest/gtest.h>

TEST(HostBlackSwitchStationsScene, EachOfTheMastersSwitchesInARowReachesTheSlave)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("BlackMaster"), QStringLiteral("black-master"), 2};
    StationScene::Station slave{QStringLiteral("BlackSlave"), QStringLiteral("black-slave"), 8};
    StationScene::giveFreePorts({&master, &slave});
    // Each switch meets at its points on both stations.
    for (StationScene::Station *station : {&master, &slave})
        station->extraSettings << QStringLiteral("FrameSynchro=true");
    const QStringList states{"1", "0", "1", "0"};
    master.commands = QStringList{"autobuild=8", "store=8:" + slave.key(), "related=8:1:60000"};
    slave.commands = QStringList{"key"};
    for (const QString &state : states) {
        // The slave's fade may end a moment after the master's.
        master.commands << "black=" + state << "wait=1000";
        slave.commands << "blackseen=" + state + ":60000";
    }
    master.commands << "related=8:1:1";
    // The slave stays until the master has read its relation back.
    slave.commands << "independent" << "wait=4000";
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&master, &slave}, &why)) << qPrintable(why);
    const auto failed = [&] {
        return (QStringLiteral("master:\n") + master.out.right(4000) + QStringLiteral("\nslave:\n") + slave.out.right(4000)
                + QStringLiteral("\nmaster's errors:\n") + StationScene::errors(master).right(6000)
                + QStringLiteral("\nslave's errors:\n") + StationScene::errors(slave).right(4000))
            .toStdString();
    };

    ASSERT_EQ(StationScene::said(master, "related"), slave.key()) << failed();
    for (int i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        const QString ended = QStringLiteral("black=%1 idle=1 related=1").arg(states.at(i));
        EXPECT_EQ(StationScene::said(master, "black", i), ended) << failed();
        EXPECT_EQ(StationScene::said(slave, "blackseen", i), ended) << failed();
    }
    EXPECT_EQ(StationScene::said(master, "related", 1), slave.key()) << "the relation outlived the switches" << failed();
    EXPECT_EQ(StationScene::said(slave, "independent"), QStringLiteral("false")) << failed();
}
