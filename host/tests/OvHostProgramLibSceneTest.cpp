// The work page's program library panel in the test host on a private Xvfb
// display with the real player core: a new project, a generated clip with
// burnt-in frame numbers arranged on the real stage and saved as 3 folders
// of 20 programs; "调用" on a row puts its program on the real stage, where
// the core plays the clip, and the row shows the in-use picture; two rows
// dragged with the pointer move into the next folder; the page's keys work
// from the keyboard. The panel is read back
// from the X server.
#include "HostSceneRun.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace HostSceneRun;

namespace {

TEST(HostProgramLibScene, ACallPutsTheRowsProgramOnTheRealStage)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    GlPaintScene scene;
    ASSERT_TRUE(scene.ready(QStringLiteral("LibScene"))) << qPrintable(scene.why);
    const QTemporaryDir &home = scene.home;
    const QString &clip = scene.clip;
    const QString shot = home.filePath(QStringLiteral("library.png"));
    const QString called = home.filePath(QStringLiteral("called.png"));
    const QString out = runHost(scene.display, home,
                                {"--product", "LibScene", "--project", "create=" + home.filePath(QStringLiteral("project/Lib")),
                                 "--program-library", "fill=3x20|" + clip, "--program-library", "call=2.3|" + called, "--program-library", "drag=1",
                                 "--program-library", "keys=3",
                                 "--program-library", "shot=" + shot,
                                 // Closes once the answers are out; the time-out
                                 // only ends a run that hangs.
                                 "--editor", "quit", "--quit-after", "200000"});
    EXPECT_EQ(answer(out, QStringLiteral("PROGRAMLIB"), QStringLiteral("fill")), QStringLiteral("3 folders 60 rows"))
        << qPrintable(out);
    EXPECT_EQ(answer(out, QStringLiteral("PROGRAMLIB"), QStringLiteral("call")),
              QStringLiteral("on stage playing :/project/Resources/project/icon_shishi.png, picture read"))
        << qPrintable(out);
    // The picture the core composed as the called program began is one of
    // the clip's first frames.
    const QImage first(called);
    ASSERT_FALSE(first.isNull()) << qPrintable(out);
    const FrameMatch match = nearestFrame(first, clipFrames(clip));
    std::printf("the called program's first picture: clip frame %d, mean difference %.1f\n", match.frame,
                match.meanDifference);
    EXPECT_GE(match.frame, 0);
    EXPECT_LT(match.frame, 50) << "within the clip's first two seconds, as a loaded machine samples it";
    EXPECT_LT(match.meanDifference, 12.0) << "the clip's own picture, not another";
    EXPECT_GT(yellowPixels(first), 100000) << "the clip's yellow bar, full size";
    first.save(OvTest::buildDir() + QStringLiteral("/programlibrary-called.png"));
    // Two rows dragged with the pointer land in the next folder's 20.
    EXPECT_EQ(answer(out, QStringLiteral("PROGRAMLIB"), QStringLiteral("drag")), QStringLiteral("moved 1 1 of 22, rows 18 22"))
        << qPrintable(out);
    // The page's keys, sent with the keyboard after a click on a row: F2
    // opens the name editor and the typed name is taken; Delete asks first
    // (the test host answers No, so the row stays); Enter calls.
    EXPECT_EQ(answer(out, QStringLiteral("PROGRAMLIB"), QStringLiteral("keys")),
              QStringLiteral("F2 1 1, copy 1, cut 1, delete asks 删除节目 kept 1, enter 1"))
        << qPrintable(out);
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << qPrintable(out);
    // The rows' dark ground and the white text of their names.
    EXPECT_GT(pixelsNear(picture, qRgb(0x1d, 0x1d, 0x1d), 2), 2000);
    EXPECT_GT(pixelsNear(picture, qRgb(0xff, 0xff, 0xff), 10), 200);
    picture.save(OvTest::buildDir() + QStringLiteral("/programlibrary-host.png"));
}

} // namespace
