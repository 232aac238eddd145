// The work page's media library panel in the test host on a private Xvfb
// display: a new project whose library gets clips and pictures, a user tab,
// a play list and pre-plans through the media commands; the panel turns to
// what was added last. "视频" filters the
// shown page, the size slider resizes the tiles of the work page's panel
// and of a second panel at once, and the list and grid switch shows the
// same group in the other view. The panel's pictures are kept in the
// build's "panel-shots" folder for a person to look at.
#include "HostSceneRun.h"

#include "support/OvTestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace {

QString libraryAnswer(const QString &out, const QString &command, int nth = 0)
{
    return answer(out, QStringLiteral("LIBRARY"), command, nth);
}

} // namespace

TEST(HostMediaLibraryScene, FiltersSizesAndViewsFollowTheOperator)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(makeNumberedClip(clip, 2));
    const QString clip2 = home.filePath(QStringLiteral("clip2.mp4"));
    ASSERT_TRUE(QFile::copy(clip, clip2));
    const QString picture = home.filePath(QStringLiteral("picture.png"));
    const QString picture2 = home.filePath(QStringLiteral("picture2.png"));
    QImage blue(640, 360, QImage::Format_RGB32);
    blue.fill(QColor(30, 110, 200));
    ASSERT_TRUE(blue.save(picture));
    blue.fill(QColor(200, 110, 30));
    ASSERT_TRUE(blue.save(picture2));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString shots = OvTest::buildDir() + QStringLiteral("/panel-shots");
    QDir().mkpath(shots);
    const QString out = runHost(
        display, home,
        {"--product", "LibraryScene", "--project", "create=" + home.filePath(QStringLiteral("project/Scene")),
         "--library", "generate=" + clip + "|" + picture + "|" + clip2 + "|" + picture2, "--library", "state", "--library", "choose=素材", "--library", "second",
         "--library", "filter=1", "--library", "shot=" + shots + "/host-filtered.png", "--library", "filter=1",
         "--library", "slider=2", "--library", "slider=0", "--library", "view=list",
         "--library", "shot=" + shots + "/host-list.png", "--library", "view=grid", "--library", "choose=标签1",
         "--library", "secondshot=" + shots + "/host-second.png",
         // Closes once the answers are out; the time-out only ends a run
         // that hangs.
         "--editor", "quit", "--quit-after", "200000"});

    // Pages for the media, play-list, sub-program, tools and user tab
    // groups; none for the pre-plans.
    const QString pages = libraryAnswer(out, QStringLiteral("generate"));
    EXPECT_TRUE(pages.contains(QStringLiteral(":1"))) << qPrintable(out);
    EXPECT_TRUE(pages.contains(QStringLiteral("标签1:32"))) << qPrintable(pages);
    EXPECT_TRUE(pages.contains(QStringLiteral(":2"))) << qPrintable(pages);
    EXPECT_FALSE(pages.contains(QStringLiteral(":8"))) << qPrintable(pages);
    // The last media announced was the play list: the panel turned to it.
    EXPECT_TRUE(libraryAnswer(out, QStringLiteral("state")).startsWith(QStringLiteral("group=播放列表 ")))
        << qPrintable(out);
    const QString before = libraryAnswer(out, QStringLiteral("choose"), 0);
    EXPECT_TRUE(before.contains(QStringLiteral(" filter=2147483648 mode=2 "))) << qPrintable(before);
    EXPECT_TRUE(before.contains(QStringLiteral(" placed=4 "))) << qPrintable(before);
    EXPECT_TRUE(libraryAnswer(out, QStringLiteral("second")).startsWith(QStringLiteral("pages="))) << qPrintable(out);

    // "视频" leaves the two clips; unchecked again, all four.
    const QString video = libraryAnswer(out, QStringLiteral("filter"), 0);
    EXPECT_TRUE(video.contains(QStringLiteral(" filter=1 mode=2 "))) << qPrintable(video);
    EXPECT_TRUE(video.contains(QStringLiteral(" placed=2 "))) << qPrintable(video);
    EXPECT_TRUE(libraryAnswer(out, QStringLiteral("filter"), 1).contains(QStringLiteral(" placed=4 ")));

    // One slider, both panels.
    const QString large = libraryAnswer(out, QStringLiteral("slider"), 0);
    EXPECT_TRUE(large.contains(QStringLiteral(" tile=185x150 second=185x150 step=2 "))) << qPrintable(large);
    const QString small = libraryAnswer(out, QStringLiteral("slider"), 1);
    EXPECT_TRUE(small.contains(QStringLiteral(" tile=109x88 second=109x88 step=0 "))) << qPrintable(small);

    // The list shows the same group's four items, the grid again after it.
    const QString list = libraryAnswer(out, QStringLiteral("view"), 0);
    EXPECT_TRUE(list.contains(QStringLiteral(" mode=1 rows=4 "))) << qPrintable(list);
    const QString grid = libraryAnswer(out, QStringLiteral("view"), 1);
    EXPECT_TRUE(grid.contains(QStringLiteral(" mode=2 "))) << qPrintable(grid);
    EXPECT_EQ(libraryAnswer(out, QStringLiteral("view"), 0).section(QLatin1Char(' '), 0, 0),
              libraryAnswer(out, QStringLiteral("view"), 1).section(QLatin1Char(' '), 0, 0));
    EXPECT_TRUE(libraryAnswer(out, QStringLiteral("choose"), 1).startsWith(QStringLiteral("group=标签1 ")))
        << qPrintable(out);
    for (const char *name : {"host-filtered.png", "host-list.png", "host-second.png"})
        EXPECT_TRUE(QFile::exists(shots + QLatin1Char('/') + QLatin1String(name))) << name;
}

namespace {

// The clip's duration in milliseconds as ffprobe reads it; -1 without one.
qint64 probedDuration(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of",
                                            "default=noprint_wrappers=1:nokey=1", path});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return -1;
    return qRound64(QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toDouble() * 1000);
}

} // namespace

// Ctrl+I on the work page's panel opens the file chooser; three clips typed
// into it by xdotool come in as three items, selected, with the durations
// that ffprobe reads (at a quarter of full HD: the scene reads durations,
// not pictures).
TEST(HostMediaLibraryScene, CtrlIAddsThreeChosenClipsSelectedWithTheirDurations)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool";
    QTemporaryDir home;
    QStringList clips;
    QMap<QString, qint64> durations;
    for (int seconds : {1, 2, 3}) {
        const QString clip = home.filePath(QStringLiteral("clip%1.mp4").arg(seconds));
        ASSERT_TRUE(makeQuarterClip(clip, seconds));
        clips.append(clip);
        durations.insert(QFileInfo(clip).fileName(), probedDuration(clip));
    }
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString out = runHost(display, home,
                                {"--product", "LibraryKeys", "--project",
                                 "create=" + home.filePath(QStringLiteral("project/Keys")), "--library",
                                 "addbykeys=" + clips.join(QLatin1Char('|')),
                                 // Closes once the answer is out; the time-out only ends a run
                                 // that hangs (a fixed 30 s closed a slow start's window before it).
                                 "--editor", "quit", "--quit-after", "200000"});
    const QString added = libraryAnswer(out, QStringLiteral("addbykeys"));
    ASSERT_TRUE(added.startsWith(QStringLiteral("selected=3 "))) << qPrintable(out);
    for (const QString &entry : added.mid(11).split(QLatin1Char(','))) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        ASSERT_TRUE(durations.contains(name)) << qPrintable(entry);
        EXPECT_NEAR(entry.section(QLatin1Char(':'), 1).toLongLong(), durations.value(name), 50) << qPrintable(entry);
    }
}
