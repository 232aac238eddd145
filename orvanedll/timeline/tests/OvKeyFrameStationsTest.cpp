// A key-frame switch reaches another station: a second process of this
// program holding the same file under the same GUID is a backup on its own
// station core, which this process's master core relates with over
// 127.0.0.1. The effect-on/off command run on the master switches the kind
// on the backup; a third process without the secret reaches no station to
// send the same command to, changes nothing there, and the backup logs the
// connection that did not prove the secret. A transparency point dragged on
// the master's key-frame view gives the backup's file the same curve: the
// opacity the backup gives its rectangle on its own player core at that
// time follows the drag.
#include "EffectViewTestRows.h"
#include "KeyFrameTestFile.h"

#include "network/tests/OvLockStepCoreStation.h"
#include "shell/OvSDNetwork.h"

#include "commands/EffectEffectOnOff.h"
#include "commands/EffectIds.h"

#include "../../stage/tests/StageTestSupport.h"
#include "support/OvCoreCanvas.h"

#include "command/OvCommandManager.h"
#include "ovconfig/OvConfiger.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace KeyFrameStationsCases {

const QString fileGuid = QStringLiteral("{7A1B2C3D-4E5F-4061-8A9B-00000000F4A1}");
const QString stationCase = QStringLiteral("KeyFrameStations.DISABLED_StationProcess");
constexpr int controlRole = 1;
constexpr int backupRole = 4;

st_ProgramFileInfoStru sharedFile()
{
    st_ProgramFileInfoStru record = KeyFrameTest::recordAt(0, 5000);
    record.guid = fileGuid;
    return record;
}

QString kindsOf(const OvProgramFileItem &file)
{
    QStringList kinds;
    for (int kind : file.timeEffect()->kinds())
        kinds << QString::number(kind);
    return kinds.isEmpty() ? QStringLiteral("none") : kinds.join(QLatin1Char(','));
}

// The real player core, on its software device (the stage suites' binding),
// for the station's file's rectangle.
struct StationCore
{
    StationCore() { binding.SetUp(); }
    ~StationCore() { binding.TearDown(); }
    StageTest::RealBinding binding;
};

// The opacity the core's render item of the file holds once the file gave
// its key frames at the time, in percent; "off" while transparency is off.
QString coreOpacityAt(KeyFrameTest::PlacedFile &placed, int ms)
{
    if (!placed.effects()->isOn(OvTimeEffect::transparencyKind))
        return QStringLiteral("off");
    IOrvaneRenderItem *item = placed.rect ? placed.rect->renderItem() : nullptr;
    if (!item)
        return QStringLiteral("no core");
    placed.file->applyTimeEffects(ms);
    VIDEO_PROPERTY property{};
    if (FAILED(item->GetVideoProperty(&property)))
        return QStringLiteral("unread");
    return QString::number(qRound(property.alpha * 100));
}

// A station holding the file: "kinds" tells which kinds are on; "opacity"
// the opacity its core is given at 2 s of the file; "rogue" sends the
// effect-on/off pack for kind 6 on every open connection, proven or not,
// as a client that does not know the secret would.
TEST(KeyFrameStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    StationCore core;
    KeyFrameTest::PlacedFile placed(sharedFile());
    placed.addRect(OvTest::canvasRect(0, 0, 320, 180));
    NetworkTest::CoreEnvironmentStation station(false);
    EXPECT_EQ(station.runLines([&](const QString &line) {
                  if (line == QLatin1String("kinds")) {
                      CommandsTest::say(QStringLiteral("kinds %1").arg(kindsOf(*placed.file)));
                  } else if (line == QLatin1String("opacity")) {
                      CommandsTest::say(QStringLiteral("opacity %1").arg(coreOpacityAt(placed, 2000)));
                  } else if (line == QLatin1String("rogue")) {
                      // To every station this one reached, related or not.
                      CmdImpl::Effect::EffectOnOff command(placed.file.get(), 6, true);
                      const QStringList everyone = station.service().connectionNames(OvSDNetwork::allRoles);
                      station.service().forwardCommand(OvSDNetwork::allRoles, CmdImpl::Effect::EffectOnOffId,
                                                       command.args());
                      CommandsTest::say(QStringLiteral("rogue sent %1").arg(everyone.size()));
                  }
              }),
              0);
}

TEST(KeyFrameStations, TheMastersSwitchReachesTheBackupAndAStrangersDoesNot)
{
    QTemporaryDir homes;
    const QByteArray secret("key-frame-stations-secret");
    NetworkTest::CoreMaster master(secret, {QStringLiteral("%1:backup").arg(backupRole)});
    ASSERT_TRUE(master.start());
    CommandsTest::StationProcess backup(stationCase, homes.filePath(QStringLiteral("backup")), QStringLiteral("backup"),
                                        backupRole, secret, 0, master.stationEnvironment(0));
    ASSERT_TRUE(master.joined(backup)) << backup.said().toStdString();
    OvTellingStationNetwork network(master.service());
    QStringList sent;
    network.onSend = [&sent](int flags, int typeId, int reached) {
        sent << QStringLiteral("%1 flags %2 to %3").arg(typeId).arg(flags).arg(reached);
    };
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);

    KeyFrameTest::PlacedFile placed(sharedFile());
    EXPECT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(placed.file.get(), 20, true)).executed);
    EXPECT_TRUE(placed.effects()->isOn(20));
    // The master's socket writes as its event loop turns.
    QTest::qWait(300);
    ASSERT_FALSE(sent.isEmpty()) << "nothing sent to the backup";
    EXPECT_EQ(backup.askUntil(QStringLiteral("kinds"), QStringLiteral("20")), QStringLiteral("20"))
        << backup.said().toStdString() << " master sent " << sent.join(QLatin1String(", ")).toStdString();

    // A process with another secret looks for the backup and sends the
    // switch to whoever it reached: the backup proves it no station.
    CommandsTest::StationProcess stranger(
        stationCase, homes.filePath(QStringLiteral("stranger")), QStringLiteral("stranger"), controlRole, "not-the-secret",
        0, {{QStringLiteral("OV_STATION_TARGETS"), master.stationEnvironment(0).value(QStringLiteral("OV_STATION_PORT"))}});
    ASSERT_NE(stranger.port(), 0) << stranger.said().toStdString();
    ASSERT_TRUE(backup.waitFor(QStringLiteral("did not prove the station secret"))) << backup.said().toStdString();
    EXPECT_EQ(stranger.answerTo(QStringLiteral("rogue"), QStringLiteral("rogue sent")), QStringLiteral("0"))
        << stranger.said().toStdString();
    QTest::qWait(300);
    EXPECT_EQ(backup.answerTo(QStringLiteral("kinds"), QStringLiteral("kinds")), QStringLiteral("20"))
        << backup.said().toStdString();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
    backup.send(QStringLiteral("quit"));
}

TEST(KeyFrameStations, APointDraggedOnTheMasterMovesTheBackupsCurveTheSameWay)
{
    QTemporaryDir homes;
    const QByteArray secret("key-frame-stations-secret");
    NetworkTest::CoreMaster master(secret, {QStringLiteral("%1:backup").arg(backupRole)});
    ASSERT_TRUE(master.start());
    CommandsTest::StationProcess backup(stationCase, homes.filePath(QStringLiteral("backup")), QStringLiteral("backup"),
                                        backupRole, secret, 0, master.stationEnvironment(0));
    ASSERT_TRUE(master.joined(backup)) << backup.said().toStdString();
    OvTellingStationNetwork network(master.service());
    QStringList sent;
    network.onSend = [&sent](int, int typeId, int reached) { sent << QStringLiteral("%1 to %2").arg(typeId).arg(reached); };
    OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);

    // The same file on the master's time line, its transparency keyed
    // 0, 50 and 100 at 0, 2 and 4 s; only the master knows of it so far.
    EffectViewTest::Rows rows(0, 5000, fileGuid);
    rows.switchOn(OvTimeEffect::transparencyKind);
    rows.key(6, 0, 0, 0);
    const OvEffectLine::Position middle = rows.key(6, 0, 2000, 50);
    rows.key(6, 0, 4000, 100);
    EXPECT_EQ(backup.answerTo(QStringLiteral("opacity"), QStringLiteral("opacity")), QStringLiteral("off"));

    // The middle point dragged up to 90 with the mouse.
    OvEffectPane *pane = rows.pane(6);
    const QPoint from = pane->pointPos(middle).toPoint();
    const int to = qRound(pane->geometry().yOf(90));
    EffectViewTest::Rows::drag(pane->timeArea(), from, QPoint(from.x(), to));
    ASSERT_NEAR(rows.line(6).valueAt(2000), 90, 1);
    const QString local = QString::number(qRound(rows.line(6).valueAt(2000)));
    QTest::qWait(300);
    EXPECT_EQ(sent.filter(QStringLiteral("552 to")).size(), 1) << sent.join(QLatin1String(", ")).toStdString();
    EXPECT_EQ(backup.askUntil(QStringLiteral("opacity"), local), local) << backup.said().toStdString();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
    backup.send(QStringLiteral("quit"));
}

} // namespace KeyFrameStationsCases
