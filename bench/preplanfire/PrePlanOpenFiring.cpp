#include "PrePlanOpenFiring.h"

#include "commands/PreplanPreOpen.h"
#include "commands/PreplanPushOut.h"
#include "commands/tests/CoreRealStage.h"

#include "OvHostProgramRegistry.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStages.h"
#include "programs/OvSwitchDetector.h"
#include "programs/tests/CoreStage.h"
#include "stage/OvPointRectGeometry.h"
#include "support/OvTestPaths.h"

#include "command/OvCommandManager.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <vector>

namespace PrePlanOpenFiring {

namespace {

constexpr int kFrameTries = 400;

// The bench's core, and its media information reader (from the loaded
// library, as the program's binding takes it).
struct Loader : OvVideoPlayerLoader
{
    explicit Loader(IVideoPlayerCOM *core) : core(core) {}
    IVideoPlayerCOM *player() override { return core; }
    GetFileInfoFn fileInfoReader() override
    {
        const QByteArray path = (OvTest::playerCoreLibraryPath()).toLocal8Bit();
        void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        return handle ? reinterpret_cast<GetFileInfoFn>(dlsym(handle, "GetFileInfo")) : nullptr;
    }
    IVideoPlayerCOM *core;
};

struct Stages : OvStages
{
    OvStageItem *stage(const QString &guid) const override { return OvSafeObject::castGet<OvStageItem>(guid); }
};

// A stage, its programs drawn on one canvas of the core.
struct CoreCanvasStage : CommandsTest::CoreCanvasStage
{
    CoreCanvasStage(const QString &guid, IVideoPlayerCOM *player, int width, int height)
        : CommandsTest::CoreCanvasStage(guid, player, width, height, QStringLiteral("Stage"))
    {
    }
};

// The pre-plan of the four clips in the quarters, made from a program.
OvPrePlanMediaItem *prePlanOf(const std::vector<OvFileMediaItem *> &clips, OvMediaGroup *group,
                              OvStageItem *editing, int width, int height)
{
    OvProgramManager *manager = OvProgramManager::instance();
    OvProgramItem *program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("cue"), {}));
    if (!program || !program->createProgCoreObj(OvVideoPlayerLoader::instance()->player()))
        return nullptr;
    program->open(editing, true);
    auto layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
    for (size_t i = 0; i < clips.size(); ++i) {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), clips[i]);
        record.position = OvPointRectGeometry::rectAt(int(i % 2) * width / 2, int(i / 2) * height / 2, width / 2, height / 2);
        auto file = OvProgramFileKinds::makeFile(record, clips[i], nullptr);
        if (!file || !program->addProgFile(layer.get(), file, true))
            std::fprintf(stderr, "clip %d was not placed in the pre-plan's program\n", int(i));
    }
    OvPrePlanMediaItem *prePlan = OvPrePlanMediaItem::makeFromProgram(program, QStringLiteral("Cue"), group, 2, 0);
    manager->removeProgram(program);
    return prePlan;
}

} // namespace

double fire(IVideoPlayerCOM *player, const QStringList &paths, const QString &shot, bool cached, ShowsAll showsAll,
            int canvasWidth, int canvasHeight, int *pictures)
{
    InvokerHelper::initOnLoad();
    Loader loader(player);
    OvVideoPlayerLoader::install(&loader);
    Stages stages;
    OvStages::install(&stages);
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    OvSwitchDetector::instance();
    double shown = -1;
    {
        OvMediaLibraryManager library;
        library.makeDefaultGroups(false);
        OvMediaGroup *media = library.groupOfType(1);
        OvMediaGroup *cues = library.groupOfType(OvMediaLibraryManager::prePlansGroupType);
        // The clips are library items, as the cacher finds what it opens
        // in the library.
        std::vector<OvFileMediaItem *> clips;
        for (const QString &path : paths) {
            auto clip = std::make_shared<OvFileMediaItem>(MT_Video, createGuid(), path);
            if (library.addItem(media, clip))
                clips.push_back(clip.get());
        }
        InvokerHelper::waitUntil(10000, [&library] { return !library.initialisationsPending(); });
        CoreCanvasStage stage(OvStageItem::realOutputGuid, player, canvasWidth, canvasHeight);
        CoreCanvasStage editing(OvStageItem::preeditGuid, player, canvasWidth, canvasHeight);
        OvPrePlanMediaItem *prePlan = prePlanOf(clips, cues ? cues : media, &editing, canvasWidth, canvasHeight);
        if (prePlan && cached) {
            OvPrePlanCacher::instance()->cachePrePlan(prePlan);
            InvokerHelper::waitUntil(20000, [] { return !OvPrePlanCacher::instance()->isBusy(); });
        }
        QElapsedTimer clock;
        clock.start();
        auto preOpen = std::make_shared<CmdImpl::Preplan::PreOpen>(prePlan, createGuid(), QMap<QString, QString>(), &stage);
        preOpen->setSyncFlags(0);
        OvCMD::executeCommand(preOpen);
        auto pushOut = std::make_shared<CmdImpl::Preplan::PushOut>(preOpen->result(), true, 0, 0, 0);
        pushOut->setSyncFlags(0);
        OvCMD::executeCommand(pushOut);
        for (*pictures = 1; preOpen->result() && *pictures <= kFrameTries; ++*pictures) {
            QCoreApplication::processEvents();
            if (showsAll(stage.readBack(shot))) {
                shown = double(clock.nsecsElapsed()) / 1e6;
                break;
            }
        }
        if (shown < 0)
            std::fprintf(stderr, "pre-plan %s, opened %s with %d programs, %d files in the pre-plan\n",
                         prePlan ? "made" : "not made", preOpen->result() ? "yes" : "no",
                         preOpen->result() ? int(preOpen->result()->programs(false).size()) : 0,
                         prePlan ? prePlan->fileCount() : 0);
        InvokerHelper::waitUntil(10000, [] { return OvSwitchDetector::instance()->isIdle(); });
        for (OvProgramItem *program : manager->programs()) {
            program->close();
            manager->removeProgram(program);
        }
        OvPrePlanCacher::instance()->clearCacheAndWait();
        InvokerHelper::waitUntil(10000, [&library] { return !library.initialisationsPending(); });
    }
    manager->setRegistry(nullptr);
    OvStages::install(nullptr);
    OvVideoPlayerLoader::install(nullptr);
    return shown;
}

} // namespace PrePlanOpenFiring
