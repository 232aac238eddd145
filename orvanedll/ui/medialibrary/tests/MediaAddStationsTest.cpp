// Media added by Ctrl+I in the panel of a master station process reach a
// backup station process on 127.0.0.1 as the same items, each station on its
// own station core, the master relating with the backup on its own. A backup
// that hangs (before the replacement, or one that hangs and dies while the
// replacement waits for its answer) stops a replacement on the master: it
// waits for it without stopping the window, warns, names the backup and
// keeps the old file. A backup that died before is no station of the master
// any more, so the file is replaced at once. The window's event loop is
// watched by a probe whose figure leaves out the time the machine kept it
// waiting for a CPU, so the bound holds on a loaded machine too.
#include "../../../commands/tests/OvStationProcess.h"
#include "MediaLibraryWidgetsTestSupport.h"
#include "network/tests/OvLockStepCoreStation.h"

#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "support/OvBusValueListener.h"
#include "support/OvDialogAutoAnswer.h"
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
#include <tuple>
#include <unistd.h>

namespace MediaAddStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

const QString mediaGroupId = QStringLiteral("{5E1B7C2A-9D3F-4A60-8B71-2C4D5E6F7A8B}");
const QString stationCase = QStringLiteral("MediaAddStations.DISABLED_StationProcess");
constexpr int masterRole = 2;
constexpr int backupRole = 4;
constexpr int statusTextMessage = 13002;  // the status bar's text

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
        });
        // The replacement says on the status bar that it waits once it has
        // named the stations it waits for; the test's kill comes after that.
        bool saidWaiting = false;
        OvBusValueListener<QString> status(statusTextMessage, [&saidWaiting](const QString &text) {
            if (!saidWaiting && text.startsWith(QStringLiteral("素材替换"))) {
                saidWaiting = true;
                say(QStringLiteral("waiting"));
            }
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
        // As a station that hangs: its connections stay, the kernel takes
        // what comes over them, and nothing is answered. The test kills it
        // by the process id it said: no goodbye on the connection.
        say(QStringLiteral("hanging %1").arg(::getpid()));
        std::raise(SIGSTOP);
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
    // Says when a station's connection ends.
    OvBusValueListener<std::tuple<QString, OvNetData>> lost(
        OvSDNetwork::PeerGone, [](const auto &gone) { say(QStringLiteral("lost %1").arg(std::get<0>(gone))); });
    NetworkTest::CoreEnvironmentStation core(false);
    if (qEnvironmentVariableIntValue("OV_STATION_ROLE") == masterRole) {
        station.panel = std::make_unique<OvMediaLibWidget>();
        station.panel->resize(800, 500);
        station.panel->show();
        MediaLibraryWidgetsTest::LibraryTest::runPosted();
        OvMsgEngine::instance()->sendSignal(1158, false);
    }
    return core.runLines([&station](const QString &line) { runLine(station, line); });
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
    enum class Backup { HungBefore, DiesWhileWaiting, DiedBefore };
    struct Case
    {
        const char *name;
        Backup backup;
        int peerWaitMs;  // a short one keeps the case quick; the rule is the same
    };
    for (const Case &run : {Case{"hung before", Backup::HungBefore, 800},
                            Case{"hangs and is killed while it waits", Backup::DiesWhileWaiting, 2000},
                            Case{"killed before", Backup::DiedBefore, 800}}) {
        SCOPED_TRACE(run.name);
        // The master relates with the other station, a backup, on its own.
        NetworkTest::CoreStationPair pair(stationCase, backupRole, masterRole);
        StationProcess &master = pair.master;
        StationProcess &backup = pair.slave;
        const QString backupKey = QStringLiteral("127.0.0.1:slave");
        ASSERT_TRUE(pair.joined()) << pair.all().toStdString();

        master.send(QStringLiteral("add %1 a.mp4 b.mp4 c.mp4").arg(clips.path()));
        const QString added = master.valueAfter(QStringLiteral("added"));
        ASSERT_EQ(added.count(QLatin1Char('=')), 3) << master.said().toStdString();
        // One add command for the three, sent to the backup once.
        EXPECT_TRUE(master.valueAfter(QStringLiteral("sent 217 flags")).endsWith(QStringLiteral(" to 1")))
            << master.said().toStdString();
        EXPECT_EQ(master.count(QStringLiteral("sent 217 ")), 1);
        // The same items, under the same GUIDs.
        EXPECT_EQ(backup.askUntil(QStringLiteral("items"), added), added) << backup.said().toStdString();

        const QString replace =
            QStringLiteral("replace %1 b.mp4 new.mp4 %2").arg(clips.path()).arg(run.peerWaitMs);
        // A line to a station goes out while the test waits on that station.
        const auto hang = [&backup] {
            backup.send(QStringLiteral("hang"));
            return pid_t(backup.valueAfter(QStringLiteral("hanging")).toInt());
        };
        const auto kill = [&backup](pid_t hung) {
            if (hung > 0)
                ::kill(hung, SIGKILL);
            else
                backup.send(QStringLiteral("die"));
            // Until the process has ended (it says nothing more).
            backup.waitFor(QStringLiteral("(a line no station says)"), 10000);
        };
        pid_t hung = 0;
        if (run.backup == Backup::DiedBefore) {
            kill(0);
            ASSERT_TRUE(master.waitFor(QStringLiteral("lost ") + backupKey)) << master.said().toStdString();
            master.send(replace);
        } else {
            // It takes the question and hangs.
            hung = hang();
            ASSERT_GT(hung, 0) << backup.said().toStdString();
            master.send(replace);
            if (run.backup == Backup::DiesWhileWaiting) {
                ASSERT_TRUE(master.waitFor(QStringLiteral("waiting"))) << master.said().toStdString();
                kill(hung);
            }
        }
        const QString replaced = master.valueAfter(QStringLiteral("replaced"));
        const QString probe = master.valueAfter(QStringLiteral("probe"));
        std::printf("[ figure ] %s: %s; %s\n", run.name, qPrintable(replaced), qPrintable(probe));
        if (run.backup == Backup::HungBefore)
            kill(hung);
        if (run.backup == Backup::DiedBefore) {
            // No station of the master is left to wait for.
            EXPECT_TRUE(replaced.contains(QStringLiteral("warned=none"))) << master.said().toStdString();
            const QString items = master.answerTo(QStringLiteral("items"), QStringLiteral("items"));
            EXPECT_TRUE(items.contains(QStringLiteral("new.mp4=")) && !items.contains(QStringLiteral("b.mp4=")))
                << items.toStdString();
            continue;
        }
        EXPECT_TRUE(replaced.contains(QStringLiteral("warned=素材替换"))) << master.said().toStdString();
        EXPECT_TRUE(replaced.endsWith(QStringLiteral("file=b.mp4"))) << replaced.toStdString();
        if (run.backup == Backup::DiesWhileWaiting) {
            // The connection went while the replacement still waited.
            const QString said = master.said();
            const int lost = said.indexOf(QStringLiteral("lost ") + backupKey);
            EXPECT_GE(lost, 0) << said.toStdString();
            EXPECT_LT(lost, said.indexOf(QStringLiteral("replaced "))) << said.toStdString();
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
