// The pieces of a word-art switch: the two sides' time windows, the
// per-character windows of word animations, the shape masks and the table
// of named transitions.
#include "WordArtTestSupport.h"

#include "features/wordart/OvFrameAnimations.h"
#include "features/wordart/OvShapeFillAnimation.h"
#include "features/wordart/OvTransitionTable.h"
#include "features/wordart/OvWordAnimations.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace RovivizeRore;
using namespace WordArtTest;

namespace {

// Records the values a side is driven with.
class ProbeAnimation : public OvBasicAnimation
{
public:
    using OvBasicAnimation::OvBasicAnimation;
    int layers() const override { return FrameLayer; }
    void animateFrame(QPainter *, double value, QRectF &) override { values << value; }
    QVector<double> values;
};

} // namespace

TEST(OvSwitchAnimation, EachSideIsDrawnOnlyInsideItsWindow)
{
    struct Case
    {
        double enterStart, leaveEnd;
        int elapsed;
        bool leaveDrawn, enterDrawn;
    } cases[] = {
        {0.5, 0.5, 0, true, false},    {0.5, 0.5, 500, true, true},   {0.5, 0.5, 501, false, true},
        {0.5, 0.5, 1000, false, true}, {0.5, 0.5, 1001, false, false}, {0.0, 1.0, 0, true, true},
        {0.0, 1.0, 1000, true, true},  {0.5, 0.5, 499, true, false},
    };
    QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
    QImage line(10, 10, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::white);
    for (const Case &c : cases) {
        auto enter = QSharedPointer<ProbeAnimation>::create(true);
        auto leave = QSharedPointer<ProbeAnimation>::create(false);
        OvSwitchAnimation animation;
        animation.setDuration(1000);
        animation.setEnterAnimation(enter, c.enterStart);
        animation.setLeaveAnimation(leave, c.leaveEnd);
        QPainter painter(&canvas);
        animation.drawFrame(&painter, c.elapsed, line, true);
        animation.drawFrame(&painter, c.elapsed, line, false);
        EXPECT_EQ(!leave->values.isEmpty(), c.leaveDrawn) << c.enterStart << " at " << c.elapsed;
        EXPECT_EQ(!enter->values.isEmpty(), c.enterDrawn) << c.enterStart << " at " << c.elapsed;
    }
}

TEST(OvSwitchAnimation, SideProgressRunsAcrossItsOwnWindow)
{
    auto enter = QSharedPointer<ProbeAnimation>::create(true);
    OvSwitchAnimation animation;
    animation.setDuration(2000);
    animation.setEnterAnimation(enter, 0.5);
    animation.setLeaveAnimation(QSharedPointer<ProbeAnimation>::create(false), 0.5);
    QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (int elapsed : {1000, 1500, 2000})
        animation.drawFrame(&painter, elapsed, canvas, false);
    EXPECT_EQ(enter->values, (QVector<double>{0.0, 0.5, 1.0}));
}

TEST(OvWordAnimation, CharacterWindowsFollowTheSpan)
{
    OvFadeWordAnimation forwards(true);
    auto window = forwards.window(0, 5);
    EXPECT_DOUBLE_EQ(window.first, 0.0);
    EXPECT_DOUBLE_EQ(window.second, 0.8);
    OvFadeWordAnimation backwards(true);
    backwards.setSpan(-0.8);
    window = backwards.window(4, 5);
    EXPECT_NEAR(window.first, 0.04, 1e-12);
    EXPECT_NEAR(window.second, 0.84, 1e-12);
    window = backwards.window(0, 5);
    EXPECT_NEAR(window.first, 0.2, 1e-12);
    EXPECT_NEAR(window.second, 1.0, 1e-12);
    OvFadeWordAnimation together(true);
    together.setSpan(1.0);
    EXPECT_EQ(together.window(0, 5), together.window(4, 5));
}

TEST(OvWordAnimation, MoveAndScaleBringTheEnteringWordToRest)
{
    QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    OvMoveWordAnimation move(true);
    move.setSpan(1.0);
    move.setDirection(DirUp);
    OvWordOption word{QRectF(10, 40, 20, 20)};
    move.animateWord(&painter, 0, 1, 0.0, word);
    EXPECT_DOUBLE_EQ(word.rect.top(), 40 - 100) << "starts a viewport height above";
    EXPECT_DOUBLE_EQ(word.rect.height(), 20);
    word = OvWordOption{QRectF(10, 40, 20, 20)};
    move.animateWord(&painter, 0, 1, 1.0, word);
    EXPECT_DOUBLE_EQ(word.rect.top(), 40);

    OvScaleWordAnimation grow(false);
    grow.setSpan(1.0);
    word = OvWordOption{};
    grow.animateWord(&painter, 0, 1, 1.0, word);
    EXPECT_DOUBLE_EQ(word.scale, 2.0) << "the leaving word grows to the scale";
}

TEST(OvScrollAnimation, EnteringSlidesInFromTheOppositeSide)
{
    OvScrollAnimation enter(true);
    enter.setDirection(DirUp);
    OvScrollAnimation leave(false);
    leave.setDirection(DirUp);
    QRectF rect(0, 0, 100, 50);
    enter.animateFrame(nullptr, 0.0, rect);
    EXPECT_DOUBLE_EQ(rect.top(), 50);
    rect = QRectF(0, 0, 100, 50);
    enter.animateFrame(nullptr, 1.0, rect);
    EXPECT_DOUBLE_EQ(rect.top(), 0);
    rect = QRectF(0, 0, 100, 50);
    leave.animateFrame(nullptr, 1.0, rect);
    EXPECT_DOUBLE_EQ(rect.top(), -50);
}

TEST(OvShapeFillAnimation, AtZeroEveryShapeIsEmpty)
{
    QImage picture(200, 60, QImage::Format_ARGB32_Premultiplied);
    for (int shape = 0; shape <= OvShapeFillAnimation::WheelFour; ++shape) {
        OvShapeFillAnimation entering(true);
        entering.setShape(shape);
        entering.prepare(picture);
        QImage line(picture.size(), QImage::Format_ARGB32_Premultiplied);
        line.fill(Qt::white);
        entering.animateFill(line, 0.0);
        EXPECT_EQ(opaquePixels(entering.mask()), 0) << "shape " << shape;
        EXPECT_EQ(opaquePixels(line), 0) << "the entering line is hidden, shape " << shape;
        OvShapeFillAnimation leaving(false);
        leaving.setShape(shape);
        leaving.prepare(picture);
        line.fill(Qt::white);
        leaving.animateFill(line, 0.0);
        EXPECT_EQ(opaquePixels(line), line.width() * line.height()) << "the leaving line shows, shape " << shape;
    }
}

TEST(OvShapeFillAnimation, RandomSquaresFadeInByTheirShuffledOrder)
{
    QImage picture(1920, 300, QImage::Format_ARGB32_Premultiplied);
    OvShapeFillAnimation squares(true);
    squares.setShape(OvShapeFillAnimation::RandomSquares);
    squares.prepare(picture);
    ASSERT_EQ(squares.cellOrder().size(), 96 * 15);
    const QVector<int> first = squares.cellOrder();
    QThread::msleep(2); // the generator is seeded from the clock
    squares.prepare(picture);
    EXPECT_NE(squares.cellOrder(), first);
    QVector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < sorted.size(); ++i)
        ASSERT_EQ(sorted[i], i);

    QImage line = picture;
    line.fill(Qt::white);
    squares.animateFill(line, 1.0);
    const int last = squares.cellOrder().last();
    const int columns = 96;
    const QPoint lastCell(last % columns * 20 + 10, last / columns * 20 + 10);
    EXPECT_NEAR(qAlpha(squares.mask().pixel(lastCell)), 128, 2) << "the last square is half way";
    const int other = squares.cellOrder().first();
    EXPECT_EQ(qAlpha(squares.mask().pixel(other % columns * 20 + 10, other / columns * 20 + 10)), 255);
}

TEST(OvShapeFillAnimation, ClosingRectangleShrinksOpeningOneGrows)
{
    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    auto coverage = [&](bool expanding, double value) {
        OvShapeFillAnimation shape(true);
        shape.setShape(OvShapeFillAnimation::Rectangle);
        shape.setExpanding(expanding);
        shape.prepare(picture);
        QImage line = picture;
        line.fill(Qt::white);
        shape.animateFill(line, value);
        return opaquePixels(shape.mask());
    };
    EXPECT_LT(coverage(true, 0.3), coverage(true, 0.7));
    EXPECT_GT(coverage(false, 0.3), coverage(false, 0.7));
}

TEST(OvTransitionTable, ThirtyEightNamedTransitionsInOrder)
{
    const auto &table = transitionTable();
    ASSERT_EQ(table.size(), 38);
    const QVector<QPair<int, QString>> names{{0, "直切"},          {5, "淡入淡出-2"}, {9, "矩形收敛"},
                                             {22, "十字扩散"},     {24, "随机方格"},  {27, "轮子-正向360°"},
                                             {32, "轮子-反向90°"}, {37, "旋转进入"}};
    for (const auto &[index, name] : names)
        EXPECT_EQ(table[index].name, name) << index;
    const OvSwitchAnimationPtr one = buildTransition(7);
    const OvSwitchAnimationPtr two = buildTransition(7);
    EXPECT_NE(one, two) << "every build is a new object";
    EXPECT_EQ(one->layers(false), FillLayer);
    EXPECT_EQ(buildTransition(0)->layers(true), 0) << "a straight cut acts on no layer";
    EXPECT_EQ(buildTransition(37)->layers(false), WordLayer | LineLayer);
}
