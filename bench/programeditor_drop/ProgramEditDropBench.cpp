// From a media drop on the program canvas to the placed clip's first
// picture on the real player core: a generated 1920 x 1080 clip of the
// media library dropped (the drag format's writer, the panel's drop
// handler) at (100,100) of a 3840 x 2160 canvas, timed until the new file
// item reports its core loaded.
//
// Anchor, in the same run and on the same program: the facade's
// addMediaToProgram with the very rectangle the drop computes
// ((0,0)-(1920,1080)), timed the same way. Prints both medians and their
// ratio; the goal is equal within one frame (40 ms at 25 fps).
// PROGRAMEDIT_DROP_BENCH_ROUNDS sets the rounds (default 7).
#include "common/BenchSoftwareCore.h"
#include "common/BenchStats.h"

#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/programeditor/OvProgramEditWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

int rounds()
{
    const char *text = std::getenv("PROGRAMEDIT_DROP_BENCH_ROUNDS");
    return std::max(1, text ? std::atoi(text) : 7);
}

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=1920x1080:r=25:d=4",
                                            "-c:v", "libx264", "-pix_fmt", "yuv420p", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

struct Scene
{
    QTemporaryDir dir;
    OvMediaLibraryManager library;
    std::unique_ptr<OvUserCallerImpl> facade;
    std::unique_ptr<OvProgramEditWidget> panel;
    std::unique_ptr<OvProgramItem> program;
    OvMediaItemBase *clip = nullptr;
    OvStageItem *real = nullptr;

    bool build()
    {
        for (const char *key : {"BlackForbidEdit", "RT_BlackOutput", "RT_Locked"})
            OvConfiger::instance()->setConfigValue(QString::fromLatin1(key), false);
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        OvProgramManager *programs = OvProgramManager::instance();
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
        facade = std::make_unique<OvUserCallerImpl>();
        panel = std::make_unique<OvProgramEditWidget>();
        panel->resize(1024, 700);
        panel->show();
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        if (!real)
            return false;
        OvStageManager::instance()->setCurrentStage(real);
        OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
        editor()->setWorkspaceSize(3840, 2160);
        editor()->setZoomFactor(0.125f);
        editor()->onBtnBackToOrigin();
        OvMediaGroup *group = library.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        library.setActiveGroup(group);
        const QString path = dir.filePath(QStringLiteral("wide.mp4"));
        if (!makeClip(path))
            return false;
        clip = library.addMediaFile(group, QStringLiteral("wide"), MT_Video, path, QFileInfo(path).size());
        if (!clip || !waitFor([this] { return !library.initialisationsPending(); }))
            return false;
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("bench"));
        program->setFromPreplan(createGuid(), 1);
        if (!program->createProgCoreObj(OvVideoPlayerLoader::instance()->player()))
            return false;
        program->open(real, true);
        program->setCurrentLayer(program->addLayer(createGuid(), QStringLiteral("layer"), 0).get());
        programs->registry()->adoptProgram(program.get());
        programs->showProgramCanvas(program.get());
        return programs->currentCanvasProgram() == program.get();
    }
    ~Scene()
    {
        if (program) {
            OvProgramManager::instance()->registry()->forgetProgram(program.get());
            program->close();
        }
        program.reset();
        OvProgramManager::instance()->setRegistry(nullptr);
        panel.reset();
        facade.reset();
        OvStageManager::instance()->setImplementation({});
    }
    OvRenderEditWidget *editor() const { return panel->renderEditWidget(); }
    QPoint panelPointAt(const QPointF &canvasPoint) const
    {
        const QPointF origin = editor()->widgetToCanvas(QPointF(0, 0));
        const QPointF unit = editor()->widgetToCanvas(QPointF(1, 1)) - origin;
        const QPointF local((canvasPoint.x() - origin.x()) / unit.x(), (canvasPoint.y() - origin.y()) / unit.y());
        return editor()->mapTo(panel.get(), local.toPoint());
    }
    // Milliseconds until the program's one file reports its core loaded;
    // negative when it did not, or not at the expected place.
    double untilLoaded(const QElapsedTimer &timer)
    {
        const bool loaded = waitFor([this] {
            const QList<OvProgramFileItem *> files = program->getAllFiles();
            return files.size() == 1 && files.first()->isLoaded();
        });
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const QRectF at = OvPointRectGeometry::pointRectToQRectF(program->getAllFiles().value(0)->record().position);
        return loaded && at.toRect() == QRect(0, 0, 1920, 1080) ? ms : -1;
    }
    bool clear()
    {
        for (OvProgramFileItem *file : program->getAllFiles())
            facade->removeProgramFile(file->guid());
        return waitFor([this] { return program->getAllFiles().isEmpty(); });
    }
    double drop()
    {
        QList<OvMediaNode *> nodes{clip};
        std::unique_ptr<QMimeData> data(OvMediaDragFormat::write(nodes, OvMediaDragFormat::Source::Tile));
        const QPoint at = panelPointAt({100, 100});
        QElapsedTimer timer;
        timer.start();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &enter);
        QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.get(), &dropped);
        return untilLoaded(timer);
    }
    double facadeAdd()
    {
        QElapsedTimer timer;
        timer.start();
        facade->addMediaToProgram(clip->safeId(), program->getCurrentLayer()->guid(),
                                  OvPointRectGeometry::rectAt(0, 0, 1920, 1080), 0, true);
        return untilLoaded(timer);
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
        std::vector<double> dropped, added;
        for (int round = 0; round < rounds() && code == 0; ++round) {
            const double a = scene.drop();
            const bool clearedA = scene.clear();
            const double b = scene.facadeAdd();
            const bool clearedB = scene.clear();
            if (a < 0 || b < 0 || !clearedA || !clearedB) {
                std::fprintf(stderr, "round %d: a placement did not load where expected\n", round);
                code = 1;
            }
            dropped.push_back(a);
            added.push_back(b);
        }
        if (code == 0) {
            const double a = BenchStats::median(dropped), b = BenchStats::median(added);
            std::printf("drop to first picture, 1920x1080 clip at (100,100) of 3840x2160, real core (median of %d)\n",
                        rounds());
            std::printf("%-34s %10s\n", "path", "ms");
            std::printf("%-34s %10.2f\n", "drop on the canvas", a);
            std::printf("%-34s %10.2f\n", "anchor: facade addMediaToProgram", b);
            std::printf("ratio %.3f, difference %.2f ms (goal: within one frame, 40 ms)\n", a / b, a - b);
        }
        return code;
    });
}
