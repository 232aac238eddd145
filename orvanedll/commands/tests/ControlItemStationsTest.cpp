// Time-line instructions between a master and its backup, two station
// processes on the real station core over 127.0.0.1 with the station
// secret, each holding the same program with two layers under shared
// GUIDs: an instruction added on the master is made on the backup under the
// same GUID, type, time and layer; a drag of it along the time line reaches
// the backup as exactly one change command, carrying the new time; a move to
// the other layer reaches it as the layer command alone (its own change
// stays on the master) and nothing comes back to the master; a removal
// takes it off both.
#include "OvStationProcess.h"

#include "commands/ControlAdd.h"
#include "commands/ControlChangeLayer.h"
#include "commands/ControlIds.h"
#include "commands/ControlRemove.h"

#include "network/tests/OvLockStepCoreStation.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "shell/OvSDNetwork.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace ControlItemStations {

using CommandsTest::say;
using CommandsTest::StationProcess;

const QString stationCase = QStringLiteral("ControlItemStations.DISABLED_Station");
const QString programGuid = QStringLiteral("{3b0f6c1e-52a4-4c1b-9d0e-7a2c20000001}");
const QString firstLayerGuid = QStringLiteral("{3b0f6c1e-52a4-4c1b-9d0e-7a2c20000002}");
const QString secondLayerGuid = QStringLiteral("{3b0f6c1e-52a4-4c1b-9d0e-7a2c20000003}");
constexpr int masterRole = 2;
// The instruction commands go to the backup and display stations.
constexpr int backupRole = 4;

bool isInstructionCommand(int type)
{
    return type >= CmdImpl::Control::AddId && type <= CmdImpl::Control::ChangeControlId;
}

// Says each instruction command a peer delivers (bus 2521).
class ArrivedInstructions : public QObject
{
public:
    ArrivedInstructions() { OvMsgEngine::instance()->subscribe(this, OvSDNetwork::CommandArrived); }
    ~ArrivedInstructions() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override
    {
        const auto *data = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *command = data ? data->valueAs<std::tuple<QString, int, OvDataPack>>() : nullptr;
        if (command && isInstructionCommand(std::get<1>(*command)))
            say(QStringLiteral("received %1").arg(std::get<1>(*command)));
    }
};

// "items <layer>:<type>@<ms>:<guid> ..." of the program, layer by layer.
QString items(const OvProgramItem &program)
{
    QStringList listed;
    for (const auto &layer : program.getLayers())
        for (const OvControlItem *item : layer->controlItems())
            listed << QStringLiteral("%1:%2@%3:%4").arg(layer->index()).arg(item->type()).arg(item->offsetTime()).arg(item->guid());
    return QStringLiteral("items ") + (listed.isEmpty() ? QStringLiteral("none") : listed.join(QLatin1Char(' ')));
}

OvControlItem *firstItem(const OvProgramItem &program)
{
    for (const auto &layer : program.getLayers())
        if (!layer->controlItems().isEmpty())
            return layer->controlItems().first();
    return nullptr;
}

// The time line's drag: the item's time set at every step while held, the
// change run once as the drag ends.
void drag(OvControlItem *item, qint64 to)
{
    item->holdChanges();
    const qint64 from = item->offsetTime();
    for (int step = 1; step <= 20; ++step)
        item->setOffsetTime(from + (to - from) * step / 20);
    item->releaseChanges();
}

int runStation()
{
    std::unique_ptr<OvProgramItem> program;
    ArrivedInstructions arrived;
    return NetworkTest::runCoreLockStepStation(
        [&](const QString &line) {
            const QStringList words = line.split(QLatin1Char(' '));
            OvControlItem *item = firstItem(*program);
            if (words.first() == QLatin1String("add") && words.size() == 3) {
                auto add = std::make_shared<CmdImpl::Control::Add>(program->getLayer(1), words[1].toInt(), words[2].toInt());
                OvCMD::executeCommand(add);
                say(QStringLiteral("added ") + add->controlGuid());
            } else if (words.first() == QLatin1String("drag") && item) {
                drag(item, words.value(1).toLongLong());
                say(QStringLiteral("dragged to %1").arg(item->offsetTime()));
            } else if (line == QLatin1String("move") && item) {
                OvCMD::executeCommand(std::make_shared<CmdImpl::Control::ChangeLayer>(item, program->getLayer(0)));
                say(QStringLiteral("moved to %1").arg(item->layer()->index()));
            } else if (line == QLatin1String("remove") && item) {
                OvCMD::executeCommand(std::make_shared<CmdImpl::Control::Remove>(item));
                say(QStringLiteral("removed %1").arg(firstItem(*program) == nullptr));
            } else if (line == QLatin1String("items")) {
                say(items(*program));
            }
        },
        [&] {
            OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
            // Every station holds the program under the same GUIDs, as a
            // project synchronised from the master gives them.
            program = std::make_unique<OvProgramItem>(programGuid, QStringLiteral("Show"));
            program->addLayer(firstLayerGuid, QStringLiteral("layer 1"), 0);
            program->addLayer(secondLayerGuid, QStringLiteral("layer 2"), 1);
        });
}

struct StationPair
{
    StationPair()
    {
        NetworkTest::CoreGroupEnvironment group = NetworkTest::coreGroupEnvironment(QStringList{QStringLiteral("backup")});
        group.master.insert(QStringLiteral("OV_STATION_SLAVES"), QStringLiteral("4:backup"));
        master = std::make_unique<StationProcess>(stationCase, homes.filePath("master"), QStringLiteral("master"),
                                                  masterRole, secret(), 0, group.master);
        if (master->port() == 0)
            return;
        backup = std::make_unique<StationProcess>(stationCase, homes.filePath("backup"), QStringLiteral("backup"),
                                                  backupRole, secret(), master->port(), group.slaves.at(0));
    }
    static QByteArray secret() { return QByteArrayLiteral("control-item-stations"); }
    bool ready()
    {
        if (!backup || !backup->waitFor(QStringLiteral("joined"), 60000))
            return false;
        master->send("peers");
        return master->waitFor(QStringLiteral("peers 1"));
    }
    // The station's answer to "items" once it reads `expected`, within a
    // generous bound; its last answer otherwise.
    static QString itemsUntil(StationProcess &station, const QString &expected)
    {
        return station.askUntil(QStringLiteral("items"), expected);
    }
    QString all() { return (QStringLiteral("master:\n") + master->said() + "\nbackup:\n" + backup->said()).right(8000); }

    QTemporaryDir homes;
    std::unique_ptr<StationProcess> master;
    std::unique_ptr<StationProcess> backup;
};

} // namespace ControlItemStations

TEST(ControlItemStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(ControlItemStations::runStation(), 0);
}

TEST(ControlItemStations, AnInstructionAddedDraggedMovedAndRemovedOnTheMasterFollowsOnItsBackup)
{
    using ControlItemStations::StationPair;
    StationPair pair;
    ASSERT_TRUE(pair.ready()) << pair.all().toStdString();
    StationProcess &master = *pair.master;
    StationProcess &backup = *pair.backup;

    const QString guid = master.answerTo(QStringLiteral("add 1 5000"), QStringLiteral("added"));
    ASSERT_FALSE(guid.isEmpty()) << pair.all().toStdString();
    const QString added = QStringLiteral("1:1@5000:") + guid;
    EXPECT_EQ(StationPair::itemsUntil(backup, added), added) << "the same pause, time, layer and GUID";

    const int changesBefore = backup.count(QStringLiteral("received 331"));
    EXPECT_EQ(master.answerTo(QStringLiteral("drag 7000"), QStringLiteral("dragged")), QStringLiteral("to 7000"));
    const QString dragged = QStringLiteral("1:1@7000:") + guid;
    EXPECT_EQ(StationPair::itemsUntil(backup, dragged), dragged) << pair.all().toStdString();
    // Whatever else was on its way has come by the time the layer move has.
    EXPECT_EQ(master.answerTo(QStringLiteral("move"), QStringLiteral("moved")), QStringLiteral("to 0"));
    const QString moved = QStringLiteral("0:1@7000:") + guid;
    EXPECT_EQ(StationPair::itemsUntil(backup, moved), moved) << pair.all().toStdString();
    EXPECT_EQ(backup.count(QStringLiteral("received 331")) - changesBefore, 1)
        << "one change for the whole drag, none for the move: " << pair.all().toStdString();
    EXPECT_EQ(backup.count(QStringLiteral("received 330")), 1);

    EXPECT_EQ(master.answerTo(QStringLiteral("remove"), QStringLiteral("removed")), QStringLiteral("1"));
    EXPECT_EQ(StationPair::itemsUntil(backup, QStringLiteral("none")), QStringLiteral("none")) << pair.all().toStdString();
    EXPECT_EQ(StationPair::itemsUntil(master, QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(backup.count(QStringLiteral("received 328")), 1);
    EXPECT_EQ(backup.count(QStringLiteral("received 329")), 1);
    EXPECT_EQ(master.count(QStringLiteral("received ")), 0) << "nothing comes back: " << pair.all().toStdString();
}
