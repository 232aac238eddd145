// The W6 page's sliders dragged as the operator drags them, on a W6 program
// of the real player core with the simulated W6 device: each of the five
// sliders pressed at its handle, moved over 200 steps (the events between
// steps delivered, as the window's loop does) and released. Per drag it
// prints the commands run, the commands relayed to the peers, the effect
// reports and the device writes, and the time per step beside a bare
// ModifyEffectEx (522) of the opacity run the same 200 times in the same
// run, with the ratio. Goals: one device write per drag; at most 1.5 x the
// bare command per step. Each figure is the median of a few rounds.
#include "common/BenchSoftwareCore.h"
#include "common/BenchStats.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/W6InputSrcArgPage.h"

#include "commands/ProgramFileAddEffectEx.h"
#include "commands/ProgramFileModifyEffectEx.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/W6ProgramItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "OvHostStageRegistry.h"

#include "command/OvCommandManager.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvEffectTables.h"
#include "support/OvSliderHandle.h"
#include "support/OvRecordingStationNetwork.h"
#include "w6/W6SimulatedDevice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kSteps = 200;

int rounds()
{
    const char *text = std::getenv("W6PAGE_BENCH_ROUNDS");
    return std::max(1, text ? std::atoi(text) : 5);
}

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

OvDataPack effectPack(int type, const QVariantMap &params)
{
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("name"), QStringLiteral("effect %1").arg(type));
    effect.setValue(QStringLiteral("type"), type);
    effect.setValue(QStringLiteral("enable"), true);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        effect.setValue(it.key(), it.value());
    return effect;
}

// Counts the effect reports of one file.
class ReportCounter : public QObject
{
public:
    explicit ReportCounter(QObject *file) { OvMsgEngine::instance()->subscribe(this, 1298, file); }
    ~ReportCounter() override { OvMsgEngine::instance()->removeReceiver(this); }
    int reports = 0;

protected:
    void customEvent(QEvent *) override { ++reports; }
};

struct DragFigures
{
    int commands = 0;
    int relayed = 0;
    int reports = 0;
    int writes = 0;
    double nsPerStep = 0;
};

struct Scene
{
    QTemporaryDir dir;
    std::unique_ptr<OvTest::EffectTables> effects;
    std::unique_ptr<OvFileMediaItem> picture;
    std::unique_ptr<W6ProgramItem> program;
    OvProgramFileItem *file = nullptr;
    W6SimulatedDevice device;
    OvRecordingStationNetwork network;
    QStackedWidget stack;
    W6InputSrcArgPage *page = nullptr;

    bool build()
    {
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        if (!real)
            return false;
        effects = std::make_unique<OvTest::EffectTables>();
        const QString path = dir.filePath(QStringLiteral("source.png"));
        QImage source(1920, 1080, QImage::Format_RGB32);
        source.fill(Qt::darkCyan);
        source.save(path);
        picture = std::make_unique<OvFileMediaItem>(MT_Picture, createGuid(), path);
        picture->initialize();
        program = std::make_unique<W6ProgramItem>(createGuid(), QStringLiteral("W6"));
        if (!program->createProgCoreObj(OvVideoPlayerLoader::instance()->player()))
            return false;
        program->open(real, true);
        auto layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), picture.get());
        record.position = OvPointRectGeometry::rectAt(100, 50, 640, 360);
        auto made = OvProgramFileKinds::makeFile(record, picture.get(), nullptr);
        if (!made || !program->addProgFile(layer.get(), made, true))
            return false;
        file = made.get();
        using CmdImpl::ProgramFile::AddEffectEx;
        OvCMD::executeCommand(std::make_shared<AddEffectEx>(file->guid(), effectPack(25, {{"alpha", 1.0}})));
        OvCMD::executeCommand(std::make_shared<AddEffectEx>(
            file->guid(), effectPack(26, {{"mode", 1}, {"up", 0.0}, {"down", 0.0}, {"left", 0.0}, {"right", 0.0}})));
        page = new W6InputSrcArgPage(&stack);
        stack.addWidget(page);
        stack.resize(486, 640);
        stack.show();
        OvMsgEngine::instance()->sendMessage(W6InputSrcArgPage::SelectionChanged, file, false);
        settle();
        return page->boundItem() == file;
    }
    ~Scene()
    {
        delete page;
        if (program)
            program->close();
        program.reset();
        OvStageManager::instance()->setImplementation({});
    }
    static void settle()
    {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }
    int writes() const
    {
        int count = 0;
        for (const W6SimulatedDevice::Call &call : device.calls)
            count += call.operation == QLatin1String("property");
        return count;
    }
    int relayed() const
    {
        int count = 0;
        for (const auto &sent : network.sent)
            count += sent.typeId == 522;
        return count;
    }
    static void mouse(QSlider *slider, QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &event);
    }
    // One drag from the handle to the far end (or back), 200 moves.
    DragFigures drag(QSlider *slider)
    {
        slider->setValue(slider->value() > slider->maximum() / 2 ? slider->maximum() : slider->minimum());
        settle();
        device.calls.clear();
        network.sent.clear();
        ReportCounter counter(file);
        const QPoint from = OvTest::sliderHandleRect(slider).center();
        const int toX = from.x() < slider->width() / 2 ? slider->width() - 2 : 1;
        QElapsedTimer timer;
        timer.start();
        mouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= kSteps; ++step) {
            mouse(slider, QEvent::MouseMove, QPoint(from.x() + (toX - from.x()) * step / kSteps, from.y()),
                  Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        mouse(slider, QEvent::MouseButtonRelease, QPoint(toX, from.y()), Qt::NoButton);
        settle();
        DragFigures figures;
        figures.nsPerStep = double(timer.nsecsElapsed()) / kSteps;
        figures.relayed = relayed();
        figures.commands = figures.relayed;
        figures.reports = counter.reports;
        figures.writes = writes();
        return figures;
    }
    // The anchor: the opacity command alone, once per step, with the same
    // event delivery after each.
    double bareCommands()
    {
        QElapsedTimer timer;
        timer.start();
        for (int step = 1; step <= kSteps; ++step) {
            const OvDataPack effect = effectPack(25, {{"alpha", double(step % 101) / 100.0}});
            OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::ModifyEffectEx>(file->guid(), QVariant(), effect));
            QCoreApplication::processEvents();
        }
        const double ns = double(timer.nsecsElapsed()) / kSteps;
        settle();
        return ns;
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    OvConfiger::setDefaultRegRoot(settings.path());
    InvokerHelper::initOnLoad();
    return BenchSoftwareCore::runScene<Scene>([&](Scene &scene) {
        int code = 0;
        W6InputSrcArgPage *page = scene.page;
        const std::pair<const char *, QSlider *> sliders[] = {{"slider_alpha", page->slider_alpha},
                                                              {"slider_Top", page->slider_Top},
                                                              {"slider_Bottom", page->slider_Bottom},
                                                              {"slider_Left", page->slider_Left},
                                                              {"slider_Right", page->slider_Right}};
        std::vector<double> bare;
        for (int round = 0; round < rounds(); ++round)
            bare.push_back(scene.bareCommands());
        const double anchor = BenchStats::median(bare);
        std::printf("bare ModifyEffectEx (522) per step: %.1f us\n", anchor / 1000.0);
        std::printf("%-14s %9s %8s %8s %8s %10s %7s\n", "slider", "commands", "relayed", "reports", "writes",
                    "us/step", "ratio");
        for (const auto &[name, slider] : sliders) {
            std::vector<double> times;
            DragFigures last;
            for (int round = 0; round < rounds(); ++round) {
                last = scene.drag(slider);
                times.push_back(last.nsPerStep);
            }
            const double perStep = BenchStats::median(times);
            std::printf("%-14s %9d %8d %8d %8d %10.1f %7.2f\n", name, last.commands, last.relayed, last.reports,
                        last.writes, perStep / 1000.0, perStep / anchor);
        }
        std::printf("goals: 1 device write per drag, at most 1.5 x the bare command per step\n");
        return code;
    });
}
