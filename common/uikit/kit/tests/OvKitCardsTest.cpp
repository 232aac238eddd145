#include "kit/OvAudioIndicator.h"
#include "kit/OvCardInOutPortControl.h"
#include "kit/OvCardWidget.h"
#include "kit/OvGradientColorBar.h"
#include "kit/OvProgressWidget.h"

#include "support/OvQtPrinters.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// Its own namespace: the program compiles its files in batches, where mouse names another file's helper too.
namespace KitCardsCases {

using namespace OvUILIB;

namespace {
void mouse(QWidget *w, QEvent::Type type, const QPoint &pos)
{
    QMouseEvent event(type, pos, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
}

TEST(OvCardWidgetTest, SelectionShowsVariantTwoAndClearingRestores)
{
    OvCardWidget card;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(card.port(i)->portState(), 3);  // unavailable until given a variant
        card.setPortVariant(i, 1);
        EXPECT_EQ(card.port(i)->portState(), 0);
    }
    const QImage normalFrame = card.port(0)->currentFrame();
    card.setPortSelected(2, true);
    EXPECT_TRUE(card.isPortSelected(2));
    EXPECT_FALSE(card.isPortSelected(1));
    EXPECT_FALSE(card.isPortSelected(7));
    EXPECT_NE(card.port(2)->currentFrame(), normalFrame);
    EXPECT_EQ(card.port(1)->currentFrame(), normalFrame);
    card.clearSelection();
    EXPECT_EQ(card.port(2)->currentFrame(), normalFrame);
    card.setPortSelected(9, true);  // ignored
    card.grab();
}

TEST(OvCardWidgetTest, ReleaseInsideAPortEmitsItsNumberReleaseOutsideNothing)
{
    OvCardWidget card;
    card.resize(94, 416);
    for (int i = 0; i < 4; ++i)
        card.setPortVariant(i, 1);
    card.show();
    QSignalSpy clicked(&card, &OvCardWidget::onControlClicked);
    OvCardInOutPortControl *port = card.port(2);
    mouse(port, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_EQ(port->portState(), 2);
    mouse(port, QEvent::MouseButtonRelease, QPoint(500, 500));
    EXPECT_EQ(clicked.count(), 0);
    mouse(port, QEvent::MouseButtonPress, QPoint(5, 5));
    mouse(port, QEvent::MouseButtonRelease, QPoint(5, 5));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    // An unavailable port ignores the mouse states.
    OvCardInOutPortControl loose;
    mouse(&loose, QEvent::MouseButtonPress, QPoint(1, 1));
    EXPECT_EQ(loose.portState(), 3);
}

TEST(OvCardInOutPortControlTest, PictureThatDoesNotLoadKeepsThePreviousOne)
{
    OvCardInOutPortControl port;
    port.setVariant(1);
    const QImage before = port.currentFrame();
    port.setPicture(QStringLiteral("/nonexistent.png"), 4);
    EXPECT_EQ(port.currentFrame(), before);
    EXPECT_EQ(before.size(), QSize(40, 40));
}

TEST(OvGradientColorBarTest, LevelsAreClampedToTheBar)
{
    OvGradientColorBar bar;
    bar.resize(6, 100);
    bar.setLevel(0.5f);
    EXPECT_EQ(bar.levelPixels(), 0);  // not a level bar yet
    bar.setupLevelBar();
    EXPECT_EQ(bar.levelPixels(), 50);
    bar.setLevel(1.7f);
    EXPECT_EQ(bar.levelPixels(), 100);
    bar.setLevel(-0.2f);
    EXPECT_EQ(bar.levelPixels(), 0);
    bar.setLevel(0.25f);
    const QImage shot = bar.grab().toImage();
    EXPECT_EQ(qAlpha(shot.pixel(3, 10)) == 0 || QColor(shot.pixel(3, 10)) != QColor(QStringLiteral("#1364c7")), true);
    EXPECT_GT(qBlue(shot.pixel(3, 99)), 150);
}

TEST(OvAudioIndicatorTest, TakesOnlyAsManyLevelsAsItHasChannels)
{
    OvAudioIndicator indicator(2);
    indicator.resize(60, 100);
    indicator.show();
    ASSERT_EQ(indicator.levelBars().size(), 2);
    EXPECT_EQ(indicator.levelBars()[0]->width(), 6);
    int calls = 0;
    indicator.setLevelProvider([&] {
        ++calls;
        return QList<float>{1.0f, 0.5f, 0.25f};
    });
    EXPECT_FALSE(indicator.isPolling());
    indicator.start(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 2000));
    const int h = indicator.levelBars()[0]->height();
    EXPECT_EQ(indicator.levelBars()[0]->levelPixels(), h);
    EXPECT_EQ(indicator.levelBars()[1]->levelPixels(), int(h * 0.5f));
    indicator.stop();
    EXPECT_EQ(indicator.levelBars()[0]->levelPixels(), 0);
    const int callsAtStop = calls;
    QTest::qWait(50);
    EXPECT_EQ(calls, callsAtStop);
}

TEST(OvProgressWidgetTest, PositionIsClampedToTheLimitAsUnsigned)
{
    OvProgressWidget strip;
    OvToolButton control;
    strip.setControlButton(&control);
    PlayProgressInfo info;
    info.playing = true;
    info.limitSwitch = 1;
    info.firstLength = 5000;
    info.secondLength = 9000;
    strip.setInfo(info);
    EXPECT_EQ(strip.limit(), 5000);
    EXPECT_FALSE(control.isEnabled());
    strip.setPosition(7000);
    EXPECT_EQ(strip.progressInfo().position, 5000);
    strip.setPosition(-1);
    EXPECT_EQ(strip.progressInfo().position, 5000);
    strip.setPosition(1200);
    EXPECT_EQ(strip.progressInfo().position, 1200);
    info.playing = false;
    info.limitSwitch = 0;
    strip.setInfo(info);
    EXPECT_EQ(strip.limit(), 9000);
    info.kind = 2;
    info.playing = true;
    info.limitSwitch = 5;
    strip.setInfo(info);
    EXPECT_EQ(strip.limit(), 9000);
    EXPECT_TRUE(control.isEnabled());  // kind 2 is always controllable
    strip.setPosition(1200);
    strip.setLocks(true, false);
    strip.setPosition(10);
    EXPECT_EQ(strip.progressInfo().position, 1200);
}

TEST(OvProgressWidgetTest, PlayPicturesAndSignals)
{
    OvProgressWidget strip;
    OvToolButton control, unfold;
    strip.setControlButton(&control);
    strip.setUnfoldButton(&unfold);
    QSignalSpy play(&strip, &OvProgressWidget::playCtrlBtnClicked);
    QSignalSpy unfolded(&strip, &OvProgressWidget::unfoldBtnClicked);
    strip.setMainFile(true);
    EXPECT_EQ(strip.minimumHeight(), 54);
    EXPECT_EQ(strip.layoutMeasures(), QVector<int>({84, 53, 1}));
    EXPECT_TRUE(strip.controlPicture().endsWith(QStringLiteral("btn_bofanghigh_dis_nor_hot_press.png")));
    strip.setPlaying(true);
    EXPECT_TRUE(strip.controlPicture().endsWith(QStringLiteral("btn_stop_dis_nor_hot_press.png")));  // not high icons
    strip.on_btn_Contrl_Clicked(false);
    ASSERT_EQ(play.count(), 1);
    EXPECT_FALSE(play[0][0].toBool());
    strip.on_btn_Contrl_Unfold(false);
    strip.on_btn_Contrl_Unfold(false);
    ASSERT_EQ(unfolded.count(), 2);
    EXPECT_TRUE(unfolded[0][0].toBool());
    EXPECT_FALSE(unfolded[1][0].toBool());
    strip.setMainFile(false);
    EXPECT_EQ(strip.minimumHeight(), 32);
    EXPECT_TRUE(strip.controlPicture().endsWith(QStringLiteral("btn_stop_dis_nor_hot_press.png")));
}

} // namespace KitCardsCases
