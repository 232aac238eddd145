// The output and screen editor on a real X display with the real player
// core and a layout of two outputs and three screens: both canvases show
// their rectangles' border frames, read back from the X server (outputs
// violet and screens red on the mapping canvas, screens red on the layout
// canvas, over the stages' near-black background), and once the editor is
// closed the core holds as many scene objects as before it opened. The
// test program runs offscreen, so the editor's side is a child run of it on
// a private display.
#include "MonitorEditFixture.h"

#include "dialogs/OvFrameDialog.h"
#include "support/OvCoreCanvas.h"
#include "support/OvTestPaths.h"
#include "support/OvX11Screenshot.h"
#include "support/OvXvfbChildRun.h"

#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>

using namespace MonitorTest;

namespace {

constexpr int kEditorShotWaitMs = 30000;
const QRgb kOutputColour = qRgb(0x80, 0x34, 0xdd);
const QRgb kScreenColour = qRgb(0xff, 0x38, 0x38);

// The player core's count of its live scene objects; -1 when the loaded
// core does not tell.
int liveSceneObjects()
{
    const QByteArray path = (OvTest::playerCoreLibraryPath()).toLocal8Bit();
    void *core = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!core)
        return -1;
    using Count = int32_t (*)();
    auto count = reinterpret_cast<Count>(dlsym(core, "_ZN11CBaseObject15LiveObjectCountEv"));
    const int live = count ? count() : -1;
    dlclose(core);
    return live;
}

struct Colours
{
    int output = 0, screen = 0, background = 0;
};

Colours countColours(const QImage &picture)
{
    Colours found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            found.output += OvTest::nearColour(pixel, kOutputColour);
            found.screen += OvTest::nearColour(pixel, kScreenColour);
            found.background += OvTest::nearColour(pixel, qRgb(0x0b, 0x0b, 0x0b));
        }
    return found;
}

QImage viewPicture(OvRenderEditWidget *canvas)
{
    QWidget *view = canvas->renderArea();
    const OvTest::X11Screenshot shot =
        OvTest::x11Screenshot(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("XAUTHORITY"));
    return shot.image.copy(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
}

} // namespace

TEST(MonitorEditShot, BothCanvasesAreDrawnOnARealXDisplay)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QProcessEnvironment env;
    const QString keep = qEnvironmentVariable("OV_KEEP_SHOTS");
    if (!keep.isEmpty())
        env.insert(QStringLiteral("OV_KEEP_SHOTS"), keep);
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("MonitorEditShotChild.*"), 1920, 1080, env);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}


// Runs only inside the display the parent started.
struct MonitorEditShotChild : MonitorEditTest
{
};

TEST_F(MonitorEditShotChild, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    if (!hasCore())
        GTEST_SKIP() << "no player core";
    addOutput(QStringLiteral("Left"), rect(0, 0, 1920, 1080));
    addOutput(QStringLiteral("Right"), rect(1920, 0, 1920, 1080));
    // The screens leave the outputs' right and lower edges free, so both colours show.
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    addScreen(QStringLiteral("S2"), rect(960, 0, 800, 540));
    addScreen(QStringLiteral("S3"), rect(1920, 0, 1600, 900));
    const int liveBefore = liveSceneObjects();

    // The dialog runs as the program editor runs it; the checks run inside its modal loop.
    auto *body = new OvMonitorEditWidget;
    auto *frame = new OvFrameDialog(QStringLiteral("屏幕管理"), body,
                                    OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply, nullptr);
    frame->setMargin(16, 20, 16, 20);
    frame->setMaxEnable();
    QImage left, right;
    Colours leftColours, rightColours;
    bool loaded = false, drawn = false;
    int records = 0;
    QTimer::singleShot(0, frame, [&] {
        QWidget *view = body->mapCanvas()->renderArea();
        loaded = QTest::qWaitFor([&] { return view->window()->windowHandle() && view->isVisible() && body->isLoaded(); },
                                 kEditorShotWaitMs);
        records = body->itemRecords().size();
        drawn = loaded && QTest::qWaitFor(
                              [&] {
                                  left = viewPicture(body->mapCanvas());
                                  right = viewPicture(body->layoutCanvas());
                                  leftColours = countColours(left);
                                  rightColours = countColours(right);
                                  return leftColours.output > 200 && leftColours.screen > 200
                                         && rightColours.screen > 200 && leftColours.background > 1000
                                         && rightColours.background > 1000;
                              },
                              kEditorShotWaitMs);
        const QString keep = qEnvironmentVariable("OV_KEEP_SHOTS");
        const QString folder = keep.isEmpty() ? QDir::tempPath() : keep;
        left.save(folder + QStringLiteral("/monitor_edit_left.png"));
        right.save(folder + QStringLiteral("/monitor_edit_right.png"));
        OvTest::x11Screenshot(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("XAUTHORITY"))
            .image.save(folder + QStringLiteral("/monitor_edit_screen.png"));
        frame->button(OvFrameDialog::Cancel)->click();
    });
    const int answer = frame->exec();
    EXPECT_EQ(answer, int(OvFrameDialog::Cancel));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(records, 5);
    EXPECT_TRUE(drawn) << "left: " << leftColours.output << " violet, " << leftColours.screen << " red, "
                       << leftColours.background << " background; right: " << rightColours.screen << " red, "
                       << rightColours.background << " background";
    EXPECT_EQ(rightColours.output, 0) << "outputs are not on the layout canvas";
    EXPECT_GT(left.width(), 400) << "the mapping canvas has room";

    delete frame;
    QCoreApplication::processEvents();
    if (liveBefore < 0)
        GTEST_SKIP() << "the core does not count its objects";
    EXPECT_TRUE(QTest::qWaitFor([&] { return liveSceneObjects() == liveBefore; }, kEditorShotWaitMs))
        << liveSceneObjects() << " scene objects after closing, " << liveBefore << " before";
}
