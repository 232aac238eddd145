// Media dragged with the display's pointer (xdotool) in the test host on a
// private Xvfb display with the real player core: a generated 1920 x 1080
// clip dragged from a small drag-source window of the host (the media drag
// format's writer) to (100,100) of a 3840 x 2160 canvas lands at
// (0,0)-(1920,1080), as the core's render item reads back; a second clip
// dropped on it replaces it (and the replacement can be replaced again);
// while the interface is locked its lock layer takes the pointer and the
// drop changes nothing. Ctrl+Shift+] typed on the window raises the current
// clip and Alt+1 opens the main KV bound to the red key through its menu.
// The canvas menu over a clip is saved at 1024 x 768 and 1920 x 1080 in
// Chinese and English.
#include "HostSceneRun.h"

#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using namespace HostSceneRun;


// Six seconds of the source's first picture: the scene reads where clips
// land, not what they show, and generating 150 full-HD frames of the
// pattern cost four CPU-seconds. The picture takes the encoder's pixel
// format before it is repeated, so it is converted once, not per frame.
bool makeClip(const QString &path, const char *source)
{
    return MediaTest::makeMediaOnce(path, {"-f", "lavfi", "-i",
                                           QString::fromLatin1(source) + QStringLiteral("=s=1920x1080:r=25:d=0.04"),
                                           "-vf", "format=yuv420p,loop=loop=149:size=1:start=0",
                                           "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

bool available()
{
    return OvXvfbDisplay::isAvailable() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// Both scenes read where clips land and what the menus list, never the
// frames themselves: five output frames a second keep the core drawing at
// a fifth of the CPU the default twenty-five cost (the host drew all the
// time the pointer moved).
QStringList dropSceneSettings()
{
    return glPaintSettings(5);
}

// The clip areas as the program and the core's render item keep them.
const QString corner = QStringLiteral("0,0,1920,0,0,1080,1920,1080");

TEST(HostProgramEditDrop, ClipsDraggedWithThePointerArePlacedReplacedRaisedAndKeysAct)
{
    if (!available())
        GTEST_SKIP() << "no Xvfb or xdotool";
    QTemporaryDir home;
    const QString first = home.filePath(QStringLiteral("first.mp4"));
    const QString second = home.filePath(QStringLiteral("second.mp4"));
    ASSERT_TRUE(makeClip(first, "testsrc"));
    ASSERT_TRUE(makeClip(second, "smptebars"));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString zh = QStringLiteral("zh_CN.UTF-8");
    QString why;
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("DropScene"), dropSceneSettings(), &why))
        << qPrintable(why);
    const QString out = runHost(
        display, home,
        {"--product", "DropScene", "--project", "create=" + home.filePath(QStringLiteral("project/Drops")),
         "--editor", "program", "--editor", "canvas=3840x2160", "--editor", "library=" + first, "--editor",
         "library=" + second, "--editor", "drag=0|100|100", "--editor", "drag=1|600|400", "--editor", "hit=600|400",
         "--editor", "lock=1", "--editor", "drag=0|600|400", "--editor", "lock=0", "--editor", "drag=0|3000|1500",
         "--editor", "current=0", "--editor", "keys=ctrl+shift+bracketright", "--editor", "mainkv=开场", "--editor",
         "keys=alt+1", "--editor", "quit", "--quit-after", "200000"},
        zh);

    EXPECT_EQ(editorAnswer(out, QStringLiteral("program")), QStringLiteral("current")) << qPrintable(out);
    EXPECT_EQ(editorAnswer(out, QStringLiteral("canvas")), QStringLiteral("3840x2160"));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("library")), QStringLiteral("first.mp4 1920x1080"));
    // Placed by the add command (501) where the table says, and the core's
    // render item has that very area.
    EXPECT_EQ(editorAnswer(out, QStringLiteral("drag"), 0),
              QStringLiteral("drags=1 posted=501 files=1 first.mp4@%1 core=%1").arg(corner));
    // The second clip replaces it (the replace-file user command, 1106).
    EXPECT_EQ(editorAnswer(out, QStringLiteral("drag"), 1),
              QStringLiteral("drags=2 posted=1106 files=1 second.mp4@%1 core=%1").arg(corner));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("hit")), QStringLiteral("hit: edited visible border"))
        << "the replacement can be picked again";
    // Locked: the lock layer takes the pointer; nothing is posted.
    EXPECT_EQ(editorAnswer(out, QStringLiteral("lock"), 0), QStringLiteral("locked"));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("drag"), 2),
              QStringLiteral("drags=3 posted= files=1 second.mp4@%1 core=%1").arg(corner));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("lock"), 1), QStringLiteral("unlocked"));
    // A clip dropped low right is moved inside the canvas.
    const QString third = editorAnswer(out, QStringLiteral("drag"), 3);
    EXPECT_TRUE(third.startsWith(QStringLiteral("drags=4 posted=501 files=2 second.mp4@"))) << qPrintable(third);
    EXPECT_TRUE(third.contains(QStringLiteral(";first.mp4@1920,"))) << qPrintable(third);
    // Ctrl+Shift+] raises the current clip (the render-level command, 509):
    // it goes last in the layer, on top.
    EXPECT_EQ(editorAnswer(out, QStringLiteral("current")), QStringLiteral("current"));
    const QString raised = editorAnswer(out, QStringLiteral("keys"), 0);
    EXPECT_TRUE(raised.startsWith(QStringLiteral("posted=509 files=2 first.mp4@"))) << qPrintable(raised);
    EXPECT_TRUE(raised.endsWith(QStringLiteral(";second.mp4@%1 core=%1").arg(corner))) << qPrintable(raised);
    // The binding menu's first entry binds the red key; Alt+1 opens it
    // (the open-pre-plan user command, 1101).
    EXPECT_EQ(editorAnswer(out, QStringLiteral("mainkv")), QStringLiteral("entry=21762 bound=1 tip=调用开场[Alt+1]"));
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("keys"), 1).startsWith(QStringLiteral("posted=1101 ")))
        << qPrintable(editorAnswer(out, QStringLiteral("keys"), 1));
}

struct MenuShotCase
{
    const char *locale;
    int width;
    int height;
    const char *name;
};

class HostCanvasMenuShots : public ::testing::TestWithParam<MenuShotCase>
{
};

// The menu over a clip lists the clip's fifteen entries; over the empty
// canvas the four canvas ones.
TEST_P(HostCanvasMenuShots, TheMenuOverAClipAndOverTheEmptyCanvas)
{
    if (!available())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const MenuShotCase c = GetParam();
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(makeClip(clip, "testsrc"));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
    const QString locale = QString::fromLatin1(c.locale);
    QString why;
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("MenuShots"), dropSceneSettings(), &why))
        << qPrintable(why);
    const QString onClip = OvTest::buildDir() + QStringLiteral("/programeditor-canvas-menu-%1.png").arg(QLatin1String(c.name));
    const QString onCanvas =
        OvTest::buildDir() + QStringLiteral("/programeditor-canvas-menu-empty-%1.png").arg(QLatin1String(c.name));
    const QString out = runHost(
        display, home,
        {"--product", "MenuShots", "--project", "create=" + home.filePath(QStringLiteral("project/Menu")), "--editor",
         "program", "--editor", "canvas=3840x2160", "--editor", "library=" + clip, "--editor", "drag=0|960|540",
         "--editor", "menushot=" + onClip + "|960|540", "--editor", "menushot=" + onCanvas + "|3500|1900",
         "--editor", "quit", "--quit-after", "200000"},
        locale);
    // The pointer lands within a canvas unit or two of the point.
    EXPECT_TRUE(editorAnswer(out, QStringLiteral("drag")).contains(QStringLiteral("files=1 clip.mp4@0,"))) << qPrintable(out);
    EXPECT_EQ(editorAnswer(out, QStringLiteral("menushot"), 0), onClip + QStringLiteral(" entries=15"));
    EXPECT_EQ(editorAnswer(out, QStringLiteral("menushot"), 1), onCanvas + QStringLiteral(" entries=4"));
    const QImage shot(onClip);
    EXPECT_EQ(shot.size(), QSize(c.width, c.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HostCanvasMenuShots,
                         ::testing::Values(MenuShotCase{"zh_CN.UTF-8", 1024, 768, "zh-1024"},
                                           MenuShotCase{"zh_CN.UTF-8", 1920, 1080, "zh-1920"},
                                           MenuShotCase{"en_US.UTF-8", 1024, 768, "en-1024"},
                                           MenuShotCase{"en_US.UTF-8", 1920, 1080, "en-1920"}));

} // namespace
