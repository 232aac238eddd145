// The echo window on a real X display with the real player core drawing
// with OpenGL: a clip made with ffmpeg plays on the real stage across two
// screens side by side, and the echo view's pixels, read back from the X
// server, must be the core's own frame of the stage canvas scaled by the
// echo mapping (within 2 per channel, sampled away from the clip's colour
// edges). The picture of the screen is kept in <build>/shots/mainwindow.
#include "ui/programeditor/OvProgramEchoContainer.h"
#include "ui/programeditor/OvProgramEchoWidget.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "support/OvMediaGenerators.h"
#include "support/OvTestPaths.h"
#include "support/OvXvfbChildRun.h"

#include "OvHostMonitorRegistry.h"
#include "OvHostStageRegistry.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kCanvasWidth = 3840;
constexpr int kCanvasHeight = 1080;
constexpr int kEdgeMargin = 8;   // canvas pixels around a colour edge left unsampled, over the scale

OvStageItem *makeScreenTestStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// Three flat colours over the two screens: the left screen orange, the
// right screen blue above and green below; four seconds of the one picture.
// The boxes are drawn once and the frame repeated, at x264's fastest preset:
// drawn on each of the hundred frames and encoded at the default preset,
// the clip cost eight CPU-seconds (the view and the core read the same file).
bool makeClip(const QString &path)
{
    return MediaTest::makeMediaOnce(
        path, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("color=c=0x1e6ec8:s=%1x%2:d=0.04:r=25").arg(kCanvasWidth).arg(kCanvasHeight),
         QStringLiteral("-vf"),
         QStringLiteral("drawbox=x=0:y=0:w=1920:h=1080:color=0xe65028:t=fill,"
                        "drawbox=x=1920:y=540:w=1920:h=540:color=0x3cc85a:t=fill,loop=loop=99:size=1:start=0"),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")});
}

bool nearChannels(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool nearColourEdge(double x, double y, double margin)
{
    const auto near = [margin](double v, double edge) { return std::abs(v - edge) < margin; };
    return near(x, 0) || near(x, 1920) || near(x, kCanvasWidth) || near(y, 0) || near(y, kCanvasHeight)
           || (x > 1920 && near(y, 540));
}

struct Comparison
{
    int sampled = 0;
    int matched = 0;
    QString firstMiss;
};

// Every fourth view pixel inside the mapped canvas, against the core's frame
// at the canvas point the echo mapping sends there.
Comparison compareWithCore(const QImage &view, const QImage &core, const OvProgramEchoWidget::Mapping &m)
{
    Comparison result;
    const double margin = kEdgeMargin / m.scale + 2 / m.scale;
    for (int vy = 0; vy < view.height(); vy += 4) {
        for (int vx = 0; vx < view.width(); vx += 4) {
            const double cx = (vx + 0.5 - m.offsetX) / m.scale + m.originX;
            const double cy = (vy + 0.5 - m.offsetY) / m.scale + m.originY;
            if (cx < 0 || cy < 0 || cx >= kCanvasWidth || cy >= kCanvasHeight || nearColourEdge(cx, cy, margin))
                continue;
            ++result.sampled;
            const QRgb shown = view.pixel(vx, vy);
            const QRgb own = core.pixel(int(cx), int(cy));
            if (nearChannels(shown, own, 2))
                ++result.matched;
            else if (result.firstMiss.isEmpty())
                result.firstMiss = QStringLiteral("view (%1, %2) #%3 against core (%4, %5) #%6")
                                       .arg(vx)
                                       .arg(vy)
                                       .arg(shown, 6, 16, QLatin1Char('0'))
                                       .arg(int(cx))
                                       .arg(int(cy))
                                       .arg(own, 6, 16, QLatin1Char('0'));
        }
    }
    return result;
}

} // namespace

TEST(ProgramEchoScreen, DISABLED_ShowsTheCoresFrameOfTheOutputStage)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    IVideoPlayerCOM *player = StageTest::RealBinding::player();
    ASSERT_NE(player, nullptr);
    QTemporaryDir dir;
    const QString clipPath = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(makeClip(clipPath));
    OvConfiger::instance()->setConfigValue(QStringLiteral("EnableEchoRender"), true);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BlackOutput"), false);
    OvMonitorManager::instance()->setRegistry(
        std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    OvProgramEchoContainer echo;
    echo.setGeometry(40, 40, 820, 320);
    OvSetStageRegistry(new OvHostStageRegistry(makeScreenTestStage));
    OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    ASSERT_NE(real, nullptr);
    for (int i = 0; i < 2; ++i) {
        st_MonitorInfoStru record;
        record.guid = createGuid();
        record.name = QStringLiteral("屏幕%1").arg(i + 1);
        record.position = OvPointRectGeometry::rectAt(1920 * i, 0, 1920, 1080);
        record.posInSrceenMangeDlg = record.position;
        // The manager announces the screen to the view.
        OvMonitorManager::instance()->addScreen(record);
    }
    OvFileMediaItem clip(MT_Video, createGuid(), clipPath);
    ASSERT_TRUE(clip.initialize());
    auto program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("echo"));
    program->setFromPreplan(createGuid(), 1);
    ASSERT_TRUE(program->createProgCoreObj(player));
    program->open(real, true);
    auto layer = program->addLayer(createGuid(), QStringLiteral("l"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &clip);
    record.position = OvPointRectGeometry::rectAt(0, 0, kCanvasWidth, kCanvasHeight);
    ASSERT_TRUE(program->addProgFile(layer.get(), OvProgramFileKinds::makeFile(record, &clip, nullptr), true));
    ASSERT_EQ(program->play(0), S_OK);
    echo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&echo, 5000));
    OvProgramEchoWidget *view = echo.view();
    ASSERT_EQ(view->screenRects().size(), 2 * real->canvasInStage(true).size());
    const QList<OvCanvasItem *> canvases = real->canvasInStage(false);
    ASSERT_FALSE(canvases.isEmpty());

    const QString corePath = dir.filePath(QStringLiteral("core.png"));
    QImage core;
    QImage shown;
    Comparison comparison;
    // The clip holds one picture, so the frame read now is the one the view shows.
    InvokerHelper::waitUntil(30000, [&] {
        QApplication::processEvents();
        IOrvaneRenderObject *objects[] = {canvases.first()->coreTarget()};
        PointRect whole = OvPointRectGeometry::rectAt(0, 0, kCanvasWidth, kCanvasHeight);
        QFile::remove(corePath);
        if (FAILED(player->Capture(objects, &whole, 1, kCanvasWidth, kCanvasHeight, corePath.toStdWString().c_str())))
            return false;
        core = QImage(corePath).convertToFormat(QImage::Format_RGB32);
        const QPoint at = view->mapToGlobal(QPoint(0, 0));
        shown = QGuiApplication::primaryScreen()
                    ->grabWindow(0, at.x(), at.y(), view->width(), view->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        if (core.size() != QSize(kCanvasWidth, kCanvasHeight) || shown.size() != view->size())
            return false;
        comparison = compareWithCore(shown, core, view->mapping());
        return comparison.sampled > 0 && comparison.matched == comparison.sampled;
    });
    const QString folder = OvTest::buildDir() + QStringLiteral("/shots/mainwindow");
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/echo-screen.png"));
    shown.save(folder + QStringLiteral("/echo-view.png"));
    ASSERT_EQ(core.size(), QSize(kCanvasWidth, kCanvasHeight)) << "the core gave no frame of the canvas";
    EXPECT_GT(comparison.sampled, 5000);
    EXPECT_EQ(comparison.matched, comparison.sampled) << qPrintable(comparison.firstMiss);
    // The three colours all reached the view, each at its place.
    const OvProgramEchoWidget::Mapping &m = view->mapping();
    const auto viewAt = [&](double cx, double cy) {
        return shown.pixel(int(m.map(cx, cy).x()), int(m.map(cx, cy).y()));
    };
    EXPECT_TRUE(nearChannels(viewAt(960, 540), core.pixel(960, 540), 2));
    EXPECT_TRUE(nearChannels(viewAt(2880, 270), core.pixel(2880, 270), 2));
    EXPECT_TRUE(nearChannels(viewAt(2880, 810), core.pixel(2880, 810), 2));
    EXPECT_FALSE(nearChannels(viewAt(960, 540), viewAt(2880, 270), 40)) << "the view is not one flat colour";

    program->close();
    program.reset();
    OvStageManager::instance()->setImplementation({});
    OvMonitorManager::instance()->clearAll();
    OvMonitorManager::instance()->setRegistry(nullptr);
}

TEST(ProgramEchoScreen, ShowsTheOutputOnARealDisplay)
{
    if (!StageTest::RealBinding::player())
        GTEST_SKIP() << "no player core";
    QProcessEnvironment gl;
    // The OpenGL renderer draws into any X window; the software device only
    // into windows of its own.
    gl.insert(QStringLiteral("OV_STAGE_RENDER_ENGINE"), QStringLiteral("3"));
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("ProgramEchoScreen.DISABLED_ShowsTheCoresFrameOfTheOutputStage"), 1280, 720, gl);
    if (!run.started)
        GTEST_SKIP() << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}
