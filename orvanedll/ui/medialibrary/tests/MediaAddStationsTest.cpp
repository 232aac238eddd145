// Media added by Ctrl+I in the panel of a master station process reach a
// backup station process on 127.0.0.1 as the same items; once the backup
// has died (before the replacement, or while the replacement waits for its
// answer), replacing a clip on the master waits for it without stopping the
// window, warns, and keeps the old file. The window's event loop is watched
// by a probe whose figure leaves out the time the machine kept it waiting
// for a CPU, so the bound holds on a loaded machine too.
#include "../../../commands/tests/OvStationProcess.h"
#include "LoopbackRequestPeers.h"
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvLoopbackRequests.h"
#include "support/OvLoopbackStationNetwork.h"
#include "support/OvLoopStallProbe.h"
#include "support/OvMediaGenerators.h"

#include "msgbus/OvMsgEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace MediaAddStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

const QString mediaGroupId = QStringLiteral("{5E1B7C2A-9D3F-4A60-8B71-2C4D5E6F7A8B}");
const QString stationCase = QStringLiteral("MediaAddStations.DISABLED_StationProcess");
constexpr int masterRole = 2;
constexpr int backupRole = 4;
constexpr int switchIdleRequest = 10006;

// Names the chooser's files in its name field and accepts.
OvDialogAutoAnswer::Answer chooseFiles(const QString &folder, const QStringList &names)
{
    return [folder, names](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return;
        files->setDirectory(folder);
        QStringList quoted;
        for (const QString &name : names)
            quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(quoted.join(QLatin1Char(' ')));
        QMetaObject::invokeMethod(files, "accept");
    };
}

QString itemsText(OvMediaLibraryManager &library)
{
    QStringList items;
    for (OvMediaItemBase *item : library.mediaItemsOfType(0x7))
        items.append(QStringLiteral("%1=%2").arg(QFileInfo(item->path()).fileName(), item->safeId()));
    items.sort();
    return items.join(QLatin1Char(','));
}

struct Station
{
    OvMediaLibraryManager library;
    std::unique_ptr<OvMediaLibWidget> panel;
    OvDialogAutoAnswer answers;
    OvTest::LoopbackStation *loopback = nullptr;
};

void runLine(Station &station, const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '));
    if (words.value(0) == QLatin1String("add") && station.panel) {
        // add <folder> <name>...
        station.answers.run(chooseFiles(words.value(1), words.mid(2)));
        QTest::keyClick(station.panel.get(), Qt::Key_I, Qt::ControlModifier);
        MediaLibraryWidgetsTest::LibraryTest::runPosted();
        say(QStringLiteral("added %1").arg(itemsText(station.library)));
    } else if (words.value(0) == QLatin1String("items")) {
        say(QStringLiteral("items %1").arg(itemsText(station.library)));
    } else if (words.value(0) == QLatin1String("replace") && station.panel) {
        // replace <folder> <old name> <new name> <peer wait ms>
        OvMediaItemBase *old = nullptr;
        for (OvMediaItemBase *item : station.library.mediaItemsOfType(0x7))
            if (QFileInfo(item->path()).fileName() == words.value(2))
                old = item;
        if (!old)
            return say(QStringLiteral("replaced none"));
        OvMediaLibWidget::replacePeerWaitMs = words.value(4).toInt();
        const QString id = old->safeId();
        station.panel->currentTabContainer()->selectMediaNodes({old});
        QString warned;
        OvLoopStallProbe probe;
        station.answers.run([&probe, chosen = chooseFiles(words.value(1), {words.value(3)})](QWidget *chooser) {
            chosen(chooser);
            probe.mark(QStringLiteral("wait"));
            say(QStringLiteral("waiting"));
        });
        station.answers.run([&warned, &probe](QWidget *box) {
            probe.mark(QStringLiteral("warning"));
            warned = MediaLibraryWidgetsTest::dialogTitle(box);
            OvDialogAutoAnswer::click(box, QStringLiteral("确认"));
        });
        QElapsedTimer waited;
        waited.start();
        MediaLibraryWidgetsTest::BusyWaitTurns wait;
        probe.mark(QStringLiteral("chooser"));
        station.panel->menufun_replaceMedia();
        const qint64 ms = waited.elapsed();
        probe.mark(QStringLiteral("after"));
        MediaLibraryWidgetsTest::LibraryTest::runPosted();
        OvMediaItemBase *now = station.library.itemById(id);
        say(QStringLiteral("replaced turns=%1 own=%2 waited=%3 warned=%4 file=%5")
                .arg(wait.turns)
                .arg(probe.longestOwn().ownMs())
                .arg(ms)
                .arg(warned.isEmpty() ? QStringLiteral("none") : warned)
                .arg(now ? QFileInfo(now->path()).fileName() : QStringLiteral("gone")));
        say(QStringLiteral("probe %1").arg(probe.describe()));
    } else if (words.value(0) == QLatin1String("hang")) {
        // As a station that hangs: it takes the idle question, never answers.
        station.loopback->unanswered = {switchIdleRequest};
        say(QStringLiteral("hanging"));
    } else if (words.value(0) == QLatin1String("die")) {
        // As a station that is killed: no goodbye on the connection.
        std::raise(SIGKILL);
    }
}

int runStation()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
    InvokerHelper::initOnLoad();
    // The library watches the parent folder of the clips (the temporary
    // folder) and notes each change of it; on a busy machine those lines
    // alone could fill the pipe to the test.
    QLoggingCategory::setFilterRules(QStringLiteral("orvane.library.debug=false"));
    Station station;
    station.library.createGroup(mediaGroupId, QStringLiteral("素材"), 1, nullptr, -1, false, true);
    const int role = qEnvironmentVariableIntValue("OV_STATION_ROLE");
    OvTest::LoopbackStation loopback(qEnvironmentVariable("OV_STATION_NAME"), role, qgetenv("OV_STATION_SECRET"));
    OvLoopbackStationNetwork network(loopback);
    LoopbackRequestPeers peers(loopback);
    OvTest::answerRequestsFromTable(loopback);
    station.loopback = &loopback;
    network.onSend = [](int, int typeId, int reached) { say(QStringLiteral("sent %1 to %2").arg(typeId).arg(reached)); };
    loopback.onPeer = [&peers](const QString &peer, bool connected, bool proven) {
        if (connected && proven) {
            peers.relate(peer);
            say(QStringLiteral("proven %1").arg(peer));
        } else if (!connected) {
            say(QStringLiteral("lost %1").arg(peer));
        }
    };
    if (role == masterRole) {
        station.panel = std::make_unique<OvMediaLibWidget>();
        station.panel->resize(800, 500);
        station.panel->show();
        MediaLibraryWidgetsTest::LibraryTest::runPosted();
        OvMsgEngine::instance()->sendSignal(1158, false);
    }
    say(QStringLiteral("listening on %1").arg(loopback.port()));
    if (qEnvironmentVariableIsSet("OV_STATION_CONNECT"))
        loopback.connectTo(quint16(qEnvironmentVariableIntValue("OV_STATION_CONNECT")));
    return CommandsTest::runLinesUntilQuit([&station](const QString &line) { runLine(station, line); });
}

} // namespace MediaAddStationsTest

TEST(MediaAddStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(MediaAddStationsTest::runStation(), 0);
}

TEST(MediaAddStations, ClipsAddedByCtrlIReachTheBackupAndADeadBackupStopsAReplacement)
{
    using namespace MediaAddStationsTest;
    QTemporaryDir clips;
    const QStringList names{QStringLiteral("a.mp4"), QStringLiteral("b.mp4"), QStringLiteral("c.mp4"),
                            QStringLiteral("new.mp4")};
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(MediaTest::makeMediaOnce(clips.filePath(names.at(i)),
                                             {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                              QStringLiteral("testsrc=size=160x90:rate=25:duration=%1").arg(i + 1),
                                              QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")}));
    struct Case
    {
        const char *name;
        bool diesWhileWaiting;  // else before the replacement starts
        int peerWaitMs;         // a short one keeps the case quick; the rule is the same
    };
    for (const Case &run : {Case{"killed before", false, 800}, Case{"killed while it waits", true, 2000}}) {
        SCOPED_TRACE(run.name);
        QTemporaryDir homes;
        const QByteArray secret("media-add-stations");
        StationProcess backup(stationCase, homes.filePath("backup"), "backup", backupRole, secret);
        const quint16 backupPort = quint16(backup.valueAfter(QStringLiteral("listening on")).toUInt());
        ASSERT_NE(backupPort, 0) << backup.said().toStdString();
        StationProcess master(stationCase, homes.filePath("master"), "master", masterRole, secret, backupPort);
        ASSERT_TRUE(master.waitFor("proven backup")) << master.said().toStdString();
        ASSERT_TRUE(backup.waitFor("proven master")) << backup.said().toStdString();

        master.send(QStringLiteral("add %1 a.mp4 b.mp4 c.mp4").arg(clips.path()));
        const QString added = master.valueAfter(QStringLiteral("added"));
        ASSERT_EQ(added.count(QLatin1Char('=')), 3) << master.said().toStdString();
        // One add command for the three, sent to the backup once.
        ASSERT_TRUE(master.waitFor(QStringLiteral("sent 217 to 1"))) << master.said().toStdString();
        EXPECT_EQ(master.count(QStringLiteral("sent 217 ")), 1);
        // The same items, under the same GUIDs.
        EXPECT_EQ(backup.askUntil(QStringLiteral("items"), added), added) << backup.said().toStdString();

        const QString replace =
            QStringLiteral("replace %1 b.mp4 new.mp4 %2").arg(clips.path()).arg(run.peerWaitMs);
        // A line to a station goes out while the test waits on that station.
        const auto kill = [&backup] {
            backup.send(QStringLiteral("die"));
            // Until the process has ended (it says nothing more).
            backup.waitFor(QStringLiteral("(a line no station says)"), 10000);
        };
        if (run.diesWhileWaiting) {
            // It takes the question and hangs; it is killed once the wait runs.
            backup.send(QStringLiteral("hang"));
            ASSERT_TRUE(backup.waitFor(QStringLiteral("hanging"))) << backup.said().toStdString();
            master.send(replace);
            ASSERT_TRUE(master.waitFor(QStringLiteral("waiting"))) << master.said().toStdString();
            kill();
        } else {
            kill();
            ASSERT_TRUE(master.waitFor(QStringLiteral("lost backup"))) << master.said().toStdString();
            master.send(replace);
        }
        const QString replaced = master.valueAfter(QStringLiteral("replaced"));
        const QString probe = master.valueAfter(QStringLiteral("probe"));
        std::printf("[ figure ] %s: %s; %s\n", run.name, qPrintable(replaced), qPrintable(probe));
        EXPECT_TRUE(replaced.contains(QStringLiteral("warned=素材替换"))) << master.said().toStdString();
        EXPECT_TRUE(replaced.endsWith(QStringLiteral("file=b.mp4"))) << replaced.toStdString();
        if (run.diesWhileWaiting) {
            // The connection went while the replacement still waited.
            const QString said = master.said();
            EXPECT_LT(said.indexOf(QStringLiteral("lost backup")), said.indexOf(QStringLiteral("replaced ")))
                << said.toStdString();
            EXPECT_GE(said.indexOf(QStringLiteral("lost backup")), 0) << said.toStdString();
        }
        const auto figure = [&replaced](const char *name) {
            return replaced.section(QLatin1String(name) + QLatin1Char('='), 1).section(QLatin1Char(' '), 0, 0).toInt();
        };
        const int waited = figure("waited");
        // The window turned all through: no gap of the window's own (its
        // work and its blocking calls, without the time it waited for a
        // CPU) reaches 100 ms. A wait that froze the window would be one gap
        // as long as the wait; Qt's file chooser, made for each choice and
        // flushing its settings file to the disk as it went, was one of
        // nearly a second on a busy disk.
        EXPECT_LT(figure("own"), 100) << probe.toStdString();
        // A frozen wait would not turn the window's loop once under the busy
        // pointer. (Bounding the longest gap as the clock saw it failed on
        // loaded machines, where the process went without a core for up to
        // 900 ms of the wait.)
        EXPECT_GE(figure("turns"), 3) << replaced.toStdString() << " " << probe.toStdString();
        EXPECT_GE(waited, run.peerWaitMs) << replaced.toStdString();
        EXPECT_EQ(master.count(QStringLiteral("sent 208 ")), 0) << master.said().toStdString();
    }
}
