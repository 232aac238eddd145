// The widget inspector and the player test in the test host on a private
// Xvfb display with a compositing manager (xcompmgr), driven with the
// display's pointer (xdotool): the diagnostics menu's "QSPY" shows the
// overlay whose input area is the capture button alone; a click on the
// button turns capture on, a test client then reporting the stage editor's
// rectangle gets true first and the screen shows the rectangle outlined in
// red; a click elsewhere reaches the main window under the overlay, and a
// drag moves the button without turning capture off. "播放器测试" then plays
// a generated clip into its video area, pauses and stops it. Pictures of
// the screen are kept for a person to look at.
#include "HostSceneRun.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace HostInspectorScene {

QString inspectorAnswer(const QString &out, const QString &command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("INSPECTOR"), command, nth);
}

qint64 field(const QString &answer, const QString &name)
{
    const auto match = QRegularExpression(name + QStringLiteral("=(-?\\d+)")).match(answer);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

TEST(HostInspectorScene, TheInspectorOutlinesAReportedWidgetAndLetsClicksThroughAndThePlayerTestPlays)
{
    HostSceneRun::GlPaintScene scene;
    for (const char *tool : {"xdotool", "xcompmgr"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << "no " << tool;
    }
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const QString product = QStringLiteral("InspectorScene");
    ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
    QProcess compositor;
    compositor.setProcessEnvironment(scene.display.environment());
    compositor.start(QStringLiteral("xcompmgr"), QStringList());
    ASSERT_TRUE(compositor.waitForStarted(5000));
    const QString shots = OvTest::buildDir() + QStringLiteral("/inspector-shots/");
    QDir().mkpath(shots);
    const QString project = scene.home.filePath(QStringLiteral("show/Show.y4"));
    QDir().mkpath(scene.home.filePath(QStringLiteral("show")));

    const QString out = HostSceneRun::runHost(
        scene.display, scene.home,
        {"--product", product, "--project", "create=" + project,
         "--inspector", "open", "--inspector", "capture", "--inspector", "report=stageEditor_",
         "--inspector", "shot=" + shots + "outlined.png", "--inspector", "through", "--inspector", "drag=160,90",
         "--inspector", "player=" + scene.clip, "--inspector", "framed=" + shots + "player.png",
         "--inspector", "pause", "--inspector", "stop", "--inspector", "quit", "--quit-after", "180000"});
    compositor.kill();
    compositor.waitForFinished(3000);
    const auto failed = [&out] { return qPrintable(out.right(6000)); };

    // The overlay listens, and only its button takes the pointer.
    const QString opened = inspectorAnswer(out, QStringLiteral("open"));
    EXPECT_EQ(opened, QStringLiteral("shown=1 listening=1 button=400,300,50,50 input=400,300,50,50")) << failed();
    EXPECT_EQ(inspectorAnswer(out, QStringLiteral("capture")), QStringLiteral("capturing=1 caption=取消")) << failed();

    const QString reported = inspectorAnswer(out, QStringLiteral("report"));
    const auto match =
        QRegularExpression(QStringLiteral("^first=true reported=(\\d+),(\\d+),(\\d+),(\\d+) outlined=(.*)$")).match(reported);
    ASSERT_TRUE(match.hasMatch()) << qPrintable(reported) << failed();
    EXPECT_EQ(match.captured(5), QStringLiteral("[%1,%2,%3,%4]")
                                     .arg(match.captured(1), match.captured(2), match.captured(3), match.captured(4)));
    EXPECT_GT(match.captured(3).toInt(), 100) << "the stage editor is shown";
    // The dotted red frame lies on the rectangle's edges on the screen.
    const qint64 red = field(inspectorAnswer(out, QStringLiteral("shot")), QStringLiteral("red"));
    EXPECT_GT(red, match.captured(3).toInt() / 2) << qPrintable(inspectorAnswer(out, QStringLiteral("shot")));
    EXPECT_FALSE(QImage(shots + QStringLiteral("outlined.png")).isNull());

    EXPECT_EQ(inspectorAnswer(out, QStringLiteral("through")), QStringLiteral("pressed=OrvaneWindow")) << failed();
    EXPECT_EQ(inspectorAnswer(out, QStringLiteral("drag")), QStringLiteral("capturing=1 button=560,390")) << failed();

    const QString played = inspectorAnswer(out, QStringLiteral("player"));
    EXPECT_EQ(field(played, QStringLiteral("open")), 1) << qPrintable(played) << failed();
    EXPECT_GT(field(played, QStringLiteral("position")), 0) << qPrintable(played);
    const QString framed = inspectorAnswer(out, QStringLiteral("framed"));
    EXPECT_GT(field(framed, QStringLiteral("lit")), 20) << qPrintable(framed);
    const QString paused = inspectorAnswer(out, QStringLiteral("pause"));
    EXPECT_EQ(field(paused, QStringLiteral("open")), 1) << qPrintable(paused);
    EXPECT_LT(field(paused, QStringLiteral("moved")), 100) << qPrintable(paused);
    EXPECT_EQ(inspectorAnswer(out, QStringLiteral("stop")), QStringLiteral("open=0 moved=0")) << failed();
}

} // namespace HostInspectorScene
