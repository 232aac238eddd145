// The work page's program library panel in the test host on a private Xvfb
// display with the real player core: a new project, a generated clip with
// burnt-in frame numbers arranged on the real stage and saved as 3 folders
// of 20 programs; "调用" on a row puts its program on the real stage, where
// the core plays the clip, and the row shows the in-use picture; two rows
// dragged with the pointer move into the next folder. The panel is read back
// from the X server.
#include "HostSceneRun.h"

#include <gtest/gtest.h>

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
    const QString out = runHost(scene.display, home,
                                {"--product", "LibScene", "--project", "create=" + home.filePath(QStringLiteral("project/Lib")),
                                 "--program-library", "fill=3x20|" + clip, "--program-library", "call=2.3", "--program-library", "drag=1",
                                 "--program-library", "shot=" + shot,
                                 "--quit-after", "60000"});
    EXPECT_EQ(answer(out, QStringLiteral("PROGRAMLIB"), QStringLiteral("fill")), QStringLiteral("3 folders 60 rows"))
        << qPrintable(out);
    EXPECT_EQ(answer(out, QStringLiteral("PROGRAMLIB"), QStringLiteral("call")),
              QStringLiteral("on stage playing :/project/Resources/project/icon_shishi.png"))
        << qPrintable(out);
    // Two rows dragged with the pointer land in the next folder's 20.
    EXPECT_EQ(answer(out, QStringLiteral("PROGRAMLIB"), QStringLiteral("drag")), QStringLiteral("moved 1 1 of 22, rows 18 22"))
        << qPrintable(out);
    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << qPrintable(out);
    // The rows' dark ground and the white text of their names.
    EXPECT_GT(pixelsNear(picture, qRgb(0x1d, 0x1d, 0x1d), 2), 2000);
    EXPECT_GT(pixelsNear(picture, qRgb(0xff, 0xff, 0xff), 10), 200);
    picture.save(OvTest::buildDir() + QStringLiteral("/programlibrary-host.png"));
}

} // namespace
