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
#include "common/BenchStats.h"
#include "support/OvCoreCanvas.h"
#include "support/OvFixedCanvas.h"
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
#include "clock/OvThreadCpuTime.h"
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

// A stage whose canvases are canvases of the real core.
class CoreStage : public OvStageItem
{
public:
    explicit CoreStage(IVideoPlayerCOM *player) : m_canvas(player, 320, 180), m_shown(m_canvas.target(), QStringLiteral("Canvas_bench"), this) {}
    QString guid() const override { return preeditGuid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override { return &m_shown; }
    void endPerform(OvProgramItem *) override {}
    IOrvaneRenderTarget *target() const { return m_canvas.target(); }

private:
    OvTest::CoreCanvas m_canvas;
    OvTest::FixedCanvas m_shown;
};

OvDataPack filePack(OvMediaItemBase *media, int index)
{
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
    record.position = OvPointRectGeometry::rectAt(8 * (index % 20), 4 * (index / 20), 32, 18);
    OvDataPack pack;
    pack.setName(QStringLiteral("file"));
    record.toPack(pack);
    return pack;
}

// Wall and main-thread CPU time of one side, in ms for all items.
struct Spent
{
    double wallMs = 0;
    double cpuMs = 0;
};

class SpentTimer
{
public:
    SpentTimer() : m_cpuStart(OvThreadCpuTime::seconds()) { m_wall.start(); }
    Spent spent() const
    {
        return Spent{double(m_wall.nsecsElapsed()) / 1e6, (OvThreadCpuTime::seconds() - m_cpuStart) * 1e3};
    }

private:
    QElapsedTimer m_wall;
    double m_cpuStart;
};

// Our whole path.
Spent buildThroughRegistry(IVideoPlayerCOM *player, CoreStage &stage, const std::vector<OvFileMediaItem *> &clips)
{
    OvProgramManager *manager = OvProgramManager::instance();
    std::vector<OvDataPack> packs;
    for (int i = 0; i < kPrograms * kFilesPerProgram; ++i)
        packs.push_back(filePack(clips.at(size_t(i % kClips)), i));
    const SpentTimer timer;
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
    const Spent spent = timer.spent();
    if (made != kPrograms * kFilesPerProgram)
        std::fprintf(stderr, "only %d of %d file items were made\n", made, kPrograms * kFilesPerProgram);
    for (OvProgramItem *program : manager->programs())
        program->close();
    manager->closeAllPrograms();
    return spent;
}

// The core's own calls for the same items.
Spent buildBare(IVideoPlayerCOM *player, IOrvaneRenderTarget *target, const QStringList &paths)
{
    std::vector<IOrvaneProgram *> programs;
    std::vector<IOrvaneFile *> files;
    std::vector<IOrvaneRenderItem *> items;
    const SpentTimer timer;
    for (int p = 0; p < kPrograms; ++p) {
        IOrvaneProgram *program = nullptr;
        player->CreateProgram(&program);
        programs.push_back(program);
        for (int f = 0; f < kFilesPerProgram; ++f) {
            const int index = p * kFilesPerProgram + f;
            IOrvaneFile *file = nullptr;
            if (FAILED(player->CreateFile(&file)) || !file)
                continue;
            file->SetVideoRenderOption(0);
            file->Pause(0);
            file->SetVideoPreviewMode(0);
            file->SetSourceTag(L"bench");
            file->OpenFile(paths.at(index % kClips).toStdWString().c_str());
            files.push_back(file);
            IOrvaneRenderItem *item = nullptr;
            if (FAILED(player->CreateRenderItem(&item)) || !item)
                continue;
            const PointRect source = OvPointRectGeometry::rectAt(0, 0, 160, 90);
            const PointRect placed = OvPointRectGeometry::rectAt(8 * (index % 20), 4 * (index / 20), 32, 18);
            item->SetSource(file, &source, target, &placed);
            PLAY_PROPERTY play{};
            play.loop = 1;
            play.playCount = 1;
            play.fSpeed = 1.0f;
            item->SetPlayProperty(&play);
            if (program)
                program->AddRenderItem(item);
            items.push_back(item);
        }
    }
    const Spent spent = timer.spent();
    for (size_t i = 0; i < items.size(); ++i) {
        if (programs.at(i / kFilesPerProgram))
            programs.at(i / kFilesPerProgram)->DeleteRenderItem(items.at(i));
        player->RemoveRenderItem(items.at(i));
        items.at(i)->Release();
    }
    for (IOrvaneFile *file : files) {
        file->Close();
        player->RemoveFile(file);
        file->Release();
    }
    for (IOrvaneProgram *program : programs) {
        if (!program)
            continue;
        player->RemoveProgram(program);
        program->Release();
    }
    return spent;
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
    std::vector<double> oursCpu;
    std::vector<double> coreCpu;
    {
        CoreStage stage(player);
        // One round each to warm the caches and the core's pools.
        buildThroughRegistry(player, stage, clips);
        buildBare(player, stage.target(), paths);
        for (int r = 0; r < rounds(); ++r) {
            const Spent whole = buildThroughRegistry(player, stage, clips);
            const Spent bare = buildBare(player, stage.target(), paths);
            ours.push_back(whole.wallMs);
            oursCpu.push_back(whole.cpuMs);
            core.push_back(bare.wallMs);
            coreCpu.push_back(bare.cpuMs);
            app.processEvents();
        }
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
    // The same split in CPU of the calling thread: what waiting on the
    // core's threads or other programs on the machine leave out.
    const double wholeCpu = BenchStats::median(oursCpu) / items;
    const double coreCpuSide = BenchStats::median(coreCpu) / items;
    const double ourCpuSide = std::max(0.0, wholeCpu - coreCpuSide);
    std::printf("  CPU: ours whole %.3f ms, core %.3f ms, our side %.3f ms, our side / core side %.2f\n", wholeCpu,
                coreCpuSide, ourCpuSide, coreCpuSide > 0 ? ourCpuSide / coreCpuSide : 0.0);
    manager->setRegistry(nullptr);
    OvVideoPlayerLoader::install(nullptr);
    return 0;
}
