// The program-file page's effect frames rebound between two placed files,
// each carrying the 25 tunable effects of the host's effect table, 1,000
// times, beside building the same 25 frames bare (each frame made for its
// type, its body from the panel registry, no file bound) in the same run.
// Both figures take the event-loop turn that lays out and paints what
// changed, and the bind message runs the page's whole load. Goal: a rebind
// costs at most half a bare build. The files stand on the real stage of the
// software player core, so every effect owns its core instance.
#include "common/BenchPictureItem.h"
#include "common/BenchSoftwareCore.h"
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "ui/propertypanels/OvProgramFileArgPage.h"

#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvEffectPanelRegistry.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostEffectTable.h"
#include "OvHostStageRegistry.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRebinds = 1000;
constexpr int kBareBuilds = 50;
constexpr int kPageWidth = 384;

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// The effect's default list with every number scaled, so the second file's
// frames show other values than the first's.
QList<RenderEffectParam> scaled(int type, double by)
{
    QList<RenderEffectParam> params = OvEffectPanelBase::defaultEffectParams(type);
    for (RenderEffectParam &param : params)
        if (param.value.userType() == QMetaType::Float)
            param.value = float(param.value.toFloat() * by);
    return params;
}

struct Scene
{
    QTemporaryDir dir;
    std::unique_ptr<OvFileMediaItem> picture;
    std::unique_ptr<OvProgramItem> program;
    std::vector<OvProgramFileItem *> files;

    bool build()
    {
        OvHostEffectTable::fill(g_EffectStringList(), g_EffectTimeLineMap());
        registerEffectPanels();
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        if (!real)
            return false;
        picture = benchPictureItem(dir.path());
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("bench"));
        if (!program->createProgCoreObj(OvVideoPlayerLoader::instance()->player()))
            return false;
        program->open(real, true);
        OvProgramLayerItem *layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0).get();
        for (int i = 0; i < 2; ++i) {
            st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), picture.get());
            record.position = OvPointRectGeometry::rectAt(100 + 400 * i, 50, 320, 180);
            auto file = OvProgramFileKinds::makeFile(record, picture.get(), nullptr);
            if (!program->addProgFile(layer, file, true) || !file->hasRect()) {
                std::fprintf(stderr, "the picture was not placed\n");
                return false;
            }
            for (int type : tunableEffectTypes()) {
                if (!OvProgramFileEffects::executeAddEffectOfType(file.get(), type, scaled(type, i ? 0.5 : 1.0)) ||
                    !file->renderRect()->renderEffectObj(type)) {
                    std::fprintf(stderr, "effect %d was not added\n", type);
                    return false;
                }
            }
            files.push_back(file.get());
        }
        return true;
    }
    ~Scene()
    {
        if (program)
            program->close();
        program.reset();
        OvStageManager::instance()->setImplementation({});
    }
};

void bind(OvProgramFileItem *file)
{
    OvMsgEngine::instance()->sendMessage(OvProgramFileArgPage::CurrentFileChanged, file, false);
}

// Every tunable type's frame is shown and bound to the file.
bool framesShow(OvProgramFileArgPage *page, OvProgramFileItem *file)
{
    for (int type : tunableEffectTypes()) {
        OvEffectPanelBase *frame = page->effectPanel(type);
        if (!frame || frame->isHidden() || frame->programFileItem() != file)
            return false;
    }
    return true;
}

double bareBuildMs(QWidget *host, QVBoxLayout *column)
{
    std::vector<OvEffectPanelBase *> frames;
    const auto start = Clock::now();
    for (int type : tunableEffectTypes()) {
        auto *frame = new OvEffectPanelBase(type, host);
        column->addWidget(frame);
        frames.push_back(frame);
    }
    QApplication::processEvents();
    const double ms = benchMsSince(start);
    qDeleteAll(frames);
    QApplication::processEvents();
    return ms;
}

int run(Scene &scene)
{
    QStackedWidget stack;
    auto *page = new OvProgramFileArgPage(&stack);
    stack.addWidget(page);
    stack.resize(kPageWidth, 900);
    stack.show();
    QWidget bareHost;
    auto *column = new QVBoxLayout(&bareHost);
    bareHost.resize(kPageWidth, 900);
    bareHost.show();
    QApplication::processEvents();

    // The frames are made on the first bind; the rebinds find them made.
    bind(scene.files[1]);
    QApplication::processEvents();
    std::vector<double> bare;
    std::vector<double> rebinds;
    for (int i = 0; i < kRebinds; ++i) {
        if (i % (kRebinds / kBareBuilds) == 0)
            bare.push_back(bareBuildMs(&bareHost, column));
        OvProgramFileItem *file = scene.files[size_t(i % 2)];
        const auto start = Clock::now();
        bind(file);
        QApplication::processEvents();
        rebinds.push_back(benchMsSince(start));
    }
    if (!framesShow(page, scene.files[1])) {
        std::fprintf(stderr, "the page does not show the last file's 25 frames\n");
        return 1;
    }
    const QList<int> types = tunableEffectTypes();
    const int bodies = int(std::count_if(types.cbegin(), types.cend(),
                                         [page](int type) { return page->effectPanel(type)->body() != nullptr; }));
    std::printf("effect frames of 25 types, page %d px wide, %d of them with a parameter panel\n", kPageWidth, bodies);
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median)", "ours", "anchor", "ratio", "goal");
    printBenchRow("rebind between two files (of 1,000)", BenchStats::median(rebinds), BenchStats::median(bare),
                  "<= 0.5x bare build of the 25 frames");
    bind(nullptr);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    return BenchSoftwareCore::runScene<Scene>(run);
}
