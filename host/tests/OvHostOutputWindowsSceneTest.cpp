// A new project on a machine with one display, in the test host on a private
// Xvfb display with the real player core: the project has no output, so the
// real stage carries the note that says how to add one (read back from the X
// server over the stage's render window). An output bound to no display,
// added as the add-output dialog's "无" row adds it, takes the note away and
// is shown in its simulated monitor window at its own size in the middle of
// the main display.
#include "HostSceneRun.h"

#include <gtest/gtest.h>

using namespace HostSceneRun;

TEST(HostOutputWindowsScene, ANewProjectIsToldHowToAddAnOutputAndSeesTheAddedOneInItsWindow)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    GlPaintScene scene;
    ASSERT_TRUE(scene.ready(QStringLiteral("OutputWindows"))) << qPrintable(scene.why);
    const QString shot = scene.home.filePath(QStringLiteral("note.png"));
    const QString out = runHost(
        scene.display, scene.home,
        {"--product", "OutputWindows", "--project", "create=" + scene.home.filePath(QStringLiteral("project/One")),
         "--editor", "hint", "--editor", "shot=" + shot, "--editor", "addoutput=800x450", "--editor", "hint",
         "--editor", "windows", "--editor", "quit", "--quit-after", "200000"});

    EXPECT_EQ(editorAnswer(out, QStringLiteral("hint")), QStringLiteral("shown")) << qPrintable(out);
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << qPrintable(out);
    EXPECT_GT(pixelsNear(picture, qRgb(0x26, 0x87, 0xfe), 2), 400) << "the note's border over the stage";
    const QString name = editorAnswer(out, QStringLiteral("addoutput"));
    EXPECT_NE(name, QStringLiteral("not added")) << qPrintable(out);
    EXPECT_EQ(editorAnswer(out, QStringLiteral("hint"), 1), QStringLiteral("hidden"));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("windows")), name + QStringLiteral("@560,315,800x450 shown"))
        << qPrintable(out);
}
