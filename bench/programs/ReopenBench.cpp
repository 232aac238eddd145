#include "ReopenBench.h"

#include "BenchBareItems.h"
#include "BenchCoreStage.h"
#include "common/BenchPerfWindow.h"
#include "common/BenchCpu.h"
#include "common/BenchStats.h"
#include "common/BenchThreads.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramPackNames.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"

#include "datapack/OvDataPack.h"
#include "safeobject/OvGuid.h"

#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>
#include <optional>

namespace ReopenBench {

namespace {

constexpr int kFiles = 64;
constexpr int kClipLeft = 40;

// What one side of a round took: the wall time, and the processor time of
// the thread that made the calls. The core starts four threads per file
// and waits for each to run, so on a busy machine the wall time is mostly
// waiting; the caller's own processor time is the work each side does.
struct Spent
{
    double wallMs = 0;
    double threadMs = 0;
};

class SpentTimer
{
public:
    SpentTimer() : m_thread(BenchCpu::threadSeconds()) { m_wall.start(); }
    Spent spent() const
    {
        return {double(m_wall.nsecsElapsed()) / 1e6, (BenchCpu::threadSeconds() - m_thread) * 1e3};
    }

private:
    QElapsedTimer m_wall;
    double m_thread;
};

PointRect placeOf(int index)
{
    return OvPointRectGeometry::rectAt(36 * (index % 8), 20 * (index / 8), 32, 18);
}

// The program as a project saves it, with every file's look set.
QString savedProgram(const std::vector<OvFileMediaItem *> &clips)
{
    OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("reopen"), {createGuid()});
    OvDataPack layer = program.child(OvProgramPackNames::layerList).firstChild();
    for (int i = 0; i < kFiles; ++i) {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), clips.at(size_t(i) % clips.size()));
        record.position = placeOf(i);
        record.fAlpha = 0.5f;
        record.hMirror = true;
        record.clipLeft = kClipLeft;
        record.locked = true;
        OvDataPack file;
        file.setName(OvProgramPackNames::file);
        record.toPack(file);
        layer.appendChild(file);
    }
    QString text;
    QXmlStreamWriter writer(&text);
    OvDataPack::writeXml(writer, program);
    return text;
}

OvDataPack readBack(const QString &text)
{
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    OvDataPack pack;
    OvDataPack::readXml(pack, reader);
    return pack;
}

// Our rebuild of the program read back: the XML read is the project's load
// and is left out.
Spent reopen(IVideoPlayerCOM *player, BenchCoreStage &stage, const QString &saved)
{
    OvProgramManager *manager = OvProgramManager::instance();
    const OvDataPack pack = readBack(saved);
    std::optional<BenchPerfWindow> profiled(std::in_place, profiles("reopen"));
    const SpentTimer timer;
    OvProgramItem *program = manager->createProgram(pack);
    if (program) {
        program->createProgCoreObj(player);
        program->open(&stage, true);
    }
    const Spent spent = timer.spent();
    profiled.reset();
    const int made = program ? program->fileCount() : 0;
    if (made != kFiles)
        std::fprintf(stderr, "reopen: only %d of %d files were rebuilt\n", made, kFiles);
    if (program) {
        program->close();
        manager->removeProgram(program);
    }
    return spent;
}

// The core's calls for the same items and their look.
Spent bare(IVideoPlayerCOM *player, IOrvaneRenderTarget *target, const QStringList &paths)
{
    BenchBareItems bare(player);
    const SpentTimer timer;
    IOrvaneProgram *program = bare.addProgram();
    for (int i = 0; i < kFiles; ++i) {
        bare.addItem(program, target, paths.at(i % paths.size()), placeOf(i), [](IOrvaneRenderItem *item) {
            VIDEO_PROPERTY picture{};
            picture.alpha = 0.5f;
            picture.clipLeft = kClipLeft;
            item->SetVideoProperty(&picture);
            item->SetClipStretch(1);
            item->SetMirrorVertical(0);
            item->SetMirrorHorizontal(1);
            item->SetRatioInfo(0.0f, 0xff000000u);
            item->SetRatioEnabled(0, 1);
            item->SetAlphaChannelEnabled(1);
        });
    }
    return timer.spent();
}

} // namespace

bool profiles(const char *section)
{
    const QByteArray only = qgetenv("PROGRAMS_BENCH_PROFILE");
    return only.isEmpty() || only == section;
}

void run(IVideoPlayerCOM *player, BenchCoreStage &stage, const std::vector<OvFileMediaItem *> &clips,
         const QStringList &paths, int rounds)
{
    const QString saved = savedProgram(clips);
    const auto [ourRounds, bareRounds] = BenchThreads::settledRounds(
        "programs_bench reopen", rounds, [&] { return reopen(player, stage, saved); },
        [&] { return bare(player, stage.target(), paths); });
    std::vector<double> ours;
    std::vector<double> core;
    std::vector<double> oursThread;
    std::vector<double> coreThread;
    for (size_t r = 0; r < ourRounds.size(); ++r) {
        ours.push_back(ourRounds[r].wallMs);
        oursThread.push_back(ourRounds[r].threadMs);
        core.push_back(bareRounds[r].wallMs);
        coreThread.push_back(bareRounds[r].threadMs);
    }
    const double whole = BenchStats::median(ours);
    const double anchor = BenchStats::median(core);
    const double wholeThread = BenchStats::median(oursThread);
    const double anchorThread = BenchStats::median(coreThread);
    std::printf("programs_bench: reopening one program of %d files with their look, %d rounds (medians)\n", kFiles,
                rounds);
    std::printf("  rebuild, whole program      %8.3f ms\n", whole);
    std::printf("  the same items made bare    %8.3f ms  (anchor, same run)\n", anchor);
    std::printf("  reopen / bare               %8.2f  (goal <= 1.5)\n", anchor > 0 ? whole / anchor : 0.0);
    std::printf("  rebuild, calling thread     %8.3f ms processor time\n", wholeThread);
    std::printf("  bare, calling thread        %8.3f ms processor time  (anchor, same run)\n", anchorThread);
    std::printf("  reopen / bare, that thread  %8.2f\n", anchorThread > 0 ? wholeThread / anchorThread : 0.0);
}

} // namespace ReopenBench
