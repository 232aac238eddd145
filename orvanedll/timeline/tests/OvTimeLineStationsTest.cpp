// A drag on the time line reaches another station: a second process of
// this program holding the same file under the same GUID is a backup on its
// own station core, which this process's master core relates with over
// 127.0.0.1. Dragging the file's cell 2 s later on the master
// moves it on both, with one play-property command received by the backup
// for the whole drag; one undo on the master puts it back on both.
#include "TimeLineTestRows.h"

#include "network/tests/OvLockStepCoreStation.h"

#include "commands/ProgramFileSetPlayProperty.h"

#include "ovconfig/OvConfiger.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace TimeLineStationsCases {

using TimeLineTest::Rows;

const QString fileGuid = QStringLiteral("{7A1B2C3D-4E5F-4061-8A9B-00000000D2A6}");
const QString stationCase = QStringLiteral("TimeLineStations.DISABLED_BackupProcess");
constexpr int backupRole = 4;

OvProgramFileItem *placeAt(OvProgramLayerItem *layer, int offset)
{
    st_ProgramFileInfoStru record;
    record.guid = fileGuid;
    record.name = QStringLiteral("clip");
    record.offsettime = offset;
    record.playtime = 1000;
    auto file = std::make_shared<OvProgramFileItem>(record);
    layer->addFile(file);
    return file.get();
}

// The backup: the same file on a program of its own; "state" tells where it
// starts and how many play-property commands came in.
TEST(TimeLineStations, DISABLED_BackupProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    OvProgramItem program(createGuid(), QStringLiteral("backup"));
    program.setDuration(60000);
    OvProgramLayerItem *layer = program.addLayer(createGuid(), QStringLiteral("layer"), 0).get();
    OvProgramFileItem *file = placeAt(layer, 1000);
    NetworkTest::CoreEnvironmentStation station(false);
    EXPECT_EQ(station.runLines([&](const QString &line) {
                  if (line == QLatin1String("state"))
                      CommandsTest::say(QStringLiteral("state offset %1 received %2")
                                            .arg(file->currentPlayProperty().offsettime)
                                            .arg(station.received.value(CmdImpl::ProgramFile::SetPlayProperty::typeId)));
              }),
              0);
}

TEST(TimeLineStations, ADragIsOneCommandOnTheBackupAndOneUndoPutsItBackOnBoth)
{
    QTemporaryDir homes;
    const QByteArray secret("time-line-stations-secret");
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

    Rows rows(1);
    OvProgramFileItem *file = placeAt(rows.program->getLayer(0), 1000);
    OvMsgEngine::instance()->sendMessage(file, OvTimeLineLayer::MsgFileAdded, file, false);
    OvTimeFileItem *cell = rows.layerNode(0)->fileNode(file)->cell();
    ASSERT_TRUE(cell);
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    OvTimeLayerItem *layer = rows.layerRow(0);
    // Pressed on the body (x 150) and dragged 200 px, 2 s, in steps.
    rows.press(layer, {150, 5});
    for (int x = 155; x <= 350; x += 5)
        rows.moveTo(layer, {x, 5});
    rows.release(layer, {350, 5});
    // The master's socket writes as its event loop turns.
    QTest::qWait(500);
    EXPECT_EQ(cell->startTime(), 2950) << "the grab was taken 5 px into the drag";
    ASSERT_FALSE(sent.isEmpty()) << "nothing sent to the backup";
    EXPECT_EQ(backup.askUntil(QStringLiteral("state"), QStringLiteral("offset 2950 received 1")),
              QStringLiteral("offset 2950 received 1"))
        << backup.said().toStdString() << " master sent " << sent.join(QLatin1String(", ")).toStdString();

    commands->undo();
    QTest::qWait(500);
    EXPECT_EQ(cell->startTime(), 1000);
    EXPECT_EQ(backup.askUntil(QStringLiteral("state"), QStringLiteral("offset 1000 received 2")),
              QStringLiteral("offset 1000 received 2"))
        << backup.said().toStdString();
    commands->setHistoryRecording(false);
    commands->clearHistory();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SyncCommandEnable"));
    backup.send(QStringLiteral("quit"));
}

} // namespace TimeLineStationsCases
