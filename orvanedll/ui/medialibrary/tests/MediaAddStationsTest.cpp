// Media added by Ctrl+I in the panel of a master station process reach a
// backup station process on 127.0.0.1 as the same items; once the backup
// has died, replacing a clip on the master waits for it without stopping
// the window, warns, and keeps the old file.
#include "../../../commands/tests/OvStationProcess.h"
#include "LoopbackRequestPeers.h"
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvLoopbackRequests.h"

#include "msgbus/OvMsgEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace MediaAddStationsTest {

using CommandsTest::say;
using CommandsTest::StationProcess;

const QString mediaGroupId = QStringLiteral("{5E1B7C2A-9D3F-4A60-8B71-2C4D5E6F7A8B}");
const QString stationCase = QStringLiteral("MediaAddStations.DISABLED_StationProcess");
constexpr int masterRole = 2;
constexpr int backupRole = 4;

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
        // replace <folder> <old name> <new name>
        OvMediaItemBase *old = nullptr;
        for (OvMediaItemBase *item : station.library.mediaItemsOfType(0x7))
            if (QFileInfo(item->path()).fileName() == words.value(2))
                old = item;
        if (!old)
            return say(QStringLiteral("replaced none"));
        const QString id = old->safeId();
        station.panel->currentTabContainer()->selectMediaNodes({old});
        QString warned;
        station.answers.run(chooseFiles(words.value(1), {words.value(3)}));
        station.answers.run([&warned](QWidget *box) {
            warned = MediaLibraryWidgetsTest::dialogTitle(box);
            OvDialogAutoAnswer::click(box, QStringLiteral("确认"));
        });
        QElapsedTimer waited;
        waited.start();
        MediaLibraryWidgetsTest::BusyWaitTurns wait;
        station.panel->menufun_replaceMedia();
        const qint64 ms = waited.elapsed();
        MediaLibraryWidgetsTest::LibraryTest::runPosted();
        OvMediaItemBase *now = station.library.itemById(id);
        say(QStringLiteral("replaced turns=%1 waited=%2 warned=%3 file=%4")
                .arg(wait.turns)
                .arg(ms)
                .arg(warned.isEmpty() ? QStringLiteral("none") : warned)
                .arg(now ? QFileInfo(now->path()).fileName() : QStringLiteral("gone")));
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
    Station station;
    station.library.createGroup(mediaGroupId, QStringLiteral("素材"), 1, nullptr, -1, false, true);
    const int role = qEnvironmentVariableIntValue("OV_STATION_ROLE");
    OvTest::LoopbackStation loopback(qEnvironmentVariable("OV_STATION_NAME"), role, qgetenv("OV_STATION_SECRET"));
    OvLoopbackStationNetwork network(loopback);
    LoopbackRequestPeers peers(loopback);
    OvTest::answerRequestsFromTable(loopback);
    network.onSend = [](int, int typeId, int reached) { say(QStringLiteral("sent %1 to %2").arg(typeId).arg(reached)); };
    loopback.onPeer = [&peers](const QString &peer, bool connected, bool proven) {
        if (connected && proven) {
            peers.relate(peer);
            say(QStringLiteral("proven %1").arg(peer));
        }
    };
    if (role == masterRole) {
        station.panel = std::make_unique<OvMediaLibWidget>();
        station.panel->resize(800, 500);
        station.panel->show();
        MediaLibraryWidgetsTest::LibraryTest::runPosted();
        OvMsgEngine::instance()->sendSignal(1158, false);
        // A short peer wait keeps the case quick; the rule is the same.
        OvMediaLibWidget::replacePeerWaitMs = 800;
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
    QTemporaryDir homes;
    QTemporaryDir clips;
    const QStringList names{QStringLiteral("a.mp4"), QStringLiteral("b.mp4"), QStringLiteral("c.mp4"),
                            QStringLiteral("new.mp4")};
    for (const QString &name : names) {
        QFile file(clips.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, 'x'));
    }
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

    backup.send(QStringLiteral("die"));
    // Until the backup process has ended (it says nothing more).
    backup.waitFor(QStringLiteral("(a line no station says)"), 5000);
    master.send(QStringLiteral("replace %1 b.mp4 new.mp4").arg(clips.path()));
    const QString replaced = master.valueAfter(QStringLiteral("replaced"));
    EXPECT_TRUE(replaced.contains(QStringLiteral("warned=素材替换"))) << master.said().toStdString();
    EXPECT_TRUE(replaced.endsWith(QStringLiteral("file=b.mp4"))) << replaced.toStdString();
    const int turns = replaced.section(QStringLiteral("turns="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    const int waited = replaced.section(QStringLiteral("waited="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    // A frozen wait would not turn the window's loop once under the busy
    // pointer. (Bounding the longest gap instead failed on loaded machines,
    // where the process went without a core for up to 900 ms of the wait.)
    EXPECT_GE(turns, 3) << replaced.toStdString();
    EXPECT_GE(waited, 800) << replaced.toStdString();
    EXPECT_EQ(master.count(QStringLiteral("sent 208 ")), 0) << master.said().toStdString();
}
