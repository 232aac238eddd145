// Colours set through the matte and border panels, drawn by the real player
// core and read back from the stage: the matte keyed on the red half of a
// still (its default key is green), or on the colour shown of a playing
// clip's red half, makes that half transparent, the black canvas showing
// through, and leaves the green half; the border's colour and width frame a
// playing clip at the expected pixels.
#include "ColorPanelsTestSupport.h"

#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

namespace ColorPanelsSceneCases {

using namespace ColorPanelsTest;

// A 320 x 180 clip, green on its left half and red on its right, placed at
// (100, 50) on the 640 x 360 black canvas.
struct ColorPanelSceneTest : ColorPanelTest
{
    void SetUp() override
    {
        ColorPanelTest::SetUp();
        if (!player)
            return;
        ASSERT_TRUE(stage->isMade());
        halves = addSized(QStringLiteral("halves"), MT_Video,
                          QStringLiteral("color=c=red:s=320x180:r=25:d=20,"
                                         "drawbox=x=0:y=0:w=160:h=180:color=0x00ff00:t=fill"),
                          QStringLiteral(".mp4"));
        ASSERT_TRUE(halves);
    }
    OvEffectPanelBody *withEffect(int type)
    {
        clip = place(halves);
        bind(clip);
        EXPECT_TRUE(
            OvProgramFileEffects::executeAddEffectOfType(clip, type, OvEffectPanelBase::defaultEffectParams(type)));
        turn();
        takeSent();
        return frameOf(type) ? frameOf(type)->body() : nullptr;
    }
    static bool near(QRgb pixel, const QColor &expected, int slack = 40)
    {
        return qAbs(qRed(pixel) - expected.red()) <= slack && qAbs(qGreen(pixel) - expected.green()) <= slack
               && qAbs(qBlue(pixel) - expected.blue()) <= slack;
    }
    // Waits until each canvas point shows its colour; the canvas as last read.
    QImage canvasShowing(const std::vector<std::pair<QPoint, QColor>> &points)
    {
        QImage canvas;
        OvTest::turnEventsUntil(
            [&] {
                canvas = stage->readBack(dir.filePath(QStringLiteral("stage.png")));
                if (canvas.isNull())
                    return false;
                for (const auto &[point, colour] : points)
                    if (!near(canvas.pixel(point), colour))
                        return false;
                return true;
            },
            15000);
        return canvas;
    }
    static QString describe(const QImage &canvas, const QPoint &point)
    {
        return canvas.isNull() ? QStringLiteral("no picture")
                               : QColor::fromRgba(canvas.pixel(point)).name(QColor::HexArgb);
    }
    OvMediaItemBase *halves = nullptr;
};

TEST_F(ColorPanelSceneTest, TheMatteKeyedOnTheRedHalfMakesItTransparent)
{
    halves = addSized(QStringLiteral("halvesstill"), MT_Picture,
                      QStringLiteral("color=c=red:s=320x180,drawbox=x=0:y=0:w=160:h=180:color=0x00ff00:t=fill"),
                      QStringLiteral(".png"));
    ASSERT_TRUE(halves);
    OvEffectPanelBody *body = withEffect(1);
    ASSERT_TRUE(body);
    // The colour a pick of the red half hands on.
    colorText(body)->setText(QStringLiteral("#ff0000"));
    turn();
    EXPECT_FLOAT_EQ(valueOf(coreParams(1), "r").toFloat(), 1.0f);
    ASSERT_EQ(program.play(0), S_OK);
    const QPoint greenHalf(100 + 80, 50 + 90), redHalf(100 + 240, 50 + 90);
    const QImage keyed = canvasShowing({{redHalf, Qt::black}, {greenHalf, QColor(0, 255, 0)}});
    EXPECT_TRUE(near(keyed.pixel(redHalf), Qt::black)) << qPrintable(describe(keyed, redHalf));
    EXPECT_TRUE(near(keyed.pixel(greenHalf), QColor(0, 255, 0))) << qPrintable(describe(keyed, greenHalf));
}

// A playing clip comes decoded from video levels: the colour a pick of its
// red half gives is the one the canvas shows, and keyed on it that half goes.
TEST_F(ColorPanelSceneTest, TheMatteKeyedOnTheShownColourOfAPlayingClipsHalfMakesItTransparent)
{
    OvEffectPanelBody *body = withEffect(1);
    ASSERT_TRUE(body);
    ASSERT_EQ(program.play(0), S_OK);
    const QPoint greenHalf(100 + 80, 50 + 90), redHalf(100 + 240, 50 + 90);
    // The default key is green: the red half shows.
    const QImage shown = canvasShowing({{redHalf, Qt::red}, {greenHalf, QColor(0, 255, 0)}});
    ASSERT_FALSE(shown.isNull());
    const QColor picked = QColor::fromRgb(shown.pixel(redHalf));
    const QColor green = QColor::fromRgb(shown.pixel(greenHalf));
    colorText(body)->setText(picked.name());
    turn();
    const QImage keyed = canvasShowing({{redHalf, Qt::black}, {greenHalf, green}});
    EXPECT_TRUE(near(keyed.pixel(redHalf), Qt::black)) << qPrintable(describe(keyed, redHalf));
    EXPECT_TRUE(near(keyed.pixel(greenHalf), green)) << qPrintable(describe(keyed, greenHalf));
}

TEST_F(ColorPanelSceneTest, TheBorderShowsItsColourAndWidthAroundTheClip)
{
    OvEffectPanelBody *body = withEffect(10);
    ASSERT_TRUE(body);
    ASSERT_EQ(program.play(0), S_OK);
    // A tenth of the 320 pixel wide clip, 32 pixels on every edge, in blue.
    body->findChild<QAbstractSlider *>(QStringLiteral("slider_width"))->setValue(10);
    turn();
    colorText(body)->setText(QStringLiteral("blue"));
    turn();
    EXPECT_FLOAT_EQ(valueOf(coreParams(10), "border").toFloat(), 0.1f);
    const QPoint leftEdge(100 + 16, 50 + 90), topEdge(100 + 240, 50 + 16), bottomEdge(100 + 80, 50 + 164);
    const QPoint insideGreen(100 + 80, 50 + 90), insideRed(100 + 240, 50 + 90), outside(60, 20);
    const QImage canvas = canvasShowing({{leftEdge, Qt::blue},
                                         {topEdge, Qt::blue},
                                         {bottomEdge, Qt::blue},
                                         {insideGreen, QColor(0, 255, 0)},
                                         {insideRed, Qt::red},
                                         {outside, Qt::black}});
    for (const QPoint &point : {leftEdge, topEdge, bottomEdge})
        EXPECT_TRUE(near(canvas.pixel(point), Qt::blue)) << point.x() << "," << point.y() << " "
                                                         << qPrintable(describe(canvas, point));
    EXPECT_TRUE(near(canvas.pixel(insideRed), Qt::red)) << qPrintable(describe(canvas, insideRed));
    // Just inside the frame the clip shows again.
    const QPoint pastEdge(100 + 40, 50 + 90);
    EXPECT_TRUE(near(canvas.pixel(pastEdge), QColor(0, 255, 0))) << qPrintable(describe(canvas, pastEdge));
}

} // namespace ColorPanelsSceneCases
