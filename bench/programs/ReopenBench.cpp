#include "ReopenBench.h"

#include "BenchBareItems.h"
#include "BenchCoreStage.h"
#include "common/BenchPerfWindow.h"
#include "common/BenchStats.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramPackNames.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"

#include "datapack/OvDataPack.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>
#include <optional>

namespace ReopenBench {

namespace {

constexpr int kFiles = 64;
constexpr int kClipLeft = 40;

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

// Our rebuild of the program read back, in ms: the XML read is the
// project's load and is left out.
double reopen(IVideoPlayerCOM *player, BenchCoreStage &stage, const QString &saved)
{
    OvProgramManager *manager = OvProgramManager::instance();
    const OvDataPack pack = readBack(saved);
    std::optional<BenchPerfWindow> profiled(std::in_place, profiles("reopen"));
    QElapsedTimer timer;
    timer.start();
    OvProgramItem *program = manager->createProgram(pack);
    if (program) {
        program->createProgCoreObj(player);
        program->open(&stage, true);
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    profiled.reset();
    const int made = program ? program->fileCount() : 0;
    if (made != kFiles)
        std::fprintf(stderr, "reopen: only %d of %d files were rebuilt\n", made, kFiles);
    if (program) {
        program->close();
        manager->removeProgram(program);
    }
    return ms;
}

// The core's calls for the same items and their look, in ms.
double bare(IVideoPlayerCOM *player, IOrvaneRenderTarget *target, const QStringList &paths)
{
    BenchBareItems bare(player);
    QElapsedTimer timer;
    timer.start();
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
    return double(timer.nsecsElapsed()) / 1e6;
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
    // One round each to warm the caches and the core's pools.
    reopen(player, stage, saved);
    bare(player, stage.target(), paths);
    std::vector<double> ours;
    std::vector<double> core;
    for (int r = 0; r < rounds; ++r) {
        ours.push_back(reopen(player, stage, saved));
        core.push_back(bare(player, stage.target(), paths));
        QCoreApplication::processEvents();
    }
    const double whole = BenchStats::median(ours);
    const double anchor = BenchStats::median(core);
    std::printf("programs_bench: reopening one program of %d files with their look, %d rounds (medians)\n", kFiles,
                rounds);
    std::printf("  rebuild, whole program      %8.3f ms\n", whole);
    std::printf("  the same items made bare    %8.3f ms  (anchor, same run)\n", anchor);
    std::printf("  reopen / bare               %8.2f  (goal <= 1.5)\n", anchor > 0 ? whole / anchor : 0.0);
}

} // namespace ReopenBench
