// Files between test hosts on 127.0.0.1, each a station of its own (the
// slave does not see the master's folder, as on another machine): a master
// related with its slave sends a folder of 300 generated files (nested, one
// empty, one large clip) through the station network, its update page shows
// the folder done, and every file the slave stored agrees with the master's
// by md5sum; a host without the station secret sends nothing.
#include "HostStationScene.h"

#include <gtest/gtest.h>

namespace TransferScene {

// "md5  ./relative/path" of every file below the folder, sorted.
QString md5Listing(const QString &folder)
{
    QProcess md5;
    md5.setWorkingDirectory(folder);
    md5.start(QStringLiteral("bash"),
              {QStringLiteral("-c"), QStringLiteral("find . -type f -print0 | sort -z | xargs -0 -r md5sum")});
    md5.waitForFinished(120000);
    return QString::fromUtf8(md5.readAllStandardOutput());
}

} // namespace TransferScene

TEST(HostTransferScene, AFolderOf300FilesReachesTheSlaveByteIdenticalAndAStrangerSendsNothing)
{
    if (const QString why = StationScene::whyNoHiddenFolders(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("SendMaster"), QStringLiteral("send-master"), 2};
    StationScene::Station slave{QStringLiteral("SendSlave"), QStringLiteral("send-slave"), 8};
    StationScene::Station stranger{QStringLiteral("SendStranger"), QStringLiteral("send-stranger"), 2, false};
    StationScene::giveFreePorts({&master, &slave, &stranger});
    const QString folder = master.home->filePath(QStringLiteral("media/show"));
    const QString strangerFolder = stranger.home->filePath(QStringLiteral("media/intruder"));
    const QString slaveCache = slave.home->filePath(QStringLiteral("cache"));
    slave.extraSettings = QStringList{QStringLiteral("CachePath=%1").arg(slaveCache)};
    slave.hiddenFolder = master.home->path();
    master.commands = QStringList{"autobuild=8", "store=8:" + slave.key(), "related=8:1:60000"};
    master.transfers = QStringList{"make=" + folder + ":300:500", "send=" + slave.key() + ":" + folder, "sent=240000"};
    slave.commands = QStringList{"key"};
    slave.transfers = QStringList{"received=240000", "received=20000"};
    stranger.transfers = QStringList{"make=" + strangerFolder + ":3:1", "send=" + slave.key() + ":" + strangerFolder,
                                     "sent=30000"};
    for (StationScene::Station *station : {&master, &slave, &stranger})
        station->quitAfterMs = 300000;
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&master, &slave, &stranger}, &why)) << qPrintable(why);

    EXPECT_TRUE(StationScene::transferSaid(master, "make").startsWith(QStringLiteral("files=300 ")))
        << qPrintable(master.out);
    EXPECT_EQ(StationScene::transferSaid(master, "sent"), QStringLiteral("%1=传输完成 done=1/1").arg(slave.key()))
        << qPrintable(master.out);
    const QString received = StationScene::transferSaid(slave, "received");
    ASSERT_TRUE(received.startsWith(QStringLiteral("path=") + slaveCache)) << qPrintable(slave.out);
    EXPECT_TRUE(received.endsWith(QStringLiteral(" complete=1 code=0 jobs=1"))) << qPrintable(received);
    const QString stored = received.section(QLatin1Char(' '), 0, 0).mid(5);
    const QString sentListing = TransferScene::md5Listing(folder);
    EXPECT_EQ(sentListing.count(QLatin1Char('\n')), 300);
    EXPECT_EQ(TransferScene::md5Listing(stored), sentListing);
    EXPECT_TRUE(QFileInfo(stored + QStringLiteral("/part0/set0/file0.dat")).exists()) << "the empty file";
    EXPECT_EQ(QFileInfo(stored + QStringLiteral("/clip.mov")).size(), qint64(500) << 20);

    // The stranger proved no secret: it has no connection to send on, and
    // the slave took nothing from it.
    EXPECT_EQ(StationScene::transferSaid(stranger, "sent"), QStringLiteral("%1=传输失败 done=0/1").arg(slave.key()))
        << qPrintable(stranger.out);
    EXPECT_EQ(StationScene::transferSaid(slave, "received", 1),
              QStringLiteral("path=%1 complete=1 code=0 jobs=1").arg(stored))
        << "the second wait sees only the master's job";
    // Beside the program's own thumbnails, the cache holds the one folder.
    QStringList cached = QDir(slaveCache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    cached.removeAll(QStringLiteral("Orvane thumbnail"));
    EXPECT_EQ(cached, QStringList{QFileInfo(stored).fileName()});
}
