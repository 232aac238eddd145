// The ruler of a program: its scale steps, the pointer's clamping, the
// spacing's bounds and paging while the pointer runs.
#include "timeline/OvTimeLine.h"

#include "programs/OvProgramItem.h"

#include "safeobject/OvGuid.h"
#include "support/OvScopedSetting.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Ruler
{
    explicit Ruler(qint64 duration = 60000, int range = 1000) : program(createGuid(), QStringLiteral("p")), ruler(&program)
    {
        program.setDuration(duration);
        ruler.setRange(range);
    }
    OvProgramItem program;
    OvTimeLine ruler;
};

} // namespace

TEST(TimeLineRuler, TheTickStepFollowsTheTimeOf32Pixels)
{
    struct Case
    {
        double spacing;
        int step;
    };
    // 32 px cover 80, 320, 3200 ms and so on; the leading digit picks 2, 5 or 10.
    for (const Case &c : {Case{2.5, 100}, Case{10, 500}, Case{100, 5000}, Case{5, 200}, Case{20, 1000},
                          Case{1000, 50000}}) {
        EXPECT_EQ(OvTimeLine::tickStep(c.spacing), c.step) << c.spacing;
    }
    // Labels every fifth tick: at spacing 10 every 2500 ms.
    EXPECT_EQ(OvTimeLine::tickStep(10) * 5, 2500);
}

TEST(TimeLineRuler, ThePointerStaysWithinTheProgramAndAlwaysReports)
{
    Ruler r;
    QSignalSpy moved(&r.ruler, &OvTimeLine::pointTimeChanged);
    struct Case
    {
        int asked;
        int kept;
    };
    for (const Case &c : {Case{-5, 0}, Case{1234, 1234}, Case{90000, 60000}, Case{90000, 60000}}) {
        r.ruler.setPointTime(c.asked);
        EXPECT_EQ(r.ruler.pointTime(), c.kept) << c.asked;
    }
    EXPECT_EQ(moved.count(), 4) << "an unchanged time reports too";
    EXPECT_EQ(moved.last().at(0).toInt(), 60000);
}

TEST(TimeLineRuler, SpacingKeepsItsFloorAndTheWholeProgramAsCeiling)
{
    Ruler r(60000, 1000);
    QSignalSpy changed(&r.ruler, &OvTimeLine::spacingChanged);
    r.ruler.setSpacing(1);
    EXPECT_DOUBLE_EQ(r.ruler.spacing(), 2.5);
    r.ruler.setSpacing(500);
    EXPECT_DOUBLE_EQ(r.ruler.spacing(), 60.0) << "duration / range";
    const int reported = changed.count();
    r.ruler.setSpacing(60.0);
    EXPECT_EQ(changed.count(), reported) << "the same value reports nothing";

    // Without a time area or without a length the spacing keeps its floor
    // and no conversion divides by zero.
    for (const auto &[duration, range] : {std::pair{0, 1000}, std::pair{60000, 0}, std::pair{0, 0}}) {
        Ruler empty(duration, range);
        empty.ruler.setSpacing(0);
        EXPECT_GE(empty.ruler.spacing(), 2.5) << duration << " " << range;
        empty.ruler.setSpacing(1e9);
        EXPECT_GE(empty.ruler.spacing(), 2.5);
        EXPECT_EQ(empty.ruler.posOfTime(100), int(100 / empty.ruler.spacing()));
    }
    // A program shorter than the view starts at 0, never before it.
    Ruler shorter(1000, 1000);
    shorter.ruler.setCurrentTime(500);
    EXPECT_EQ(shorter.ruler.currentTime(), 0);
}

TEST(TimeLineRuler, FollowingDoesNothingWhileTheSettingIsOff)
{
    Ruler r;
    {
        OvScopedSetting off(QStringLiteral("TimeLineFollow"), false);
        r.ruler.followPointTime(5000, true);
        EXPECT_EQ(r.ruler.pointTime(), 0);
    }
    OvScopedSetting on(QStringLiteral("TimeLineFollow"), true);
    r.ruler.setSpacing(10);
    r.ruler.followPointTime(30000, true);
    EXPECT_EQ(r.ruler.pointTime(), 30000);
    EXPECT_EQ(r.ruler.currentTime(), 30000 - 20 * 10) << "paged to stand 20 pixels from the left edge";
}

TEST(TimeLineRuler, APointerLeavingTheViewPagesItTwentyPixelsBefore)
{
    Ruler r(60000, 1000);
    r.ruler.setSpacing(10);  // 10 s visible
    r.ruler.slot_refreshPointTime1(9990);
    EXPECT_EQ(r.ruler.currentTime(), 0);
    r.ruler.slot_refreshPointTime1(10010);
    EXPECT_EQ(r.ruler.currentTime(), 10010 - 20 * 10);
}

TEST(TimeLineRuler, ARefreshFarAheadOfTheElapsedTimeIsAJump)
{
    Ruler r;
    QSignalSpy moved(&r.ruler, &OvTimeLine::pointTimeChanged);
    r.ruler.slot_refreshPointTime1(40);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.last().at(0).toInt(), 0) << "a step of play reports where it came from";
    r.ruler.slot_refreshPointTime1(20000);
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.last().at(0).toInt(), 20000) << "a jump reports no origin";
    r.ruler.slot_refreshPointTime1(20000);
    EXPECT_EQ(moved.count(), 2) << "no change, no report";
}

TEST(TimeLineRuler, SettingThePointerWhilePlayingPausesTheProgram)
{
    Ruler r;
    r.program.setProgramPlaying(true);
    r.ruler.startRefresh();
    r.ruler.setPointTime(2000);
    EXPECT_FALSE(r.program.isProgramPlaying()) << "the pause command ran";
    EXPECT_FALSE(r.ruler.isRefreshing());
    EXPECT_EQ(r.ruler.pointTime(), 2000);
}

TEST(TimeLineRuler, TimesReadAsTheirLabelsShowThem)
{
    EXPECT_EQ(OvTimeLine::formatTime(3723004, QLatin1Char('.')), QStringLiteral("01:02:03.004"));
    EXPECT_EQ(OvTimeLine::formatTime(3723004, QLatin1Char(':')), QStringLiteral("01:02:03:004"));
    EXPECT_EQ(OvTimeLine::formatTime(-10, QLatin1Char('.')), QStringLiteral("00:00:00.000"));
}
