// Two test hosts on 127.0.0.1, each a station of its own (the backup does
// not see the master's folder, as on another machine): a remote client
// signed in on the master asks for UpdateStateChanged, the master syncs its
// project to the backup it is related with over the station network, the
// client is told the update starts and ends, and the clip the backup stored
// agrees with the master's by md5sum.
#include "../HostStationScene.h"
#include "RemoteClientScene.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace RemoteSyncScene {

const QString kPython = QStringLiteral("/usr/bin/python3");

QString md5sum(const QString &path)
{
    QProcess md5;
    md5.start(QStringLiteral("md5sum"), {path});
    md5.waitForFinished(60000);
    return QString::fromUtf8(md5.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// The output a running station printed so far, kept in `seen`, until a
// line "<prefix> <command> " is among it.
bool waitForLine(StationScene::Station &station, QString &seen, const QString &head, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!seen.contains(head) && clock.elapsed() < ms && station.process->state() != QProcess::NotRunning) {
        station.process->waitForReadyRead(300);
        seen += QString::fromUtf8(station.process->readAllStandardOutput());
    }
    return seen.contains(head);
}

} // namespace RemoteSyncScene

TEST(HostRemoteSync, AClientsUpdateSyncsTheProjectAndItsClipToTheBackup)
{
    if (!QFileInfo::exists(RemoteSyncScene::kPython))
        GTEST_SKIP() << "no /usr/bin/python3";
    if (!StationScene::canHideFolders())
        GTEST_SKIP() << "no mount namespace for a station of its own";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("SyncMaster"), QStringLiteral("sync-master"), 2};
    StationScene::Station backup{QStringLiteral("SyncBackup"), QStringLiteral("sync-backup"), 4};
    StationScene::giveFreePorts({&master, &backup});
    const QString clip = master.home->filePath(QStringLiteral("media/bars.mp4"));
    QDir().mkpath(QFileInfo(clip).path());
    ASSERT_TRUE(HostSceneRun::makeNumberedClip(clip, 4));
    // The master picks its remote-control port and logs it (see listeningPort).
    master.extraSettings = QStringList{QStringLiteral("CouldControlEnable=true"), QStringLiteral("RemoteControlPort=0")};
    // The clip in the project's media library, then the relation, then time
    // for the client.
    master.more = QStringList{"--editor", "library=" + clip, "--station", "key",
                              "--station", "autobuild=4", "--station", "store=4:" + backup.key(),
                              "--station", "related=4:1:90000", "--station", "wait=200000"};
    const QString backupCache = backup.home->filePath(QStringLiteral("cache"));
    backup.extraSettings = QStringList{QStringLiteral("CachePath=%1").arg(backupCache)};
    backup.hiddenFolder = master.home->path();
    backup.commands = QStringList{"key"};
    backup.transfers = QStringList{"received=120000"};
    master.quitAfterMs = backup.quitAfterMs = 280000;
    // The folder each project file is saved in, as the new-project dialog
    // picks one: the backup saves its own before it takes the master's.
    for (StationScene::Station *station : {&master, &backup})
        QDir().mkpath(station->home->filePath(QStringLiteral("project")));
    QString why;
    for (StationScene::Station *station : {&master, &backup})
        ASSERT_TRUE(StationScene::store(*station, {&master, &backup}, &why)) << qPrintable(why);
    ASSERT_TRUE(RemoteClientScene::storeAccount(*master.home, master.product, QStringLiteral("operator"),
                                                QStringLiteral("s3cret")));
    for (StationScene::Station *station : {&master, &backup})
        StationScene::start(display, *station);

    QString masterSeen;
    const bool related = RemoteSyncScene::waitForLine(master, masterSeen, QStringLiteral("STATION related "), 200000);
    const quint16 port =
        related ? RemoteClientScene::listeningPortLogged(*master.process, StationScene::errorsFile(master), 180000) : 0;
    QMap<QString, QString> client;
    QString clientOut;
    if (port != 0) {
        QProcess clients;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("REMOTE_HOLD_SECONDS"), QStringLiteral("150"));
        clients.setProcessEnvironment(env);
        clients.setProcessChannelMode(QProcess::MergedChannels);
        clients.start(RemoteSyncScene::kPython,
                      {OvTest::sourceDir() + QStringLiteral("/host/tests/remote/remote_clients.py"), QString::number(port),
                       QStringLiteral("sync"), QStringLiteral("operator"), QStringLiteral("s3cret")});
        clients.waitForFinished(180000);
        clientOut = QString::fromUtf8(clients.readAll());
        client = RemoteClientScene::results(clientOut);
    }
    StationScene::finish(backup);
    RemoteClientScene::stopHost(*master.process);
    master.out = masterSeen + QString::fromUtf8(master.process->readAllStandardOutput());
    ASSERT_TRUE(related) << qPrintable(master.out) << qPrintable(StationScene::errors(master));
    ASSERT_NE(port, 0) << "the master did not say it listens for remote clients\n" << qPrintable(master.out)
                       << qPrintable(StationScene::errors(master).right(6000));
    EXPECT_EQ(StationScene::said(master, "related"), backup.key());

    EXPECT_EQ(client.value(QStringLiteral("sync.signin")), QStringLiteral("1")) << qPrintable(clientOut);
    EXPECT_EQ(client.value(QStringLiteral("sync.code")), QStringLiteral("1")) << qPrintable(clientOut);
    EXPECT_EQ(client.value(QStringLiteral("sync.updating")), QStringLiteral("True|False")) << qPrintable(clientOut);

    // The backup took the clip from the master, into its own cache, and
    // what it stored is the master's clip byte for byte.
    const QString received = HostSceneRun::answer(backup.out, QStringLiteral("TRANSFER"), QStringLiteral("received"));
    ASSERT_TRUE(received.startsWith(QStringLiteral("path=") + backupCache))
        << qPrintable(received) << qPrintable(backup.out) << qPrintable(StationScene::errors(backup))
        << qPrintable(master.out) << qPrintable(StationScene::errors(master)) << qPrintable(clientOut);
    EXPECT_TRUE(received.endsWith(QStringLiteral(" complete=1 code=0 jobs=1"))) << qPrintable(received);
    const QString stored = received.section(QLatin1Char(' '), 0, 0).mid(5);
    ASSERT_TRUE(QFileInfo(stored).isFile()) << qPrintable(stored);
    // Named in the cache by its content, with its kind's suffix.
    EXPECT_EQ(QFileInfo(stored).suffix(), QStringLiteral("mp4")) << qPrintable(stored);
    const QString sent = RemoteSyncScene::md5sum(clip);
    EXPECT_EQ(sent.size(), 32);
    EXPECT_EQ(RemoteSyncScene::md5sum(stored), sent);
}
