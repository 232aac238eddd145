// What making program file items costs on our side, beside what the player
// core's own create calls for them cost, measured in the same run.
//
// Ours: 20 programs built through the host's program registry, each opened
// on a canvas of the real player core (software device), then 20 file items
// per program added from saved "file" packs (layer->addFileFromPack): the
// registry, the kinds' makers, the record, the media's core object, the
// render rectangle and its render item on the program.
//
// Anchor: for the same 400 items, the player core calls the product makes
// for them, made bare in the same order on the same player and canvases:
// CreateFile, SetVideoRenderOption, Pause, SetVideoPreviewMode,
// SetSourceTag, OpenFile, CreateRenderItem, SetSource, SetPlayProperty and
// the program's AddRenderItem.
//
// Prints, per item, the median over PROGRAMS_BENCH_ROUNDS rounds (default
// 3): our whole time, the core's time, our side (whole minus core), the
// core's share of the whole and our side over the core's side (goal <= 1).
// Then the reopen of one saved program (ReopenBench.h).
#include "BenchBareItems.h"
#include "BenchCoreStage.h"
#include "ReopenBench.h"
#include "common/BenchPerfWindow.h"
#include "common/BenchStats.h"
#include "common/BenchThreads.h"
#include "support/OvTestPaths.h"

#include "OvHostProgramRegistry.h"

#include "media/OvFileMediaItem.h"
#include "media/OvVideoPlayerLoader.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStageItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvVideoPlayerBinding.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr int kPrograms = 20;
constexpr int kFilesPerProgram = 20;
constexpr int kClips = 4;

int rounds()
{
    const char *text = std::getenv("PROGRAMS_BENCH_ROUNDS");
    return std::max(1, text ? std::atoi(text) : 3);
}

OvDataPack filePack(OvMediaItemBase *media, int index)
{
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
    record.position = OvPointRectGeometry::rectAt(8 * (index % 20), 4 * (index / 20), 32, 18);
    OvDataPack pack;
    pack.setName(QStringLiteral("file"));
    record.toPack(pack);
    return pack;
}

// Our whole path, in ms for all items.
double buildThroughRegistry(IVideoPlayerCOM *player, BenchCoreStage &stage, const std::vector<OvFileMediaItem *> &clips)
{
    OvProgramManager *manager = OvProgramManager::instance();
    std::vector<OvDataPack> packs;
    for (int i = 0; i < kPrograms * kFilesPerProgram; ++i)
        packs.push_back(filePack(clips.at(size_t(i % kClips)), i));
    // Only the timed part is profiled; the window opens outside the timer.
    std::optional<BenchPerfWindow> profiled(std::in_place, ReopenBench::profiles("items"));
    QElapsedTimer timer;
    timer.start();
    int made = 0;
    for (int p = 0; p < kPrograms; ++p) {
        OvProgramItem *program =
            manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("bench %1").arg(p), {}));
        program->createProgCoreObj(player);
        program->open(&stage, true);
        auto layer = program->addLayer(createGuid(), QStringLiteral("L"), 0);
        for (int f = 0; f < kFilesPerProgram; ++f)
            made += layer->addFileFromPack(packs.at(size_t(p * kFilesPerProgram + f)), nullptr, true) ? 1 : 0;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    profiled.reset();
    if (made != kPrograms * kFilesPerProgram)
        std::fprintf(stderr, "only %d of %d file items were made\n", made, kPrograms * kFilesPerProgram);
    for (OvProgramItem *program : manager->programs())
        program->close();
    manager->closeAllPrograms();
    return ms;
}

// The core's own calls for the same items, in ms for all items.
double buildBare(IVideoPlayerCOM *player, IOrvaneRenderTarget *target, const QStringList &paths)
{
    BenchBareItems bare(player);
    QElapsedTimer timer;
    timer.start();
    for (int p = 0; p < kPrograms; ++p) {
        IOrvaneProgram *program = bare.addProgram();
        for (int f = 0; f < kFilesPerProgram; ++f) {
            const int index = p * kFilesPerProgram + f;
            bare.addItem(program, target, paths.at(index % kClips),
                         OvPointRectGeometry::rectAt(8 * (index % 20), 4 * (index / 20), 32, 18));
        }
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Log lines cost both sides alike and only add noise.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    InvokerHelper::initOnLoad();
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("RenderEngine"), 0);
    settings->setConfigValue(QStringLiteral("Adapter"), 0);
    settings->setConfigValue(QStringLiteral("FPSFixed"), false);
    settings->setConfigValue(QStringLiteral("SyncFPS"), 3);
    OvVideoPlayerBinding binding(OvTest::playerCoreLibraryPath());
    IVideoPlayerCOM *player = binding.player();
    if (!player) {
        std::fprintf(stderr, "no player core: %s\n", qPrintable(binding.missingPlayerReason()));
        return 1;
    }
    OvVideoPlayerLoader::install(&binding);
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));

    QTemporaryDir dir;
    QStringList paths;
    std::vector<std::unique_ptr<OvFileMediaItem>> owned;
    std::vector<OvFileMediaItem *> clips;
    for (int c = 0; c < kClips; ++c) {
        const QString path = dir.filePath(QStringLiteral("clip%1.mp4").arg(c));
        const int made = QProcess::execute(
            QStringLiteral("ffmpeg"),
            {"-loglevel", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("testsrc2=s=160x90:r=25:d=2"), "-f",
             "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2", "-c:v", "libx264", "-pix_fmt",
             "yuv420p", "-c:a", "aac", "-shortest", path});
        if (made != 0) {
            std::fprintf(stderr, "ffmpeg failed\n");
            return 1;
        }
        paths.append(path);
        owned.push_back(std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), path));
        owned.back()->initialize();
        clips.push_back(owned.back().get());
    }

    std::vector<double> ours;
    std::vector<double> core;
    {
        BenchCoreStage stage(player);
        std::tie(ours, core) = BenchThreads::settledRounds(
            "programs_bench items", rounds(), [&] { return buildThroughRegistry(player, stage, clips); },
            [&] { return buildBare(player, stage.target(), paths); });
    }
    const double items = kPrograms * kFilesPerProgram;
    const double whole = BenchStats::median(ours) / items;
    const double coreSide = BenchStats::median(core) / items;
    const double ourSide = std::max(0.0, whole - coreSide);
    std::printf("programs_bench: %d programs x %d file items from packs, %d rounds (medians)\n", kPrograms,
                kFilesPerProgram, rounds());
    std::printf("  ours, whole per item        %8.3f ms\n", whole);
    std::printf("  core create calls per item  %8.3f ms  (anchor, same run)\n", coreSide);
    std::printf("  our side per item           %8.3f ms\n", ourSide);
    std::printf("  core share of the whole     %8.1f %%\n", whole > 0 ? 100.0 * coreSide / whole : 0.0);
    std::printf("  our side / core side        %8.2f  (goal <= 1)\n", coreSide > 0 ? ourSide / coreSide : 0.0);
    {
        BenchCoreStage stage(player);
        ReopenBench::run(player, stage, clips, paths, rounds());
    }
    manager->setRegistry(nullptr);
    OvVideoPlayerLoader::install(nullptr);
    return 0;
}
