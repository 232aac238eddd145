// The work page's echo window in the test host on a private Xvfb display
// with the real player core presenting through GlPaint: a new project with
// two 1920 x 1080 outputs side by side and a generated clip on the real
// stage. The echo window sits in the work page's output panel (Window menu
// entry 517), binds the real stage although the stages were made before
// the page, and shows the clip's colour bars (read back from the X server).
#include "HostSceneRun.h"

#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace {

TEST(HostEchoScene, TheOutputPanelRepeatsTheRealStage)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    QTemporaryDir home;
    // The player reads the render engine when it starts. "EnableEchoRender"
    // is left unset: the echo shows the screens' regions by default.
    QString why;
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("EchoScene"), glPaintSettings(), &why)) << qPrintable(why);
    const QString clip = home.filePath(QStringLiteral("bars.mp4"));
    ASSERT_TRUE(makeNumberedClip(clip, 6));
    const QString shot = home.filePath(QStringLiteral("echo.png"));
    const QString out = runHost(
        display, home,
        {"--product", "EchoScene", "--project", "create=" + home.filePath(QStringLiteral("project/Echo")),
         "--window-menu", "517", "--window-menu", "517", "--editor", "outputs=2", "--editor", "clip=" + clip,
         "--echo", "state", "--echo", "shot=" + shot, "--editor", "quit", "--quit-after", "200000"});

    // The entry closes and opens the panel again.
    EXPECT_TRUE(out.contains(QStringLiteral("WINDOWMENU 517 1 1 1\nWINDOWMENU 517 1 1 0\n"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("WINDOWMENU 517 1 1 0\nWINDOWMENU 517 1 1 1\n"))) << qPrintable(out);
    const QString state = answer(out, QStringLiteral("ECHO"), QStringLiteral("state"));
    // Two screens, each with a region of the background canvas, of the new
    // project's default program and of the clip's.
    EXPECT_TRUE(state.startsWith(QStringLiteral("stage=RealStage regions=6 shown=1 "))) << qPrintable(out);
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << qPrintable(out);
    const QString kept = OvTest::buildDir() + QStringLiteral("/shots/mainwindow");
    QDir().mkpath(kept);
    picture.save(kept + QStringLiteral("/echo-work-page.png"));
    EXPECT_GT(picture.width(), 100);
    EXPECT_GT(yellowPixels(picture), 100) << "the clip's yellow bar in the echo";
    EXPECT_GT(pixelsNear(picture, qRgb(0xbf, 0x00, 0xbf), 40) + pixelsNear(picture, qRgb(0xff, 0x00, 0xff), 40), 100)
        << "the clip's magenta bar in the echo";
}

} // namespace
