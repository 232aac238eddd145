// The click slider jumps to the clicked position; the program-list button
// cuts a program name by characters and places its popup by the number of
// programs on the current stage.
#include "ui/mainwindow/OvProgListOnCanvasDlg.h"
#include "ui/mainwindow/OvPushButton.h"
#include "ui/mainwindow/OvSlider.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ClickCase
{
    int width;
    int x;
    int value;
};

class SliderClick : public ::testing::TestWithParam<ClickCase>
{
};

TEST_P(SliderClick, AClickJumpsToTheRoundedPositionAndIsAnnounced)
{
    OvSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(GetParam().width, 20);
    slider.show();
    QSignalSpy clicked(&slider, &OvSlider::sliderClicked);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(GetParam().x, 5));
    EXPECT_EQ(slider.value(), GetParam().value);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(slider.pageStep(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderClick,
                         ::testing::Values(ClickCase{200, 101, 50}, ClickCase{200, 102, 51}, ClickCase{300, 100, 33},
                                           ClickCase{300, 101, 34}, ClickCase{200, 0, 0}));

TEST(SliderValue, AnOffsetRangeStartsAtItsMinimum)
{
    EXPECT_EQ(OvSlider::valueAt(50, 100, 200, 300), 250);
    EXPECT_EQ(OvSlider::valueAt(10, 0, 5, 9), 5) << "a slider without width keeps its minimum";
}

TEST(ProgramButtonName, LongNamesAreCutBySixteenCharactersNeverInsideOne)
{
    EXPECT_EQ(OvPushButton::shortName(QStringLiteral("short")), QStringLiteral("short"));
    EXPECT_EQ(OvPushButton::shortName(QStringLiteral("0123456789abcdef")), QStringLiteral("0123456789abcdef"));
    EXPECT_EQ(OvPushButton::shortName(QStringLiteral("0123456789abcdefg")), QStringLiteral("0123456789abcdef..."));
    // Sixteen Chinese characters are 48 bytes of UTF-8: a byte cut would
    // show 5 characters and a broken one.
    const QString chinese = QStringLiteral("节目名称节目名称节目名称节目名称长");
    EXPECT_EQ(OvPushButton::shortName(chinese), chinese.left(16) + QStringLiteral("..."));
    // A character outside the basic plane is never split.
    const QString emoji = QStringLiteral("012345678901234") + QString::fromUcs4(U"\U0001F3AC") + QStringLiteral("x");
    EXPECT_EQ(OvPushButton::shortName(emoji), QStringLiteral("012345678901234..."));
}

TEST(ProgramButton, WithoutAPopupAClickDoesNothingAndTheStateWordFollowsTheButton)
{
    OvPushButton button;
    button.setCheckable(true);
    EXPECT_NO_FATAL_FAILURE(button.onBtnClicked());
    EXPECT_EQ(button.stateWord(), 0);
    button.setChecked(true);
    button.setEnabled(false);
    EXPECT_EQ(button.stateWord(), OvPushButton::Disabled | OvPushButton::Checked);
}

TEST(ProgramButton, ASecondClickHidesThePopupItsFirstShowed)
{
    QWidget anchor;
    anchor.resize(400, 300);
    OvPushButton button(&anchor);
    auto *popup = new OvProgListOnCanvasDlg;
    button.setProgListDlg(popup);
    button.setAnchorWidget(&anchor);
    anchor.show();
    button.onBtnClicked();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->size(), QSize(375, 1)) << "no stage, no rows";
    EXPECT_EQ(popup->pos(), QPoint(1, 304));
    button.onBtnClicked();
    EXPECT_FALSE(popup->isVisible());
}

} // namespace
