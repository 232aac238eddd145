// The work page's time line in the test host on a private Xvfb display with
// the real player core: a main and an inserted program, each holding a clip
// with burnt-in frame numbers on the real stage, show as two rows; the Time
// line menu's entries are shown and act; play moves the pointer with the
// core's position; a click on the scale at 5,000 ms pauses and seeks, and
// the core shows frame 5 s x 25; "另存为" puts the program in the program
// library. Pictures of the page with one row collapsed and one popped out
// are kept in Chinese and English at two screen sizes. A clip's tile
// dragged with the pointer from the media library panel onto a new layer
// row at 3 s is placed there, and the stage shows it over the first clip.
#include "HostSceneRun.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using namespace HostSceneRun;

namespace TimeLineScene {

constexpr int kRate = 25;

QString shotFolder()
{
    const QString folder = OvTest::buildDir() + QStringLiteral("/timeline-shots");
    QDir().mkpath(folder);
    return folder;
}

// One quarter of each frame (the bottom right one unless told), as the
// frame list holds it.
QByteArray clipQuarter(const QByteArray &frames, bool topLeft = false)
{
    const int frameBytes = kSmallWidth * kSmallHeight * 3;
    QByteArray quarters;
    for (int f = 0; (f + 1) * frameBytes <= frames.size(); ++f) {
        const QImage frame(reinterpret_cast<const uchar *>(frames.constData()) + f * frameBytes, kSmallWidth,
                           kSmallHeight, kSmallWidth * 3, QImage::Format_RGB888);
        const int corner = topLeft ? 0 : 1;
        const QImage quarter = frame.copy(corner * kSmallWidth / 2, corner * kSmallHeight / 2, kSmallWidth / 2,
                                          kSmallHeight / 2)
                                   .scaled(kSmallWidth, kSmallHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < kSmallHeight; ++y)
            quarters.append(reinterpret_cast<const char *>(quarter.constScanLine(y)), kSmallWidth * 3);
    }
    return quarters;
}

QString timeLine(const QString &out, const QString &command) { return answer(out, QStringLiteral("TIMELINE"), command); }

} // namespace TimeLineScene

using namespace TimeLineScene;

TEST(HostTimeLineScene, TheRowsFollowTheCoreAndAClickOnTheScaleSeeksIt)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    GlPaintScene scene;
    ASSERT_TRUE(scene.ready(QStringLiteral("TimeLineScene"))) << qPrintable(scene.why);
    const QTemporaryDir &home = scene.home;
    const QString seeked = home.filePath(QStringLiteral("seeked.png"));
    // The project's folder, for the save of "stagereopen".
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("project"))));
    const QString out = runHost(scene.display, home,
                                {"--product", "TimeLineScene", "--project",
                                 "create=" + home.filePath(QStringLiteral("project/TimeLine")), "--time-line",
                                 "open=" + scene.clip, "--time-line", "menu", "--time-line", "play=2000", "--time-line",
                                 "click=5000|" + seeked, "--time-line", "saveas", "--time-line", "tab", "--time-line",
                                 "arrange", "--time-line", "shot=" + shotFolder() + "/zh-1920x1080.png", "--time-line",
                                 "stagereopen", "--editor", "quit", "--quit-after", "200000"});
    EXPECT_EQ(timeLine(out, QStringLiteral("open")), QStringLiteral("2 rows, layers 1 1")) << qPrintable(out);
    // Six entries shown; the inserted row on top is the current one, and
    // all six act on it.
    EXPECT_EQ(timeLine(out, QStringLiteral("menu")).section(QLatin1Char(','), 0, 0), QStringLiteral("6 shown 6 enabled"))
        << qPrintable(out);
    EXPECT_TRUE(timeLine(out, QStringLiteral("menu")).contains(QStringLiteral("zoom in 10 to 5"))) << qPrintable(out);
    // "playing 1, pointer moved <ms> ms in 2000, <n> samples, at most <lag> ms from the core"
    const QString played = timeLine(out, QStringLiteral("play"));
    std::printf("pointer against the core while playing: %s\n", qPrintable(played));
    EXPECT_TRUE(played.startsWith(QStringLiteral("playing 1, pointer moved "))) << qPrintable(out);
    const QStringList words = played.split(QLatin1Char(' '));
    EXPECT_GE(words.value(4).toInt(), 1000) << "the pointer went on with the program";
    EXPECT_GE(words.value(8).toInt(), 20) << "sampled all along";
    // The core's position moves a frame at a time; the pointer reads it
    // every 10 ms, so on an idle machine it stands at most one frame and one
    // refresh behind. A busy machine delays the window's timer by a frame or
    // two more; a pointer that does not follow falls seconds behind.
    EXPECT_LE(words.value(12).toInt(), 3 * 1000 / kRate) << "within a few frame intervals";

    const QString clicked = timeLine(out, QStringLiteral("click"));
    EXPECT_TRUE(clicked.startsWith(QStringLiteral("was playing 1, paused 1, pointer 5000, core "))) << qPrintable(out);
    const int core = clicked.section(QLatin1Char(' '), -1).toInt();
    EXPECT_NEAR(core, 5000, 1000 / kRate) << qPrintable(out);
    const QImage picture(seeked);
    ASSERT_FALSE(picture.isNull()) << qPrintable(out);
    const FrameMatch match = nearestFrame(picture, clipFrames(scene.clip));
    std::printf("the core's picture after the click: clip frame %d, mean difference %.1f\n", match.frame,
                match.meanDifference);
    EXPECT_NEAR(match.frame, 5 * kRate, 1) << "the frame of 5 s";
    EXPECT_LT(match.meanDifference, 12.0);

    EXPECT_EQ(timeLine(out, QStringLiteral("saveas")), QStringLiteral("另存为 (1 posted): 另存为节目, library rows 0 to 1")) << qPrintable(out);
    EXPECT_TRUE(timeLine(out, QStringLiteral("tab")).endsWith(QStringLiteral("missing []"))) << qPrintable(out);
    EXPECT_TRUE(timeLine(out, QStringLiteral("arrange")).startsWith(QStringLiteral("collapsed 1, popped out 1;"))) << qPrintable(out);
    EXPECT_FALSE(QImage(shotFolder() + "/zh-1920x1080.png").isNull()) << qPrintable(out);

    // The two programs placed on the real stage without a pre-plan: the
    // project saved, closed and opened again brings both back with their
    // layers and files, and the time line shows their rows again.
    const QRegularExpressionMatch reopened =
        QRegularExpression(QStringLiteral("^before \\[(.+)\\], closed \\[\\], after \\[(.+)\\], rows 2 of 2$"))
            .match(timeLine(out, QStringLiteral("stagereopen")));
    ASSERT_TRUE(reopened.hasMatch()) << qPrintable(timeLine(out, QStringLiteral("stagereopen")));
    std::printf("the real stage saved and opened again: %s\n", qPrintable(reopened.captured(2)));
    EXPECT_EQ(reopened.captured(2), reopened.captured(1));
    EXPECT_EQ(reopened.captured(1).count(QStringLiteral("files 1")), 2) << qPrintable(reopened.captured(1));
}

TEST(HostTimeLineScene, TheArrangedPageInBothLanguagesAndSizes)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    struct Case
    {
        const char *language;
        const char *locale;
        int width;
        int height;
    };
    for (const Case &c : {Case{"en", "en_US.UTF-8", 1920, 1080}, Case{"zh", "zh_CN.UTF-8", 1024, 768},
                          Case{"en", "en_US.UTF-8", 1024, 768}}) {
        QTemporaryDir home;
        const QString clip = home.filePath(QStringLiteral("numbers.mp4"));
        ASSERT_TRUE(makeNumberedClip(clip, 6));
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
        ASSERT_TRUE(storeHostSettings(home, QStringLiteral("TimeLineShots"), glPaintSettings()));
        const QString shot = QStringLiteral("%1/%2-%3x%4.png").arg(shotFolder(), QLatin1String(c.language)).arg(c.width).arg(c.height);
        const QString out = runHost(display, home,
                                    {"--product", "TimeLineShots", "--project",
                                     "create=" + home.filePath(QStringLiteral("project/Shots")), "--time-line",
                                     "open=" + clip, "--time-line", "arrange", "--time-line", "shot=" + shot, "--editor",
                                     "quit", "--quit-after", "200000"},
                                    QString::fromLatin1(c.locale));
        EXPECT_TRUE(timeLine(out, QStringLiteral("arrange")).startsWith(QStringLiteral("collapsed 1, popped out 1;")))
            << c.language << " " << c.width << qPrintable(out);
        const QImage picture(shot);
        ASSERT_FALSE(picture.isNull()) << qPrintable(out);
        EXPECT_EQ(picture.size(), QSize(c.width, c.height));
    }
}

// The row is a time-line program, opened from the program library: the
// dropped clip shows from its start time on, and from its own first frame.
TEST(HostTimeLineScene, AClipDraggedFromTheLibraryPanelLandsOnALayerRowAndPlaysFromThePointersTime)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    GlPaintScene scene;
    ASSERT_TRUE(scene.ready(QStringLiteral("TimeLineDrop"))) << qPrintable(scene.why);
    const QString after = shotFolder() + QStringLiteral("/dropped-at-4s.png");
    const QString before = shotFolder() + QStringLiteral("/dropped-at-2s.png");
    const QString out = runHost(scene.display, scene.home,
                                {"--product", "TimeLineDrop", "--project",
                                 "create=" + scene.home.filePath(QStringLiteral("project/Drop")), "--time-line",
                                 "open=" + scene.clip, "--time-line", "asprogram", "--time-line",
                                 "libdrop=3000|" + after + "|" + before, "--editor",
                                 "quit", "--quit-after", "200000"});
    const QString dropped = timeLine(out, QStringLiteral("libdrop"));
    std::printf("library drop: %s\n", qPrintable(dropped));
    EXPECT_TRUE(timeLine(out, QStringLiteral("asprogram")).endsWith(QStringLiteral("a time-line program")))
        << qPrintable(out);
    ASSERT_TRUE(dropped.startsWith(QStringLiteral("placed at "))) << qPrintable(out);
    // The pointer lands on a whole pixel of the ruler: within one pixel's
    // worth of time of 3 s.
    EXPECT_NEAR(dropped.section(QLatin1Char(' '), 2, 2).toInt(), 3000, 20) << qPrintable(dropped);
    // The saved program holds the main program's layer and the inserted
    // program's, the new layer on top.
    EXPECT_TRUE(dropped.contains(QStringLiteral("on layer 3 of 4"))) << qPrintable(dropped);
    const QByteArray frames = clipFrames(scene.clip);
    // Played from the start, the core is read back 1 s before and 1 s after
    // the drop's time: before it the first clip shows its own time.
    const auto coreAt = [&dropped](const QString &when) {
        return dropped.section(when + QStringLiteral(": core "), 1).section(QLatin1Char(';'), 0, 0).section(QLatin1Char(' '), 0, 0).toInt();
    };
    const QImage later(after);
    const QImage earlier(before);
    ASSERT_FALSE(later.isNull() || earlier.isNull()) << qPrintable(dropped);
    // The first clip fills the canvas; the dropped one (960 x 540, its
    // resolution unknown to the library) covers its top left quarter.
    const FrameMatch first = nearestFrame(earlier.copy(960, 540, 960, 540), clipQuarter(frames));
    const FrameMatch corner = nearestFrame(later.copy(0, 0, 960, 540), frames);
    const FrameMatch cornerBefore = nearestFrame(earlier.copy(0, 0, 960, 540), clipQuarter(frames, true));
    std::printf("core at %d: first clip frame %d (%.1f); core at %d: dropped clip frame %d (%.1f)\n", coreAt("before"),
                first.frame, first.meanDifference, coreAt("after"), corner.frame, corner.meanDifference);
    EXPECT_NEAR(first.frame, coreAt("before") * kRate / 1000, 3) << qPrintable(dropped);
    EXPECT_LT(corner.meanDifference, 12.0) << "the dropped clip is on the stage";
    EXPECT_NEAR(corner.frame, (coreAt("after") - 3000) * kRate / 1000, 3) << "played from its start time";
    EXPECT_LT(cornerBefore.meanDifference, 12.0) << "before its start the first clip shows through";
    EXPECT_NEAR(cornerBefore.frame, coreAt("before") * kRate / 1000, 3) << qPrintable(dropped);
}

TEST(HostTimeLineScene, CellsAndTheirMenusInBothLanguagesAndSizes)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    struct Case
    {
        const char *language;
        const char *locale;
        int width;
        int height;
        const char *pasteEntry;
    };
    for (const Case &c : {Case{"zh", "zh_CN.UTF-8", 1920, 1080, "粘贴(off)"}, Case{"en", "en_US.UTF-8", 1920, 1080, "(off)"},
                          Case{"zh", "zh_CN.UTF-8", 1024, 768, "粘贴(off)"}, Case{"en", "en_US.UTF-8", 1024, 768, "(off)"}}) {
        QTemporaryDir home;
        const QString clip = home.filePath(QStringLiteral("numbers.mp4"));
        ASSERT_TRUE(makeNumberedClip(clip, 6));
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
        ASSERT_TRUE(storeHostSettings(home, QStringLiteral("TimeLineCells"), glPaintSettings(5)));
        const QString prefix = QStringLiteral("%1/cells-%2-%3x%4").arg(shotFolder(), QLatin1String(c.language)).arg(c.width).arg(c.height);
        const QString out = runHost(display, home,
                                    {"--product", "TimeLineCells", "--project",
                                     "create=" + home.filePath(QStringLiteral("project/Cells")), "--time-line",
                                     "open=" + clip, "--time-line", "cellshots=" + prefix, "--editor", "quit",
                                     "--quit-after", "200000"},
                                    QString::fromLatin1(c.locale));
        const QString shots = timeLine(out, QStringLiteral("cellshots"));
        std::printf("%s %dx%d: %s\n", c.language, c.width, c.height, qPrintable(shots));
        EXPECT_TRUE(shots.startsWith(QStringLiteral("rows saved; layer menu "))) << qPrintable(out);
        // Five entries in the layer menu (paste off: nothing copied), five
        // in the cell menu (its file's key-frame kinds under "效果"), four
        // instructions.
        const QString layerMenu = shots.section(QStringLiteral("layer menu "), 1).section(QLatin1Char(';'), 0, 0);
        EXPECT_EQ(layerMenu.count(QLatin1Char('/')), 4) << qPrintable(shots);
        EXPECT_TRUE(layerMenu.contains(QString::fromUtf8(c.pasteEntry))) << qPrintable(shots);
        // At 1024 x 768 the work page leaves the layer list no height: no
        // cell is there to right-click.
        if (c.height > 768)
            EXPECT_EQ(shots.section(QStringLiteral("cell menu "), 1).section(QLatin1Char(';'), 0, 0).count(QLatin1Char('/')), 4)
                << qPrintable(shots);
        EXPECT_TRUE(shots.endsWith(QStringLiteral(" saved"))) << qPrintable(shots);
        for (const char *part : {"rows", "layermenu", "instructions"})
            EXPECT_EQ(QImage(prefix + QLatin1Char('-') + QLatin1String(part) + QStringLiteral(".png")).size(),
                      QSize(c.width, c.height))
                << part;
    }
}
