// The play progress bar as a preview tile drives it: a position source, a
// duration, the left button on the slider, the wheel.
#include "ui/mainwindow/OvPlayProgressBar.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

struct ProgressBarTest : ::testing::Test
{
    void SetUp() override
    {
        bar.resize(400, 30);
        bar.show();
        (void)QTest::qWaitForWindowExposed(&bar);
    }
    QPoint onSlider(int x) const { return QPoint(x, bar.slider()->height() / 2); }

    OvPlayProgressBar bar;
};

} // namespace

TEST_F(ProgressBarTest, DurationZeroDisablesTheSliderAndLetsMouseEventsThrough)
{
    EXPECT_FALSE(bar.slider()->isEnabled());
    bar.setDuration(60000);
    EXPECT_TRUE(bar.slider()->isEnabled());
    bar.setDuration(0);
    EXPECT_FALSE(bar.slider()->isEnabled());
    EXPECT_EQ(bar.slider()->value(), 0);
    EXPECT_EQ(bar.position(), 0);
    // A negative duration changes neither the slider nor the position.
    bar.setDuration(-5);
    EXPECT_FALSE(bar.slider()->isEnabled());
    QSignalSpy seeks(&bar, &OvPlayProgressBar::seeked);
    QTest::mouseClick(bar.slider(), Qt::LeftButton, {}, onSlider(100));
    EXPECT_EQ(seeks.count(), 0);
}

TEST_F(ProgressBarTest, PollsThePositionSourceAndWritesBothTimes)
{
    qint64 position = 3723000; // 1 h 2 min 3 s
    bar.setPositionSource([&position] { return position; });
    bar.setDuration(7200000);
    bar.onProgressTimerSlot();
    EXPECT_EQ(bar.currentTimeText(), QStringLiteral("01:02:03"));
    EXPECT_EQ(bar.leftTimeText(), QStringLiteral("00:57:57"));
    EXPECT_EQ(bar.slider()->value(), int(3723000LL * 10000 / 7200000));
    // A position past the duration is shown but not put on the slider.
    const int before = bar.slider()->value();
    position = 8000000;
    bar.onProgressTimerSlot();
    EXPECT_EQ(bar.slider()->value(), before);
    EXPECT_EQ(bar.pollTimer()->interval(), 100);
    EXPECT_TRUE(bar.pollTimer()->isActive());
}

struct ReleaseCase
{
    int x;           // where the left button is released, in slider pixels
    bool pastEnd;    // released beyond the right end
    qint64 expected; // -1: proportional
};

class ProgressBarRelease : public ProgressBarTest, public ::testing::WithParamInterface<ReleaseCase>
{
};

TEST_P(ProgressBarRelease, SeeksWhereTheLeftButtonIsReleased)
{
    const qint64 duration = 90000;
    bar.setDuration(duration);
    QSignalSpy seeks(&bar, &OvPlayProgressBar::seeked);
    const int width = bar.slider()->width();
    const int x = GetParam().pastEnd ? width + 40 : GetParam().x;
    QTest::mousePress(bar.slider(), Qt::LeftButton, {}, onSlider(width / 2));
    EXPECT_FALSE(bar.pollTimer()->isActive());
    QTest::mouseRelease(bar.slider(), Qt::LeftButton, {}, onSlider(x));
    ASSERT_EQ(seeks.count(), 1);
    qint64 expected = GetParam().expected;
    if (expected < 0)
        expected = qint64(int(double(x) / width * 10000)) * duration / 10000;
    EXPECT_EQ(seeks.first().first().toLongLong(), expected);
    EXPECT_TRUE(bar.pollTimer()->isActive());
}

INSTANTIATE_TEST_SUITE_P(Positions, ProgressBarRelease,
                         ::testing::Values(ReleaseCase{-20, false, 0}, ReleaseCase{0, true, 90000},
                                           ReleaseCase{100, false, -1}));

TEST_F(ProgressBarTest, TheWheelNeverMovesTheSlider)
{
    bar.setDuration(60000);
    bar.slider()->setValue(5000);
    QWheelEvent wheel(QPointF(50, 10), bar.slider()->mapToGlobal(QPoint(50, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar.slider(), &wheel);
    EXPECT_EQ(bar.slider()->value(), 5000);
}
