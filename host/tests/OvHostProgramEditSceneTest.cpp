// The work page's program editing area in the test host on a private Xvfb
// display with the real player core presenting through GlPaint: a new
// project with two 1920 x 1080 outputs side by side and a generated clip
// with burnt-in frame numbers on the real stage. The editing area shows the
// clip with its border and both outputs as named frames (read back from the
// X server), follows a work-mode switch through the facade (bus 1107),
// shows the black page while the output is black with "BlackForbidEdit" on
// and then warns on a replacement of the selected clip from the library
// (bus 1282), and auto
// fill stretches the clip over both screens.
#include "HostSceneRun.h"

#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace {


TEST(HostProgramEditScene, TheEditingAreaShowsFollowsAndFillsTheRealStage)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    GlPaintScene scene;
    ASSERT_TRUE(scene.ready(QStringLiteral("EditScene"))) << qPrintable(scene.why);
    const QTemporaryDir &home = scene.home;
    const QString &clip = scene.clip;
    const QString shot = home.filePath(QStringLiteral("scene.png"));
    const QString out = runHost(
        scene.display, home,
        {"--product", "EditScene", "--project", "create=" + home.filePath(QStringLiteral("project/Scene")),
         "--editor", "outputs=2", "--editor", "clip=" + clip, "--editor", "shot=" + shot, "--editor", "state",
         "--editor", "workmode=0", "--editor", "workmode=1", "--editor", "select", "--editor", "forbid=true",
         "--editor", "black=1", "--editor", "replace", "--editor", "black=0", "--editor", "select", "--editor",
         "autofill",
         // Closes once the answers are out; the time-out only ends a run
         // that hangs.
         "--editor", "quit", "--quit-after", "200000"});

    EXPECT_EQ(editorAnswer(out, QStringLiteral("outputs")),
              QStringLiteral("Frame[Output 1]->Canvas[RealStage#BackgroundCanvas];"
                             "Frame[Output 2]->Canvas[RealStage#BackgroundCanvas];"
                             "Frame[Output 1 screen]->Canvas[RealStage#BackgroundCanvas];"
                             "Frame[Output 2 screen]->Canvas[RealStage#BackgroundCanvas]"))
        << qPrintable(out);
    EXPECT_EQ(editorAnswer(out, QStringLiteral("clip")), QStringLiteral("File[numbers.mp4]->Canvas[Canvas_Scene] border"));
    // Closing the window ends the process while the outputs' windows are
    // still up, without the exit watchdog.
    EXPECT_FALSE(out.contains(QStringLiteral("exit watchdog"))) << qPrintable(out);
    EXPECT_EQ(editorAnswer(out, QStringLiteral("state")), QStringLiteral("page=editor stage=RealStage mode=real blackButton=0"));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("workmode"), 0),
              QStringLiteral("page=editor stage=PreeditStage mode=pre blackButton=0"));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("workmode"), 1),
              QStringLiteral("page=editor stage=RealStage mode=real blackButton=0"));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("black"), 0), QStringLiteral("page=black stage=RealStage mode=real blackButton=1"));
    EXPECT_TRUE(out.contains(QStringLiteral("DIALOG 提示|当前黑屏中，请解除黑屏后再操作!"))) << qPrintable(out);
    EXPECT_EQ(editorAnswer(out, QStringLiteral("black"), 1), QStringLiteral("page=editor stage=RealStage mode=real blackButton=0"));
    // Auto fill stretches the clip over the two screens it touches, through
    // the rectangle-change command.
    EXPECT_EQ(editorAnswer(out, QStringLiteral("autofill")), QStringLiteral("0,0,3840,0,0,1080,3840,1080")) << qPrintable(out);

    // What the X server shows: the outputs' frames (#1D1D1D), the clip's
    // colour bars (yellow, cyan) and its border (#00FFFF) in the panel.
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << qPrintable(out);
    EXPECT_GT(pixelsNear(picture, qRgb(0x1d, 0x1d, 0x1d), 2), 20000) << "the output frames";
    EXPECT_GT(yellowPixels(picture), 2000) << "the clip's yellow bar";
    EXPECT_GT(pixelsNear(picture, qRgb(0x00, 0xff, 0xff), 40), 500) << "the clip's border";
}

} // namespace
