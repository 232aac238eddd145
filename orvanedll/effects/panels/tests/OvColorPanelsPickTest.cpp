// Picking a colour from the screen through a panel's pipette on a private X
// display: a window painted a known colour lies under the pointer, the pick
// window takes the press, and the panel writes the colour under the
// pipette's tip (10 pixels left of and 10 below the press), not the colour
// at the press itself, into the effect on the player core. Offscreen a
// point gives no colour and writes nothing.
#include "ColorPanelsTestSupport.h"

#include "effects/panels/OvColorEffectPanelBody.h"

#include "features/creation/OvCapatureColor.h"

#include "support/OvXvfbChildRun.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ColorPanelsPickCases {

using namespace ColorPanelsTest;

const QColor ground(30, 60, 90);
const QColor target(250, 120, 10);
const QRect targetArea(480, 300, 20, 20);

// The whole screen in the ground colour with the target square.
class PaintedScreen : public QWidget
{
public:
    PaintedScreen()
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ground);
        painter.fillRect(targetArea, target);
    }
};

// Presses at the point on the modal pick window once it is up.
void pressOnPickWindowAt(const QPoint &point)
{
    QTimer::singleShot(300, [point] {
        QWidget *picker = QApplication::activeModalWidget();
        ASSERT_TRUE(picker) << "the pick window runs modally";
        QTest::mousePress(picker, Qt::LeftButton, {}, picker->mapFromGlobal(point));
    });
}

TEST_F(ColorPanelTest, DISABLED_OnXThePipettePicksTheColourUnderItsTip)
{
    PaintedScreen screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QTest::qWait(200);
    for (int type : {1, 10, 19, 30}) {
        SCOPED_TRACE(type);
        auto *body = qobject_cast<OvColorEffectPanelBody *>(panelFor(type));
        ASSERT_TRUE(body);
        screen.raise();
        QTest::qWait(100);
        QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
        auto *pipette = body->findChild<QWidget *>(QStringLiteral("btnPickColor"));
        ASSERT_TRUE(pipette && pipette->isEnabled()) << qPrintable(pipette->toolTip());
        // The tip lies in the target square; the press itself is outside it.
        pressOnPickWindowAt(QPoint(495, 295));
        body->onPickScreenColor();
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(colorText(body)->text(), target.name());
        turn();
        const QList<RenderEffectParam> core = coreParams(type);
        const char *red = type == 10 ? "color_r" : "r";
        const float expected = type == 30 ? 2.0f * 250 / 255 - 1 : 250.0f / 255;
        EXPECT_FLOAT_EQ(valueOf(core, red).toFloat(), expected);
    }
}

// The one-screen capture window, which the matte opens on a screen left of
// the primary one, reads the same pixel once it is off the screen.
TEST(ColorPanelsPick, DISABLED_OnXTheCaptureWindowReportsTheColourUnderTheTip)
{
    PaintedScreen screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QTest::qWait(200);
    QScreen *primary = QGuiApplication::primaryScreen();
    auto *capture = new OvCapatureColor;
    QSignalSpy picked(capture, &OvCapatureColor::curPointColor);
    capture->startCapture(primary->geometry(), primary);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(capture));
    QTest::mousePress(capture, Qt::LeftButton, {}, capture->mapFromGlobal(QPoint(495, 295)));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), target.name());
}

TEST(ColorPanelsOnX11, ThePipettePicksFromARealScreen)
{
    const OvXvfbChildResult run = runChildOnXvfb(
        QStringLiteral("ColorPanelTest.DISABLED_OnXThePipettePicksTheColourUnderItsTip:"
                       "ColorPanelsPick.DISABLED_OnXTheCaptureWindowReportsTheColourUnderTheTip"),
        1024, 768, {});
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

TEST_F(ColorPanelTest, OffscreenAPointGivesNoColourAndWritesNothing)
{
    auto *body = qobject_cast<OvColorEffectPanelBody *>(panelFor(1));
    ASSERT_TRUE(body);
    QSignalSpy changes(body, &OvEffectPanelBody::paramChanged);
    body->onReciveColor(QPoint(10, 10));
    body->onPickScreenColor();
    EXPECT_EQ(changes.count(), 0);
}

} // namespace ColorPanelsPickCases
