// A timed task on a master station, in the test host on a private Xvfb
// display with the real player core presenting through GlPaint: a pre-plan
// of what the pre-edit stage shows (a generated clip), a daily task 10 s
// ahead on the timed tasks' clock, and the real stage empty in real mode.
// At the set time the pre-plan opens and plays on the real stage, and the
// editing area shows the clip; going back inside the window on the same
// date or to the next day before the time fires nothing, the next day's
// time fires it once more.
#include "HostSceneRun.h"

#include <gtest/gtest.h>

using namespace HostSceneRun;

TEST(HostTimedTask, FiresThePreplanOnTheRealStageOncePerDay)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("timed.mp4"));
    ASSERT_TRUE(makeRepeatedClip(clip, 60));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());

    // The player reads the render engine when it starts and the role is a
    // station setting, so both are stored before the start. The scene waits
    // on the tasks' clock for most of a minute while the stages play, and
    // reads two still pictures: ten output frames a second show them.
    QString why;
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("TimedTask"),
                                  glPaintSettings(10) << QStringLiteral("OrvaneDeviceRole=2"), &why))
        << qPrintable(why);
    const QString before = home.filePath(QStringLiteral("before.png"));
    const QString after = home.filePath(QStringLiteral("after.png"));
    const QString out = runHost(
        display, home,
        {"--product", "TimedTask", "--project", "create=" + home.filePath(QStringLiteral("project/Timed")),
         "--editor", "outputs=1", "--editor", "workmode=0", "--editor", "clip=" + clip,
         "--schedule", "preplan=pre", "--editor", "workmode=1", "--editor", "shot=" + before,
         "--schedule", "clock=2026-12-18T12:00:00", "--schedule", "task=10", "--schedule", "await=1",
         "--editor", "shot=" + after,
         // Back inside the window on the same date, then the next day
         // before the time: two checks each, nothing fires.
         "--schedule", "clock=2026-12-18T12:00:08", "--schedule", "idle=11000",
         "--schedule", "clock=2026-12-19T11:59:30", "--schedule", "idle=11000",
         "--schedule", "clock=2026-12-19T12:00:02", "--schedule", "await=2",
         // Closes once the answers are out; the time-out only ends a run
         // that hangs.
         "--editor", "quit", "--quit-after", "200000"});
    const auto scheduled = [&out](const char *command, int nth = 0) {
        return HostSceneRun::answer(out, QStringLiteral("SCHEDULE"), QString::fromLatin1(command), nth);
    };

    EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("EDITOR"), QStringLiteral("workmode"), 1),
              QStringLiteral("page=editor stage=RealStage mode=real blackButton=0"))
        << qPrintable(out);
    EXPECT_FALSE(scheduled("preplan").isEmpty());
    EXPECT_NE(scheduled("preplan"), QStringLiteral("<missing>"));
    EXPECT_EQ(scheduled("task"), QStringLiteral("12:00:10 checking=1")) << qPrintable(out);
    // Shown within 5 s of the set time.
    const QString first = scheduled("await");
    ASSERT_TRUE(first.startsWith(QStringLiteral("fired=1 late="))) << qPrintable(out);
    EXPECT_NEAR(first.section(QLatin1Char('='), 2).toInt(), 0, 5000) << qPrintable(first);
    EXPECT_EQ(scheduled("idle", 0), QStringLiteral("fired=1"));
    EXPECT_EQ(scheduled("idle", 1), QStringLiteral("fired=1"));
    // The next day's time fires it again, inside its window.
    const QString second = scheduled("await", 1);
    ASSERT_TRUE(second.startsWith(QStringLiteral("fired=2 late="))) << qPrintable(out);
    EXPECT_NEAR(second.section(QLatin1Char('='), 2).toInt(), 0, 5000) << qPrintable(second);

    // What the X server shows in the editing area: nothing of the clip on
    // the real stage before the set time, its colour bars after.
    const QImage empty(before);
    const QImage shown(after);
    ASSERT_FALSE(empty.isNull()) << qPrintable(out);
    ASSERT_FALSE(shown.isNull()) << qPrintable(out);
    EXPECT_LT(yellowPixels(empty), 200) << "the real stage before the set time";
    EXPECT_GT(yellowPixels(shown), 2000) << "the fired pre-plan's clip";
}
