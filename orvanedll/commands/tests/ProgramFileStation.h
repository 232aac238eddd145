#pragma once
// One station process of the program-file station suite and bench: the real
// player core through the station's own player binding, its output stage
// with one playing program of one layer, and a numbered clip's media item
// (the path in OV_TEST_CLIP), all under GUIDs every station shares. Lines:
// "add [guid]" places the clip on the program (the Add says when it plays),
// "sample" reads the frame numbers the output shows with the wall clock,
// "seeks" posts a thousand seeks of the file from busy main-thread work,
// "count <n>" tells how many seeks arrived from peers and where the file is,
// "groupseek <ms>" moves the output stage's program there on every station,
// "replace" replaces the clip's file by a file of a second media item of it,
// "batchreplace" does so through the program manager's batch replacement,
// "pause" pauses the clip's file on every station,
// "files" tells which of the two files are there and whether each plays,
// "state <guid>" how that file stands and whether the output's program
// holds it; each replacement or file play command that arrives from a peer
// is told as "received <type>".
#include "CoreProgramFixture.h"

#include "OvHostProgramRegistry.h"

#include "commands/ProgramFileAdd.h"
#include "commands/ProgramFileBatchReplaceEnd.h"
#include "commands/ProgramFilePlayPause.h"
#include "commands/ProgramFileReplaceBegin.h"
#include "commands/ProgramFileSeek.h"
#include "commands/ProgramGroupSeek.h"

#include "network/tests/OvLockStepCoreStation.h"
#include "shell/OvSDNetwork.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvProgramManager.h"
#include "stage/OvVideoPlayerBinding.h"

#include "command/OvCommandManager.h"
#include "interfaces/IOrvaneMedia.h"
#include "support/OvTestPaths.h"

#include <QDateTime>

#include <algorithm>
#include <climits>

namespace ProgramFileStation {

using CommandsTest::say;
using namespace CommandsTest;

inline const QString mediaGuid = QStringLiteral("{6c1d5a2e-0b7e-4d55-9a51-3a3f10000001}");
inline const QString programGuid = QStringLiteral("{6c1d5a2e-0b7e-4d55-9a51-3a3f10000002}");
inline const QString layerGuid = QStringLiteral("{6c1d5a2e-0b7e-4d55-9a51-3a3f10000003}");
inline const QString fileGuid = QStringLiteral("{6c1d5a2e-0b7e-4d55-9a51-3a3f10000004}");
// A second media item of the same clip, and the file that replaces the
// first file by it.
inline const QString otherMediaGuid = QStringLiteral("{6c1d5a2e-0b7e-4d55-9a51-3a3f10000005}");
inline const QString replacingGuid = QStringLiteral("{6c1d5a2e-0b7e-4d55-9a51-3a3f10000006}");
// The file a batch replacement of the first file by the second media makes.
inline const QString batchGuid = QStringLiteral("{6c1d5a2e-0b7e-4d55-9a51-3a3f10000007}");
constexpr int masterRole = 2;
// Content commands reach the backup and display stations.
constexpr int backupRole = 4;
constexpr int seekCount = 1000;

// Frame numbers the output shows, with the wall clock they were read at.
inline void sampleFrames(CoreRealStage &stage, const QString &shot)
{
    for (int i = 0; i < 40; ++i) {
        const qint64 at = QDateTime::currentMSecsSinceEpoch();
        const int number = frameNumber(stage.readBack(shot));
        say(QStringLiteral("frame %1 %2 %3").arg(at).arg(QDateTime::currentMSecsSinceEpoch() - at).arg(number));
        QThread::msleep(30);
    }
    say(QStringLiteral("sampled"));
}

// What a station holds: the real core's output stage with one playing
// program of one layer, and the clip's media item, all under the GUIDs the
// other station uses.
struct StationStage
{
    bool prepare()
    {
        // The station's own player binding, as the program loads it: it
        // answers the frame-aligned start times and relays the core's reports.
        binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
        player = binding->player();
        if (!player)
            return false;
        OvVideoPlayerLoader::install(binding);
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        media = std::make_unique<OvFileMediaItem>(MT_Video, mediaGuid, qEnvironmentVariable("OV_TEST_CLIP"));
        otherMedia = std::make_unique<OvFileMediaItem>(MT_Video, otherMediaGuid, qEnvironmentVariable("OV_TEST_CLIP"));
        if (!media->initialize() || !otherMedia->initialize())
            return false;
        stage = std::make_unique<CoreRealStage>(player, kClipWidth, kClipHeight);
        program = std::make_unique<OvProgramItem>(programGuid, QStringLiteral("Output"));
        if (!stage->isMade() || !program->createProgCoreObj(player))
            return false;
        program->open(stage.get(), true);
        // The stage shows the program: the group seek finds it there.
        const QList<OvCanvasItem *> canvases = stage->canvasInStage(true);
        if (!canvases.isEmpty())
            stage->setCurrentCanvas(canvases.last());
        stages.stages.insert(OvStageItem::realOutputGuid, stage.get());
        program->addLayer(layerGuid, QStringLiteral("layer"), 0);
        program->play(0);
        return program->isProgramPlaying();
    }
    void sample(const QString &shot) { sampleFrames(*stage, shot); }

    IVideoPlayerCOM *player = nullptr;
    // Left for the process's end: closing it would stop the core under the
    // stage that still draws.
    OvVideoPlayerBinding *binding = nullptr;
    OvProgramManager *manager = OvProgramManager::instance();
    std::unique_ptr<OvFileMediaItem> media, otherMedia;
    std::unique_ptr<CoreRealStage> stage;
    std::unique_ptr<OvProgramItem> program;
    ListedStages stages;
    int seeksReceived = 0;
};

// How the file of that GUID stands ("gone", "playing", "paused" or "still"
// when its core does neither), and whether it is on the output's program.
inline QString fileState(const QString &guid, const OvProgramItem *output)
{
    auto *file = OvSafeObject::castGet<OvProgramFileItem>(guid);
    if (!file)
        return QStringLiteral("gone");
    int32_t state = -1;
    if (file->coreObj())
        file->coreObj()->GetPlayStatus(&state);
    const QString shown = state == PS_PLAYING  ? QStringLiteral("playing")
                          : state == PS_PAUSED ? QStringLiteral("paused")
                                               : QStringLiteral("still");
    return shown + (file->program() == output ? QStringLiteral(" on output") : QStringLiteral(" elsewhere"));
}

// The commands of a replacement and the file play command, told when a
// peer's arrives.
inline bool isReplacementCommand(int type)
{
    return (type >= CmdImpl::ProgramFile::ReplaceBegin::typeId && type <= CmdImpl::ProgramFile::BatchReplaceEnd::typeId)
           || type == CmdImpl::ProgramFile::PlayPause::typeId;
}

// What the station network delivers to this station (bus 2521): the seeks
// counted, the replacement commands said as they arrive.
class ReceivedCommands : public QObject
{
public:
    explicit ReceivedCommands(StationStage &held) : m_held(held)
    {
        OvMsgEngine::instance()->subscribe(this, OvSDNetwork::CommandArrived);
    }
    ~ReceivedCommands() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override;

private:
    StationStage &m_held;
};

inline int run()
{
    StationStage held;
    ReceivedCommands received(held);
    QTemporaryDir shots;
    return NetworkTest::runCoreLockStepStation(
        [&](const QString &line) {
            if (line == QLatin1String("add") || line.startsWith(QLatin1String("add "))) {
                // "add <guid>" places another file under that GUID.
                const QString guid = line.size() > 4 ? line.mid(4) : fileGuid;
                OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Add>(
                    guid, mediaGuid, layerGuid, OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight), 0,
                    false));
                say(QStringLiteral("added %1").arg(guid));
            } else if (line == QLatin1String("replace")) {
                auto *file = OvSafeObject::castGet<OvProgramFileItem>(fileGuid);
                OvProgramFileItem *made = held.manager->replaceProgramFile(file, held.otherMedia.get(), false,
                                                                           replacingGuid, nullptr, 1, false);
                say(QStringLiteral("replaced %1").arg(made ? made->guid() : QStringLiteral("none")));
            } else if (line == QLatin1String("batchreplace")) {
                auto *file = OvSafeObject::castGet<OvProgramFileItem>(fileGuid);
                const bool replaced = file && held.manager->batchReplaceMedia({{fileGuid, batchGuid}}, {file},
                                                                              held.otherMedia.get(), 0, false);
                say(QStringLiteral("batchreplaced %1").arg(replaced));
            } else if (line == QLatin1String("pause")) {
                OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::PlayPause>(fileGuid, false, 0));
                say(QStringLiteral("paused"));
            } else if (line.startsWith(QLatin1String("state "))) {
                say(line + QLatin1Char(' ') + fileState(line.mid(6), held.program.get()));
            } else if (line == QLatin1String("files")) {
                // Which of the two files are there, and whether each plays.
                for (const QString &guid : {fileGuid, replacingGuid}) {
                    auto *file = OvSafeObject::castGet<OvProgramFileItem>(guid);
                    int32_t state = -1;
                    if (file && file->coreObj())
                        file->coreObj()->GetPlayStatus(&state);
                    say(QStringLiteral("file %1 %2").arg(guid, !file ? QStringLiteral("gone")
                                                               : state == PS_PLAYING ? QStringLiteral("playing")
                                                                                     : QStringLiteral("still")));
                }
            } else if (line == QLatin1String("sample")) {
                held.sample(shots.filePath(QStringLiteral("shot.png")));
            } else if (line == QLatin1String("seeks")) {
                // Posted from other main-thread work: none runs before it ends.
                OvCMD::postToMainThread([] {
                    for (int i = 1; i <= seekCount; ++i)
                        OvCMD::postCommand(std::make_shared<CmdImpl::ProgramFile::Seek>(fileGuid, 4 * i));
                });
                say(QStringLiteral("posted"));
            } else if (line.startsWith(QLatin1String("groupseek "))) {
                OvCMD::executeCommand(std::make_shared<CmdImpl::Program::GroupSeek>(true, line.mid(10).toLongLong()));
                say(QStringLiteral("groupsought %1").arg(held.program->isSeeked()));
            } else if (line.startsWith(QLatin1String("count "))) {
                OvProgramFileItem *file = OvSafeObject::castGet<OvProgramFileItem>(fileGuid);
                say(QStringLiteral("seeks#%1 %2 at %3")
                        .arg(line.mid(6))
                        .arg(held.seeksReceived)
                        .arg(file ? file->cachedPosition() : -1));
            }
        },
        [&] {
            OvConfiger::instance()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
            say(held.prepare() ? QStringLiteral("stage ready") : QStringLiteral("no stage"));
        });
}

inline void ReceivedCommands::customEvent(QEvent *event)
{
    const auto *data = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *command = data ? data->valueAs<std::tuple<QString, int, OvDataPack>>() : nullptr;
    if (!command)
        return;
    const int type = std::get<1>(*command);
    if (type == CmdImpl::ProgramFile::Seek::typeId)
        ++m_held.seeksReceived;
    if (isReplacementCommand(type))
        say(QStringLiteral("received %1").arg(type));
}

// Frames of the numbered clip the stations play, over and over (the
// default length of a loop below).
constexpr int clipFrames = 250;

// When each station's clip showed its frame 0 on the wall clock, from every
// frame number read after `from` characters of what it said (its read's
// middle moment less the frames shown): the median over the reads; also the
// lowest frame number read. The clip plays in a loop: a number lower than
// the one before is of its next pass, and counts on from the clip's end (a
// slow read that went past the end gave a start one pass later, and a
// wrong lowest frame).
inline qint64 startOf(CommandsTest::StationProcess &station, int framePeriodMs, int *reads, int from = 0,
                      int *lowest = nullptr, int loopFrames = clipFrames)
{
    QList<qint64> starts;
    int least = INT_MAX;
    int passes = 0;
    int previous = -1;
    for (const QString &line : station.said().mid(from).split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '));
        if (parts.size() != 4 || parts[0] != QLatin1String("frame") || parts[3].toInt() < 0)
            continue;
        const int number = parts[3].toInt();
        if (previous >= 0 && number + loopFrames / 2 < previous)
            ++passes;
        previous = number;
        const qint64 shown = number + qint64(passes) * loopFrames;
        least = std::min<qint64>(least, shown);
        starts.append(parts[1].toLongLong() + parts[2].toLongLong() / 2 - framePeriodMs * shown);
    }
    *reads = starts.size();
    if (lowest)
        *lowest = least;
    if (starts.isEmpty())
        return 0;
    std::sort(starts.begin(), starts.end());
    return starts.at(starts.size() / 2);
}

// How far apart two stations' starts are, within one pass of the looping
// clip: a station whose reads began on the next pass shows the same frame
// at the same moment as one whose reads began on this one.
inline qint64 startGap(qint64 first, qint64 second, int framePeriodMs, int loopFrames = clipFrames)
{
    const qint64 pass = qint64(loopFrames) * framePeriodMs;
    qint64 gap = (first - second) % pass;
    if (gap > pass / 2)
        gap -= pass;
    else if (gap < -pass / 2)
        gap += pass;
    return qAbs(gap);
}

// Both stations' outputs read over the same moments, a little after their
// clips started: when each clip showed its frame 0, and how many reads
// told.
struct SampledStarts
{
    bool sampled = false;
    qint64 first = 0;
    qint64 second = 0;
    int firstReads = 0;
    int secondReads = 0;
};

inline SampledStarts sampleBoth(CommandsTest::StationProcess &first, CommandsTest::StationProcess &second,
                                int framePeriodMs, int loopFrames = clipFrames)
{
    SampledStarts starts;
    QThread::msleep(600);
    first.send("sample");
    second.send("sample");
    starts.sampled = first.waitFor(QStringLiteral("sampled"), 60000) && second.waitFor(QStringLiteral("sampled"), 60000);
    starts.first = startOf(first, framePeriodMs, &starts.firstReads, 0, nullptr, loopFrames);
    starts.second = startOf(second, framePeriodMs, &starts.secondReads, 0, nullptr, loopFrames);
    return starts;
}

} // namespace ProgramFileStation
