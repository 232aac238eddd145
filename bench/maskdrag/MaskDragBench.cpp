// A vertex of a 40-point cover polygon dragged in the cover panel's mask
// editor, on a picture placed on the real stage of the software player
// core, beside a bare QPainter fill of the same polygon on a 1920 x 1080
// picture plus a copy of its 8.3 MB in the same run. Each timed step is one
// mouse move that the editor announces (moves a frame apart, as a person
// drags): the polygon written into the file's shape, the modify-effect
// command, the 1920 x 1080 mask, SetCoverImage on the core and the
// editor's repaint. Goal: at most 1.5 x the anchor and under 10 ms.
#include "common/BenchEffectStage.h"
#include "common/BenchSoftwareCore.h"
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "effects/OvCoverShape.h"
#include "effects/panels/OvCoverEffectPanelBody.h"
#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvEffectPanelRegistry.h"
#include "effects/panels/OvMaskEffectEditWidget.h"
#include "effects/panels/OvMaskEffectRenderArea.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "ui/OvComboBox.h"
#include "ui/propertypanels/OvProgramFileArgPage.h"

#include "OvHostEffectTable.h"
#include "OvHostStageRegistry.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using MaskEffectEditWidget_::RenderArea;
constexpr int kSteps = 200;

struct Scene
{
    BenchEffectStage stage;
    OvProgramFileItem *file = nullptr;

    bool build()
    {
        if (!stage.open() || !(file = stage.placePicture(100, 50)))
            return false;
        return OvProgramFileEffects::executeAddEffectOfType(file, OvProgramFileEffects::CoverEffect,
                                                            OvEffectPanelBase::defaultEffectParams(2));
    }
};

void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &at)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The bare work of one step: the polygon filled into a 1920 x 1080 picture
// and the picture copied once.
double anchorMs(const QVector<QPointF> &logical, std::vector<uchar> &copy)
{
    const auto start = Clock::now();
    QImage mask(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::black);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        QPainterPath path;
        path.addPolygon(QPolygonF(logical));
        painter.fillPath(path, Qt::transparent);
    }
    std::memcpy(copy.data(), mask.constBits(), copy.size());
    return benchMsSince(start);
}

int run(Scene &scene)
{
    QStackedWidget stack;
    auto *page = new OvProgramFileArgPage(&stack);
    stack.addWidget(page);
    stack.resize(384, 1000);
    stack.show();
    OvMsgEngine::instance()->sendMessage(OvProgramFileArgPage::CurrentFileChanged, scene.file, false);
    QApplication::processEvents();
    OvEffectPanelBase *frame = page->effectPanel(2);
    auto *body = frame ? dynamic_cast<OvCoverEffectPanelBody *>(frame->body()) : nullptr;
    if (!body) {
        std::fprintf(stderr, "the page shows no cover panel\n");
        return 1;
    }
    body->maskEditor()->setPointCount(RenderArea::mostPoints);
    body->coverMode()->setCurrentIndex(OvCoverEffectPanelBody::CustomShapeIndex);
    QApplication::processEvents();
    RenderArea *area = body->maskEditor()->renderArea();
    if (scene.file->record().coverShape.points.size() != RenderArea::mostPoints || area->width() < 100) {
        std::fprintf(stderr, "no 40-point polygon in the editor\n");
        return 1;
    }
    std::vector<uchar> copy(size_t(1920) * 1080 * 4);
    std::vector<double> steps;
    std::vector<double> anchors;
    const QPointF from = area->vertices().at(5);
    sendMouse(area, QEvent::MouseButtonPress, from);
    int written = 0;
    for (int step = 0; step < kSteps; ++step) {
        // A frame after the last announcement, as a person's drag comes.
        QThread::msleep(MaskEffectEditWidget_::OvMaskEffectEditWidget::dragAnnounceMs + 2);
        QApplication::processEvents();
        const QPointF to = from + QPointF(30 + step % 40, (step * 7) % 60 - 30);
        const QVector<QPointF> before = scene.file->record().coverShape.points;
        const auto start = Clock::now();
        sendMouse(area, QEvent::MouseMove, to);
        QApplication::processEvents();
        steps.push_back(benchMsSince(start));
        written += scene.file->record().coverShape.points != before;
        anchors.push_back(anchorMs(scene.file->record().coverShape.points, copy));
    }
    sendMouse(area, QEvent::MouseButtonRelease, from + QPointF(30, 0));
    QApplication::processEvents();
    std::printf("40-point cover polygon dragged in the mask editor, %d of %d moves written to the file's shape\n",
                written, kSteps);
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median)", "ours", "anchor", "ratio", "goal");
    printBenchRow("one announced move (mask, core, repaint)", BenchStats::median(steps), BenchStats::median(anchors),
                  "<= 1.5x QPainter fill + 8.3 MB copy, < 10 ms");
    OvMsgEngine::instance()->sendMessage(OvProgramFileArgPage::CurrentFileChanged, nullptr, false);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    return BenchSoftwareCore::runScene<Scene>(run);
}
