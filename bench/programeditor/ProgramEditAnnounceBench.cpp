// How long the program editing area takes to follow the programs: 500
// picture files placed on the real stage's program, each announced as the
// programs announce a new file item (bus 1259, sent), and 500 restacks of
// those files announced as a layer announces a move (bus 1287). Each
// message runs the panel's whole path: finding the stage's editor, taking
// the rectangle in with its border frame, the frame-rate and name labels,
// the collision condition, the stacking place and the selection; for a
// restack the file's place among the program's files and the move.
//
// Anchor, in the same run and on the same rectangles: the canvas editor's
// bare addEditRect (with the border) and moveRectInOrder to the same
// places. Prints the time per message of both and their ratio; the goal is
// at most 1.5x. PROGRAMEDIT_BENCH_ROUNDS sets the rounds (median; default 5).
#include "common/BenchSoftwareCore.h"
#include "common/BenchStats.h"
#include "support/OvTestPaths.h"

#include "ui/programeditor/OvProgramEditWidget.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostStageRegistry.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr int kFiles = 500;
enum Message { MsgFileShown = 1259, MsgFileOrder = 1287 };

int rounds()
{
    const char *text = std::getenv("PROGRAMEDIT_BENCH_ROUNDS");
    return std::max(1, text ? std::atoi(text) : 5);
}

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

struct Scene
{
    QTemporaryDir dir;
    std::unique_ptr<OvProgramEditWidget> panel;
    std::unique_ptr<OvFileMediaItem> picture;
    std::unique_ptr<OvProgramItem> program;
    std::vector<OvProgramFileItem *> files;
    OvStageItem *real = nullptr;
    OvRenderEditWidget bare;

    bool build()
    {
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        panel = std::make_unique<OvProgramEditWidget>();
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        if (!real)
            return false;
        OvStageManager::instance()->setCurrentStage(real);
        OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
        const QString path = dir.filePath(QStringLiteral("tile.png"));
        QImage tile(64, 36, QImage::Format_RGB32);
        tile.fill(Qt::darkCyan);
        tile.save(path);
        picture = std::make_unique<OvFileMediaItem>(MT_Picture, createGuid(), path);
        picture->initialize();
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("bench"));
        program->setFromPreplan(createGuid(), 1);
        if (!program->createProgCoreObj(OvVideoPlayerLoader::instance()->player()))
            return false;
        program->open(real, true);
        OvProgramLayerItem *layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0).get();
        for (int i = 0; i < kFiles; ++i) {
            st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), picture.get());
            record.position = OvPointRectGeometry::rectAt(40 * (i % 25), 40 * (i / 25), 64, 36);
            auto file = OvProgramFileKinds::makeFile(record, picture.get(), nullptr);
            if (!program->addProgFile(layer, file, true))
                return false;
            files.push_back(file.get());
        }
        OvStageItem *other = OvStageManager::instance()->stage(OvStageItem::preeditGuid);
        bare.setStage(other);
        return true;
    }
    ~Scene()
    {
        bare.setStage(nullptr);
        if (program)
            program->close();
        program.reset();
        OvStageManager::instance()->setImplementation({});
        panel.reset();
    }
    OvRenderEditWidget *editor() const { return panel->editorOf(real); }
    // The bare editor stacks each file where the panel does: above the
    // frames its editor holds (none here) in program order.
    int place(int i) const { return i + bareFrames; }
    int bareFrames = 0;

    void clear(OvRenderEditWidget *from)
    {
        for (OvProgramFileItem *file : files)
            from->removeEditRect(file->renderRect());
    }
    // Nanoseconds per announced file.
    double announce()
    {
        QElapsedTimer timer;
        timer.start();
        for (OvProgramFileItem *file : files)
            OvMsgEngine::instance()->sendMessage(file, MsgFileShown, file, false);
        return double(timer.nsecsElapsed()) / kFiles;
    }
    double bareAdd()
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kFiles; ++i) {
            OvRenderRectBase *rect = files[size_t(i)]->renderRect();
            bare.addEditRect(rect, OvProgramEditWidget::MediaKind, 0xFFFF, false, true);
            bare.moveRectInOrder(rect, place(i), 255);
        }
        return double(timer.nsecsElapsed()) / kFiles;
    }
    // Each file in turn moved to its layer's top is what the layer
    // announces; the panel's restack is timed by the message alone.
    double restack()
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kFiles; ++i) {
            OvProgramFileItem *file = files[size_t(i)];
            OvMsgEngine::instance()->sendMessage(file, MsgFileOrder, std::tuple<OvProgramFileItem *, int, int>(file, i, i),
                                                 false);
        }
        return double(timer.nsecsElapsed()) / kFiles;
    }
    double bareRestack()
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kFiles; ++i)
            bare.moveRectInOrder(files[size_t(i)]->renderRect(), place(i), 255);
        return double(timer.nsecsElapsed()) / kFiles;
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InvokerHelper::initOnLoad();
    return BenchSoftwareCore::runScene<Scene>([&](Scene &scene) {
        int code = 0;
        scene.bareFrames = scene.bare.editRects().size();
        std::vector<double> shown, bareShown, moved, bareMoved;
        for (int round = 0; round < rounds(); ++round) {
            bareShown.push_back(scene.bareAdd());
            bareMoved.push_back(scene.bareRestack());
            scene.clear(&scene.bare);
            shown.push_back(scene.announce());
            moved.push_back(scene.restack());
            scene.clear(scene.editor());
            QCoreApplication::processEvents();
        }
        const double a = BenchStats::median(shown), b = BenchStats::median(bareShown);
        const double c = BenchStats::median(moved), d = BenchStats::median(bareMoved);
        std::printf("program editing area, %d picture files on the real stage; time per message (median of %d "
                    "rounds)\n",
                    kFiles, rounds());
        std::printf("%-28s %14s %26s %8s\n", "message", "panel (us)", "anchor: bare editor (us)", "ratio");
        std::printf("%-28s %14.2f %26.2f %8.2f\n", "1259 file shown", a / 1e3, b / 1e3, a / b);
        std::printf("%-28s %14.2f %26.2f %8.2f\n", "1287 file restacked", c / 1e3, d / 1e3, c / d);
        return code;
    });
}
