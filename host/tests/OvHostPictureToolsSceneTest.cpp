// The cabinet pattern page, the screen pipette and the screen capture
// settings on the operator's path: the test host on its own Xvfb display
// with the real player core. A cabinet item's rows are changed on its page
// and applied: the core's picture changes while the page stays open. The
// capture pipette over a solid #3366cc window reports "#3366cc". The add
// entry "本地截屏" with "选中区域" and "捕获" lets a region be dragged with
// xdotool over a test pattern window; OK adds an item whose core picture is
// that region of an X11 screenshot. The panel's optimise button runs the
// progress dialog, and the two large pictures switch to their copies. A
// picture tile's own menu entry "启动图片优化" asks the size with the
// single-picture texts, runs the progress dialog and switches the picture to
// its copy; the entry, checked then, switches it back.
#include "HostSceneRun.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace HostPictureToolsScene {

QString libraryAnswer(const QString &out, const char *command)
{
    return HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QString::fromLatin1(command), 0);
}

} // namespace HostPictureToolsScene

TEST(HostPictureToolsScene, CabinetApplyPipetteAndARegionCaptureReachTheCore)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("ToolsScene"), HostSceneRun::glPaintSettings(10),
                                                &why))
        << qPrintable(why);
    QDir().mkpath(home.filePath(QStringLiteral("project")));
    QDir().mkpath(home.filePath(QStringLiteral("frames")));
    const QString frames = home.filePath(QStringLiteral("frames"));
    const QStringList arguments{"--product", "ToolsScene", "--project", "create=" + home.filePath(QStringLiteral("project/t.y4")),
                                "--library", "pipette=#3366cc", "--library", "cabinetapply=" + frames,
                                "--library", "capturearea=" + frames, "--library", "optimiseall=" + frames,
                                "--library", "optimiseone=" + frames, "--editor", "quit", "--quit-after", "100000"};
    const QString out = HostSceneRun::runHost(display, home, arguments, QStringLiteral("zh_CN.UTF-8"));

    EXPECT_EQ(HostPictureToolsScene::libraryAnswer(out, "pipette"), QStringLiteral("colour=#3366cc gone=1"))
        << qPrintable(out);
    EXPECT_EQ(HostPictureToolsScene::libraryAnswer(out, "cabinetapply"),
              QStringLiteral("operated=1 rows=2 open=1 changed=1"))
        << qPrintable(out);
    const QString capture = HostPictureToolsScene::libraryAnswer(out, "capturearea");
    EXPECT_TRUE(capture.startsWith(QStringLiteral("picked=1 confirmed=1 added=1 size=320x240 captured=1 differing=")))
        << qPrintable(out);
    EXPECT_TRUE(capture.endsWith(QStringLiteral(" differing=0"))) << qPrintable(capture);
    EXPECT_EQ(HostPictureToolsScene::libraryAnswer(out, "optimiseall"),
              QStringLiteral("operated=1 progress=1 pictures=2 switched=2"))
        << qPrintable(out);
    // 5000 x 3000 to 1920 x 1080: the smaller ratio, 5000 / 1920, divides
    // both sides.
    EXPECT_EQ(HostPictureToolsScene::libraryAnswer(out, "optimiseone"),
              QStringLiteral("operated=1 picked=1 offered=1 label=目标分辨率 progress=1 on=1 size=1920x1152 off=1"))
        << qPrintable(out);
}
