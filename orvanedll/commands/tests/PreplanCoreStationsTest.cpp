// A pre-plan opened through the master's facade on three station processes
// on 127.0.0.1 with one station secret and the lock-step on, each with its
// own real player core: the pre-open and push-out run on every station, the
// opened copies carry the same agreed GUIDs, and each station's output shows
// the pre-plan's numbered clip from the same moment, read back as the frame
// the output shows against the wall clock all three share. Each station's
// library has its fixed groups, as a station with a project open has: the
// opening makes its working copy in the hidden one.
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
#include "network/tests/OvLockStepCoreStation.h"

#include <QDateTime>
#include <QSet>
#include <QTimer>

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
        binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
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
        // The fixed groups, the hidden one among them, where an opening
        // makes its working copy.
        library.makeDefaultGroups(false);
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
        // "停止播放" chosen on the file: its cut played once, then stopped.
        if (placed && qEnvironmentVariableIsSet("OV_TEST_PLAY_ONCE"))
            file->setPlayMode(6, true, false);
        const OvDataPack pack = placed ? live.merge({}, false) : OvDataPack::nullHandle();
        live.close();
        return pack;
    }
    void sample(const QString &shot) { ProgramFileStation::sampleFrames(*stage, shot); }
    // Every play state the opened files report from the core, from the
    // state each has when first seen.
    void watchOpenedFiles()
    {
        for (OvProgramItem *program : programs->realStagePrograms())
            for (OvProgramFileItem *file : program->getAllFiles()) {
                if (watched.contains(file))
                    continue;
                watched.insert(file);
                states.append(file->playState());
                QObject::connect(file, &OvProgramFileItem::playStateChanged, [this](int state) { states.append(state); });
            }
    }
    QString playStates() const
    {
        QStringList seen;
        for (int state : states)
            seen << QString::number(state);
        QStringList now;
        QStringList modes;
        for (OvProgramItem *program : programs->realStagePrograms())
            for (OvProgramFileItem *file : program->getAllFiles()) {
                now << QString::number(file->playState());
                const st_ProgramFileInfoStru &record = file->record();
                modes << QStringLiteral("%1/%2/%3").arg(record.endMode).arg(record.playMode).arg(record.playCount);
            }
        return QStringLiteral("seen %1 now %2 modes %3")
            .arg(seen.join(QLatin1Char(',')), now.join(QLatin1Char(',')), modes.join(QLatin1Char(',')));
    }
    // The GUIDs the opened copy's programs, layers and files carry, which
    // the stations agreed on.
    QStringList openedIds() const
    {
        QStringList ids;
        for (OvProgramItem *program : programs->realStagePrograms()) {
            ids << program->guid();
            for (const auto &layer : program->getLayers())
                ids << layer->guid();
            for (OvProgramFileItem *file : program->getAllFiles())
                ids << file->guid();
        }
        return ids;
    }

    // Left for the process's end, as the core must outlive what it draws.
    OvVideoPlayerBinding *binding = nullptr;
    CoreRealStage *stage = nullptr;
    ListedStages stages;
    OvProgramManager *programs = OvProgramManager::instance();
    std::unique_ptr<OvFileMediaItem> media;
    OvMediaLibraryManager library;
    QSet<OvProgramFileItem *> watched;
    QList<int> states;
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
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&core] { core.watchOpenedFiles(); });
    watch.start(10);
    return NetworkTest::runCoreLockStepStation([&](const QString &line) {
        if (line == QLatin1String("open"))
            facade.openPreplan(prePlanGuid, CmdImpl::GlobalCtrl::RealStageGuid, 1, 0);
        else if (line == QLatin1String("shown"))
            say(QStringLiteral("shown %1").arg(core.programs->realStagePrograms().size()));
        else if (line == QLatin1String("sample"))
            core.sample(shots.filePath(QStringLiteral("shot.png")));
        else if (line == QLatin1String("ids"))
            say(QStringLiteral("opened ids %1").arg(core.openedIds().join(QLatin1Char(' '))));
        else if (line == QLatin1String("states"))
            say(QStringLiteral("play states %1").arg(core.playStates()));
    });
}

TEST(PreplanCoreStations, DISABLED_Station)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    EXPECT_EQ(runStation(), 0);
}

TEST(PreplanCoreStations, EveryStationsOutputShowsTheClipFromTheSameFrame)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, ProgramFileStation::clipFrames, kClipWidth, kClipHeight, 25, kBits));
    NetworkTest::CoreGroup group(stationCase, secret, {QStringLiteral("slave1"), QStringLiteral("slave2")},
                       [&clip](const QString &) { return QMap<QString, QString>{{QStringLiteral("OV_TEST_CLIP"), clip}}; });
    if (group.master->saidNoCore())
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
    QStringList opened;
    for (StationProcess *station : all) {
        station->send("ids");
        opened << station->valueAfter(QStringLiteral("opened ids"));
    }
    EXPECT_EQ(opened.first().split(QLatin1Char(' ')).size(), 3) << "a program, its layer and its file";
    for (const QString &ids : opened) {
        EXPECT_EQ(ids, opened.first()) << "every station's copy carries the agreed GUIDs";
        for (const QString &stored : {programGuid, layerGuid, fileGuid})
            EXPECT_FALSE(ids.contains(stored)) << "the copy has GUIDs of its own";
    }
    std::printf("clip start on the wall clock: master %lld, slave1 %lld, slave2 %lld\n",
                static_cast<long long>(starts[0]), static_cast<long long>(starts[1]), static_cast<long long>(starts[2]));
    for (int i = 1; i < starts.size(); ++i)
        EXPECT_LE(ProgramFileStation::startGap(starts[i], starts[0], framePeriodMs), framePeriodMs) << "station " << i << ": " << group.all().toStdString();
    for (StationProcess *station : all)
        EXPECT_EQ(station->count(QStringLiteral("Time out!")), 0) << group.all().toStdString();
}

// A pre-plan whose file plays its cut once and stops, opened through the
// master's facade on two stations: each station's core plays the file, ends
// it once and does not start it again.
TEST(PreplanCoreStations, ThePrePlansFilePlaysOnceAndStopsOnEveryStation)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("short.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 40, kClipWidth, kClipHeight, 25, kBits));
    NetworkTest::CoreGroup group(stationCase, secret, {QStringLiteral("backup")}, [&clip](const QString &) {
        return QMap<QString, QString>{{QStringLiteral("OV_TEST_CLIP"), clip}, {QStringLiteral("OV_TEST_PLAY_ONCE"), "1"}};
    });
    if (group.master->saidNoCore())
        GTEST_SKIP() << "no player core: " << group.master->said().toStdString();
    ASSERT_TRUE(group.joined()) << group.all().toStdString();
    group.master->send("open");
    const QString played = QString::number(PS_PLAYING);
    const QString complete = QString::number(PS_PLAY_COMPLETE);
    // The station's answer to this question, not an earlier one.
    const auto statesOf = [](StationProcess *station) {
        const QString marker = QStringLiteral("play states ");
        const int before = station->count(marker);
        station->send("states");
        if (!OvTest::turnEventsUntil([&] { return station->count(marker) > before; }, 10000))
            return QString();
        const QString said = station->said();
        const int at = said.lastIndexOf(marker) + marker.size();
        return said.mid(at, said.indexOf(QLatin1Char('\n'), at) - at).trimmed();
    };
    const auto seenOf = [](const QString &states) { return states.section(QLatin1Char(' '), 1, 1).split(QLatin1Char(',')); };
    std::vector<StationProcess *> both{group.master.get(), group.slaves.front().get()};
    for (StationProcess *station : both) {
        QString states;
        EXPECT_TRUE(OvTest::turnEventsUntil(
            [&] {
                states = statesOf(station);
                return seenOf(states).contains(complete);
            },
            30000))
            << states.toStdString() << "\n" << group.all().toStdString();
    }
    // Well past the end, nothing started again.
    OvTest::turnEventsUntil([] { return false; }, 1500);
    for (StationProcess *station : both) {
        const QString states = statesOf(station);
        const QStringList seen = seenOf(states);
        std::printf("%s play states: %s\n", station == both[0] ? "master" : "backup", qPrintable(states));
        EXPECT_EQ(seen.count(played), 1) << "played once: " << states.toStdString();
        EXPECT_EQ(seen.count(complete), 1) << "ended once: " << states.toStdString();
        EXPECT_EQ(states.section(QLatin1Char(' '), 3, 3), complete) << "stopped at the end: " << states.toStdString();
        EXPECT_EQ(states.section(QLatin1Char(' '), 5), QStringLiteral("0/2/1"))
            << "the opened copy stops after one run of its cut: " << states.toStdString();
    }
}

} // namespace PreplanCoreStations
