// Opening a pre-plan on three station processes on 127.0.0.1 with one
// station secret and the lock-step on, each with its own player core: the
// master's facade queues the opening, its command runs on the two slaves
// (each opens its own copy, found by position), and every station ends with
// the master's GUID map and start time. When a slave dies during the
// opening the others go on after the point's time-out and log "Time out!".
// The content family's pre-open and push-out stand in as recorders while
// they are not in this build; each station tells what it handed them.
#include "OvCommandsTestSupport.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandOpenPreplan.h"
#include "commands/tests/OpenPreplanStation.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "stage/OvStageExports.h"
#include "stage/OvVideoPlayerBinding.h"

#include "command/OvCommandAction.h"
#include "support/OvTestPaths.h"

#include "OvHostStageRegistry.h"
#include "network/tests/OvLockStepCoreStation.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <csignal>

using CommandsTest::say;
using CommandsTest::StationProcess;
using namespace CmdImpl::UserCommand;

namespace PreplanStations {

const QString stationCase = QStringLiteral("OpenPreplanStations.DISABLED_Station");
const QByteArray secret = "the show's station secret";
const QString prePlanGuid = QStringLiteral("{6A1F0C55-2E0B-4D7A-9C1E-2B7F6E0D4A11}");
const QString programGuid = QStringLiteral("{0B7C4E2A-9D15-4F3B-8A2C-7E1D5F9A3B22}");
const QString layerGuid = QStringLiteral("{3C8D5F1B-AE26-4E4C-9B3D-8F2E6A0B4C33}");
const QString fileGuid = QStringLiteral("{4D9E6A2C-BF37-4F5D-AC4E-9A3F7B1C5D44}");
using OpenPreplanStation::masterRole;

// What this station hands the content family's pre-open and push-out.
struct RecordingContent : OvCMD::OvCommandAction
{
    RecordingContent(int type, const OvDataPack &pack) : OvCommandAction(pack), m_type(type) {}
    void redo() override
    {
        OvContentArgReader reader(args());
        if (m_type == PreplanPreOpenId) {
            m_opened = OvSafeObject::castGet<OvPrePlanMediaItem>(reader.text());
            reader.skip();
            const QMap<QString, QString> map = reader.textMap();
            QStringList entries;
            for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
                entries << entry.key() + QLatin1Char('=') + entry.value();
            say(QStringLiteral("preopen %1 %2").arg(entries.size()).arg(QString::fromLatin1(
                QCryptographicHash::hash(entries.join(QLatin1Char(';')).toUtf8(), QCryptographicHash::Md5).toHex())));
            if (qEnvironmentVariableIsSet("OV_STATION_DIE"))
                std::raise(SIGKILL);
        } else {
            reader.skip();
            reader.skip();
            say(QStringLiteral("pushout %1").arg(reader.int64(-1)));
        }
    }
    int type() const override { return m_type; }
    std::any getResult() const override { return m_type == PreplanPreOpenId ? std::any(m_opened) : std::any(); }
    int m_type;
    OvPrePlanMediaItem *m_opened = nullptr;
};

OvDataPack storedPrograms()
{
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("guid"), fileGuid);
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    layer.setValue(QStringLiteral("guid"), layerGuid);
    layer.appendChild(file);
    OvDataPack layers;
    layers.setName(QStringLiteral("LayerList"));
    layers.appendChild(layer);
    OvDataPack program;
    program.setName(QStringLiteral("Program"));
    program.setValue(QStringLiteral("guid"), programGuid);
    program.appendChild(layers);
    OvDataPack programs;
    programs.appendChild(program);
    return programs;
}

int runStation()
{
    // A station process records what the opening hands the pre-open and
    // push-out, in their places.
    QString missing;
    if (!OpenPreplanStation::prepare<RecordingContent>(300, &missing)) {
        say(QStringLiteral("nocore ") + missing);
        return 0;
    }
    OvMediaLibraryManager library;
    OpenPreplanStation::addCue(library, prePlanGuid, storedPrograms());
    OvUserCallerImpl facade;
    return NetworkTest::runCoreLockStepStation([&](const QString &line) {
        if (line == QLatin1String("open"))
            facade.openPreplan(prePlanGuid, CmdImpl::GlobalCtrl::RealStageGuid, 1, 0);
    });
}

struct Group : NetworkTest::CoreGroup
{
    explicit Group(const QString &dying = {})
        : CoreGroup(stationCase, secret, {QStringLiteral("slave1"), QStringLiteral("slave2")},
                       [dying](const QString &name) {
                           QMap<QString, QString> more;
                           if (name == dying)
                               more.insert(QStringLiteral("OV_STATION_DIE"), QStringLiteral("1"));
                           return more;
                       })
    {
    }
};

} // namespace PreplanStations

TEST(OpenPreplanStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(PreplanStations::runStation(), 0);
}

TEST(OpenPreplanStations, EveryStationOpensWithTheMastersMapAndStartTime)
{
    PreplanStations::Group group;
    if (group.master->saidNoCore())
        GTEST_SKIP() << "no player core: " << group.master->valueAfter(QStringLiteral("nocore")).toStdString();
    ASSERT_TRUE(group.joined()) << group.all().toStdString();
    group.master->send("open");
    ASSERT_TRUE(group.master->waitFor(QStringLiteral("pushout "))) << group.all().toStdString();
    const QString map = group.master->valueAfter(QStringLiteral("preopen"));
    const QString start = group.master->valueAfter(QStringLiteral("pushout"));
    EXPECT_TRUE(map.startsWith(QStringLiteral("3 "))) << "program, layer and file: " << map.toStdString();
    EXPECT_GT(start.toLongLong(), 0) << "a frame boundary of the master's player clock";
    for (auto &slave : group.slaves) {
        ASSERT_TRUE(slave->waitFor(QStringLiteral("pushout "))) << group.all().toStdString();
        EXPECT_EQ(slave->valueAfter(QStringLiteral("preopen")), map) << group.all().toStdString();
        EXPECT_EQ(slave->valueAfter(QStringLiteral("pushout")), start) << group.all().toStdString();
        EXPECT_EQ(slave->count(QStringLiteral("Time out!")), 0) << group.all().toStdString();
    }
    EXPECT_EQ(group.master->count(QStringLiteral("Time out!")), 0) << group.all().toStdString();
}

TEST(OpenPreplanStations, WhenASlaveDiesTheOthersGoOnAfterTheTimeOut)
{
    PreplanStations::Group group(QStringLiteral("slave2"));
    if (group.master->saidNoCore())
        GTEST_SKIP() << "no player core";
    ASSERT_TRUE(group.joined()) << group.all().toStdString();
    group.master->send("open");
    ASSERT_TRUE(group.master->waitFor(QStringLiteral("pushout "), 90000)) << group.all().toStdString();
    ASSERT_TRUE(group.slaves.at(0)->waitFor(QStringLiteral("pushout "), 90000)) << group.all().toStdString();
    EXPECT_TRUE(group.master->said().contains(QStringLiteral("Time out!"))) << group.all().toStdString();
    EXPECT_FALSE(group.slaves.at(1)->said().contains(QStringLiteral("pushout "))) << "it died before";
    EXPECT_EQ(group.slaves.at(0)->valueAfter(QStringLiteral("preopen")),
              group.master->valueAfter(QStringLiteral("preopen")))
        << "the map was agreed before the slave died";
}
