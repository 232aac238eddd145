// A pre-plan opened through the master's facade on three station processes
// on 127.0.0.1 with one station secret and the lock-step on, each with its
// own real player core: the pre-open and push-out run on every station, and
// each station's output shows the pre-plan's numbered clip from the same
// moment, read back as the frame the output shows against the wall clock
// all three share.
//
// Not run yet: under the lock-step the pre-open answers no working copy on
// any of the three stations (the same opening on one station without the
// lock-step shows the clip, see the pre-plan core test), so no push-out
// follows; the case runs once that is found.
#include "CoreProgramFixture.h"
#include "OvStationProcess.h"
#include "ProgramFileStation.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/UserCommandOpenPreplan.h"
#include "commands/tests/OpenPreplanStation.h"

#include "library/OvMediaLibraryManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageManager.h"
#include "stage/OvVideoPlayerBinding.h"

#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"

#include "OvHostStageRegistry.h"
#include "network/tests/OvLockStepStation.h"

#include <QDateTime>

namespace PreplanCoreStations {

using namespace CommandsTest;

const QString stationCase = QStringLiteral("PreplanCoreStations.DISABLED_Station");
const QByteArray secret = "the show's station secret";
const QString prePlanGuid = QStringLiteral("{7B2A1D66-3F1C-4E8B-8D2F-3C8A7F1E5B12}");
const QString mediaGuid = QStringLiteral("{7B2A1D66-3F1C-4E8B-8D2F-3C8A7F1E5B13}");
const QString programGuid = QStringLiteral("{7B2A1D66-3F1C-4E8B-8D2F-3C8A7F1E5B14}");
const QString layerGuid = QStringLiteral("{7B2A1D66-3F1C-4E8B-8D2F-3C8A7F1E5B15}");
const QString fileGuid = QStringLiteral("{7B2A1D66-3F1C-4E8B-8D2F-3C8A7F1E5B16}");
constexpr int framePeriodMs = 40;

// What one station holds: the real core, its output stage read back, the
// clip's media item and the pre-plan of it.
struct StationCore
{
    bool prepare()
    {
        OvConfiger *settings = OvConfiger::instance();
        settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), OpenPreplanStation::role());
        settings->setConfigValue(QStringLiteral("PrePlanSysnMode"), 0);
        settings->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
        CmdImpl::UserCommand::OpenPreplan::loadedWaitMs = 3000;
        binding = new OvVideoPlayerBinding(OvTest::buildDir() + QStringLiteral("/bin/libMediaPlayCore.so"));
        IVideoPlayerCOM *player = binding->player();
        if (!player)
            return false;
        OvVideoPlayerLoader::install(binding);
        OvSetStageRegistry(new OvHostStageRegistry([player](const QString &id, const QString &name) -> OvStageItem * {
            if (id == OvStageItem::realOutputGuid)
                return new CoreRealStage(player, kClipWidth, kClipHeight);
            return OvCreateStage(&id, &name);
        }));
        stage = dynamic_cast<CoreRealStage *>(OvStageManager::instance()->stage(OvStageItem::realOutputGuid));
        if (!stage || !stage->isMade())
            return false;
        stages.stages.insert(OvStageItem::realOutputGuid, stage);
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
        media = std::make_unique<OvFileMediaItem>(MT_Video, mediaGuid, qEnvironmentVariable("OV_TEST_CLIP"));
        if (!media->initialize())
            return false;
        OvDataPack stored;
        stored.appendChild(storedProgram(player));
        OpenPreplanStation::addCue(library, prePlanGuid, stored);
        return stored.childAt(0).isValid();
    }
    // The clip on one layer, full size, under the GUIDs every station uses.
    OvDataPack storedProgram(IVideoPlayerCOM *player)
    {
        OvProgramItem live(programGuid, QStringLiteral("Cue"));
        if (!live.createProgCoreObj(player))
            return OvDataPack::nullHandle();
        live.open(stage, true);
        auto layer = live.addLayer(layerGuid, QStringLiteral("layer"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(fileGuid, media.get());
        record.position = OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight);
        auto file = OvProgramFileKinds::makeFile(record, media.get(), nullptr);
        const bool placed = file && live.addProgFile(layer.get(), file, true);
        const OvDataPack pack = placed ? live.merge({}, false) : OvDataPack::nullHandle();
        live.close();
        return pack;
    }
    void sample(const QString &shot) { ProgramFileStation::sampleFrames(*stage, shot); }

    // Left for the process's end, as the core must outlive what it draws.
    OvVideoPlayerBinding *binding = nullptr;
    CoreRealStage *stage = nullptr;
    ListedStages stages;
    OvProgramManager *programs = OvProgramManager::instance();
    std::unique_ptr<OvFileMediaItem> media;
    OvMediaLibraryManager library;
};

int runStation()
{
    StationCore core;
    if (!core.prepare()) {
        say(QStringLiteral("nocore"));
        return 0;
    }
    OvUserCallerImpl facade;
    QTemporaryDir shots;
    return NetworkTest::runLockStepStation([&](OvTest::LoopbackStation &, const QString &line) {
        if (line == QLatin1String("open"))
            facade.openPreplan(prePlanGuid, CmdImpl::GlobalCtrl::RealStageGuid, 1, 0);
        else if (line == QLatin1String("shown"))
            say(QStringLiteral("shown %1").arg(core.programs->realStagePrograms().size()));
        else if (line == QLatin1String("sample"))
            core.sample(shots.filePath(QStringLiteral("shot.png")));
    });
}

TEST(PreplanCoreStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(PreplanCoreStations, DISABLED_EveryStationsOutputShowsTheClipFromTheSameFrame)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 250, kClipWidth, kClipHeight, 25, kBits));
    StationGroup group(stationCase, secret, {QStringLiteral("slave1"), QStringLiteral("slave2")},
                       [&clip](const QString &) { return QMap<QString, QString>{{QStringLiteral("OV_TEST_CLIP"), clip}}; });
    if (group.master->waitFor(QStringLiteral("nocore"), 3000))
        GTEST_SKIP() << "no player core: " << group.master->said().toStdString();
    ASSERT_TRUE(group.joined()) << group.all().toStdString();
    group.master->send("open");
    std::vector<StationProcess *> all{group.master.get()};
    for (auto &slave : group.slaves)
        all.push_back(slave.get());
    for (StationProcess *station : all) {
        ASSERT_TRUE(OvTest::turnEventsUntil(
            [station] {
                const int before = station->count(QStringLiteral("shown 1"));
                station->send("shown");
                OvTest::turnEventsUntil([] { return false; }, 200);
                return station->count(QStringLiteral("shown 1")) > before;
            },
            30000))
            << group.all().toStdString();
    }
    QThread::msleep(600);
    for (StationProcess *station : all)
        station->send("sample");
    QList<qint64> starts;
    for (StationProcess *station : all) {
        ASSERT_TRUE(station->waitFor(QStringLiteral("sampled"), 60000)) << group.all().toStdString();
        int reads = 0;
        starts.append(ProgramFileStation::startOf(*station, framePeriodMs, &reads));
        EXPECT_GE(reads, 20) << station->said().right(3000).toStdString();
    }
    std::printf("clip start on the wall clock: master %lld, slave1 %lld, slave2 %lld\n",
                static_cast<long long>(starts[0]), static_cast<long long>(starts[1]), static_cast<long long>(starts[2]));
    for (int i = 1; i < starts.size(); ++i)
        EXPECT_LE(qAbs(starts[i] - starts[0]), framePeriodMs) << "station " << i << ": " << group.all().toStdString();
    for (StationProcess *station : all)
        EXPECT_EQ(station->count(QStringLiteral("Time out!")), 0) << group.all().toStdString();
}

} // namespace PreplanCoreStations
