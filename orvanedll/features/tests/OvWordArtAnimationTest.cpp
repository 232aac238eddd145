// The pieces of a word-art switch: the two sides' time windows, the
// per-character windows of word animations, the shape masks and the table
// of named transitions.
#include "WordArtTestSupport.h"

#include "features/wordart/OvFrameAnimations.h"
#include "features/wordart/OvLineAnimations.h"
#include "features/wordart/OvShapeFillAnimation.h"
#include "features/wordart/OvTransitionTable.h"
#include "features/wordart/OvWordAnimations.h"
#include "features/wordart/OvWordArtPainting.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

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

namespace {

// What one animation leaves of a word, a bar or a frame, and of the
// painter's opacity, for a value and a side.
struct Effect
{
    QRectF rect;
    double scale = 1.0;
    double rotation = 0.0;
    double opacity = 1.0;
};

} // namespace

// Every class's effect at the start, the middle and the end of its value,
// for the entering and the leaving line, on a 200 x 100 viewport and a
// rectangle of 100 x 40 at (50, 30).
TEST(OvAnimation, EachClassMovesFadesAndScalesByItsValue)
{
    const QRectF rest(50, 30, 100, 40);
    QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
    using Make = std::function<OvAnimationPtr(bool entering)>;
    using Run = std::function<Effect(OvAnimation &, QPainter &, double)>;
    const Run word = [&](OvAnimation &a, QPainter &p, double v) {
        OvWordOption option{rest};
        a.animateWord(&p, 0, 1, v, option);
        return Effect{option.rect, option.scale, option.rotation, p.opacity()};
    };
    const Run line = [&](OvAnimation &a, QPainter &p, double v) {
        QRectF bar = rest;
        a.animateLine(&p, v, bar);
        return Effect{bar, 1.0, 0.0, p.opacity()};
    };
    const Run frame = [&](OvAnimation &a, QPainter &p, double v) {
        QRectF target = rest;
        a.animateFrame(&p, v, target);
        return Effect{target, 1.0, 0.0, p.opacity()};
    };
    auto spanOne = [](auto animation) {
        animation->setSpan(1.0);
        return animation;
    };
    struct Case
    {
        const char *what;
        Make make;
        Run run;
        // The effect for the entering and the leaving side at 0, 0.5, 1.
        std::function<Effect(bool entering, double v)> expected;
    };
    auto away = [](bool entering, double v) { return entering ? 1 - v : v; };
    auto shown = [](bool entering, double v) { return entering ? v : 1 - v; };
    const Case cases[] = {
        {"fade word", [&](bool e) { return spanOne(QSharedPointer<OvFadeWordAnimation>::create(e)); }, word,
         [&](bool e, double v) { return Effect{rest, 1, 0, shown(e, v)}; }},
        {"move word up", [&](bool e) { return spanOne(QSharedPointer<OvMoveWordAnimation>::create(e)); }, word,
         [&](bool e, double v) { return Effect{rest.translated(0, -100 * away(e, v))}; }},
        {"move word right 30",
         [&](bool e) {
             auto a = spanOne(QSharedPointer<OvMoveWordAnimation>::create(e));
             a->setDirection(DirRight);
             a->setDistance(30);
             return a;
         },
         word, [&](bool e, double v) { return Effect{rest.translated(30 * away(e, v), 0)}; }},
        {"rotate word", [&](bool e) { return spanOne(QSharedPointer<OvRotateWordAnimation>::create(e)); }, word,
         [&](bool e, double v) { return Effect{rest, 1, 720 * shown(e, v)}; }},
        {"scale word", [&](bool e) { return spanOne(QSharedPointer<OvScaleWordAnimation>::create(e)); }, word,
         [&](bool e, double v) { return Effect{rest, 1 - (1 - 2.0) * away(e, v)}; }},
        {"fade line", [](bool e) { return QSharedPointer<OvFadeLineAnimation>::create(e); }, line,
         [&](bool e, double v) { return Effect{rest, 1, 0, shown(e, v)}; }},
        {"move line left", [](bool e) { return QSharedPointer<OvMoveLineAnimation>::create(e); }, line,
         [&](bool e, double v) { return Effect{rest.translated(-int(200 * away(e, v)), 0)}; }},
        {"move line down 25",
         [](bool e) {
             auto a = QSharedPointer<OvMoveLineAnimation>::create(e);
             a->setDirection(DirDown);
             a->setDistance(25);
             return a;
         },
         line, [&](bool e, double v) { return Effect{rest.translated(0, int(25 * away(e, v)))}; }},
        {"scale line", [](bool e) { return QSharedPointer<OvScaleLineAnimation>::create(e); }, line,
         [&](bool e, double v) {
             const double a = 50 * away(e, v);
             return Effect{rest.adjusted(a, 0, -a, 0)};
         }},
        {"fade", [](bool e) { return QSharedPointer<OvFadeAnimation>::create(e); }, frame,
         [&](bool e, double v) { return Effect{rest, 1, 0, shown(e, v)}; }},
        {"scroll left", [](bool e) {
             auto a = QSharedPointer<OvScrollAnimation>::create(e);
             a->setDirection(DirLeft);
             return a;
         },
         frame,
         [&](bool e, double v) {
             QRectF r = rest;
             r.moveLeft(-int(100 * v) + (e ? 100 : 0));
             return Effect{r};
         }},
        {"scroll down 10", [](bool e) {
             auto a = QSharedPointer<OvScrollAnimation>::create(e);
             a->setDirection(DirDown);
             a->setDistance(10);
             return a;
         },
         frame,
         [&](bool e, double v) {
             QRectF r = rest;
             r.moveTop(int(10 * v) - (e ? 10 : 0));
             return Effect{r};
         }},
        {"zoom horizontal", [](bool e) { return QSharedPointer<OvZoomAnimation>::create(e, true); }, frame,
         [&](bool e, double v) {
             const double a = 50 * away(e, v);
             return Effect{rest.adjusted(a, 0, -a, 0)};
         }},
        {"zoom vertical", [](bool e) { return QSharedPointer<OvZoomAnimation>::create(e, false); }, frame,
         [&](bool e, double v) {
             const double a = 20 * away(e, v);
             return Effect{rest.adjusted(0, a, 0, -a)};
         }},
    };
    for (const Case &c : cases) {
        for (bool entering : {true, false}) {
            for (double v : {0.0, 0.5, 1.0}) {
                const OvAnimationPtr animation = c.make(entering);
                QPainter painter(&canvas);
                const Effect got = c.run(*animation, painter, v);
                const Effect want = c.expected(entering, v);
                const std::string at = std::string(c.what) + (entering ? " entering" : " leaving") + " at "
                    + std::to_string(v);
                EXPECT_EQ(got.rect, want.rect) << at;
                EXPECT_DOUBLE_EQ(got.scale, want.scale) << at;
                EXPECT_DOUBLE_EQ(got.rotation, want.rotation) << at;
                EXPECT_DOUBLE_EQ(got.opacity, want.opacity) << at;
            }
        }
    }
}

TEST(OvShapeFillAnimation, TwoPreparesInAMomentDealDifferentOrders)
{
    QImage picture(1920, 300, QImage::Format_ARGB32_Premultiplied);
    OvShapeFillAnimation squares(true);
    squares.setShape(OvShapeFillAnimation::RandomSquares);
    squares.prepare(picture);
    const QVector<int> first = squares.cellOrder();
    squares.prepare(picture);
    EXPECT_NE(squares.cellOrder(), first);
}

// A picture larger than the prepared one is masked by squares of its own
// size: every one of its cells is dealt, so at the end the whole line shows
// but for the last square, half way.
TEST(OvShapeFillAnimation, APictureLargerThanPreparedGetsAllItsSquares)
{
    OvShapeFillAnimation squares(true);
    squares.setShape(OvShapeFillAnimation::RandomSquares);
    squares.prepare(QImage(100, 40, QImage::Format_ARGB32_Premultiplied));
    ASSERT_EQ(squares.cellOrder().size(), 5 * 2);
    QImage line(200, 100, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::white);
    squares.animateFill(line, 1.0);
    ASSERT_EQ(squares.cellOrder().size(), 10 * 5);
    int full = 0, half = 0;
    for (int cell = 0; cell < 50; ++cell) {
        const int alpha = qAlpha(line.pixel(cell % 10 * 20 + 10, cell / 10 * 20 + 10));
        full += alpha == 255;
        half += qAbs(alpha - 128) <= 2;
    }
    EXPECT_EQ(full, 49);
    EXPECT_EQ(half, 1);
}

TEST(OvShapeFillAnimation, WheelsAtTheEndsAreWhollyClearOrWhollyFilled)
{
    QImage picture(240, 90, QImage::Format_ARGB32_Premultiplied);
    for (int shape : {OvShapeFillAnimation::WheelOne, OvShapeFillAnimation::WheelTwo, OvShapeFillAnimation::WheelFour}) {
        OvShapeFillAnimation wheel(true);
        wheel.setShape(shape);
        wheel.prepare(picture);
        QImage line = picture;
        line.fill(Qt::white);
        wheel.animateFill(line, 1.0);
        EXPECT_EQ(opaquePixels(wheel.mask()), picture.width() * picture.height()) << "shape " << shape;
        int solid = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = 0; x < line.width(); ++x)
                solid += qAlpha(line.pixel(x, y)) == 255;
        EXPECT_EQ(solid, picture.width() * picture.height()) << "no seam where the sectors meet, shape " << shape;
        line.fill(Qt::white);
        wheel.animateFill(line, 0.0);
        EXPECT_EQ(opaquePixels(line), 0) << "shape " << shape;
        // Just inside the ends the sectors are still opening.
        line.fill(Qt::white);
        wheel.animateFill(line, 0.5);
        const int opened = opaquePixels(line);
        EXPECT_GT(opened, 0) << "shape " << shape;
        EXPECT_LT(opened, picture.width() * picture.height()) << "shape " << shape;
    }
}

namespace {

// The mask of a blurred-rectangle shape as its definition makes it: the
// rectangles filled on a transparent copy of the whole picture, blurred
// into it whole.
QImage wholePictureMask(int shape, const QSize &size, double p)
{
    const int feather = 16;
    const int W = size.width() + feather;
    const int H = size.height() + feather;
    const QPoint middle = QRect(QPoint(0, 0), size).center();
    auto grown = [&](double dx, double dy) {
        return QRect(middle.x(), middle.y(), 0, 0).adjusted(-int(dx), -int(dy), int(dx), int(dy));
    };
    QVector<QRect> rects;
    switch (shape) {
    case OvShapeFillAnimation::Rectangle: rects = {grown(W * p / 2, H * p / 2)}; break;
    case OvShapeFillAnimation::HorizontalBand: rects = {grown(W / 2, H * p / 2)}; break;
    case OvShapeFillAnimation::VerticalBand: rects = {grown(W * p / 2, H / 2)}; break;
    case OvShapeFillAnimation::Cross: rects = {grown(W / 2, H * p / 2), grown(W * p / 2, H / 2)}; break;
    case OvShapeFillAnimation::WipeFromTop: rects = {QRect(0, 0, W, int(H * p))}; break;
    case OvShapeFillAnimation::WipeFromLeft: rects = {QRect(0, 0, int(W * p), H)}; break;
    default: break;
    }
    QImage sharp(size, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(Qt::transparent);
    {
        QPainter painter(&sharp);
        for (const QRect &rect : rects)
            painter.fillRect(rect, Qt::white);
    }
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    blurAlphaInto(&painter, sharp, feather);
    return mask;
}

} // namespace

// The blurred shapes are made for the line's content only: where the line
// has pixels, the masked line must be what the whole-picture mask gives, to
// within two steps of alpha.
TEST(OvShapeFillAnimation, BlurredShapesMaskTheContentAsTheWholePictureMaskDoes)
{
    const QSize size(1280, 400);
    QImage middle(size, QImage::Format_ARGB32_Premultiplied);
    middle.fill(Qt::transparent);
    QPainter(&middle).fillRect(QRect(300, 150, 700, 110), Qt::white);
    QImage nearEdges = middle;
    {
        QPainter painter(&nearEdges);
        painter.fillRect(QRect(20, 190, 40, 30), Qt::white);
        painter.fillRect(QRect(600, 4, 30, 20), Qt::white);
    }
    QImage thin(size, QImage::Format_ARGB32_Premultiplied);
    thin.fill(Qt::transparent);
    QPainter(&thin).fillRect(QRect(500, 180, 60, 24), Qt::white);
    for (const QImage &line : {middle, nearEdges, thin})
    for (int shape = OvShapeFillAnimation::Rectangle; shape <= OvShapeFillAnimation::WipeFromLeft; ++shape) {
        for (double p : {0.0, 0.02, 0.1, 0.37, 0.5, 0.82, 0.97, 1.0}) {
            OvShapeFillAnimation fill(true);
            fill.setShape(shape);
            fill.prepare(line);
            QImage masked = line;
            fill.animateFill(masked, p);
            const QImage whole = wholePictureMask(shape, size, p);
            int worst = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const int want = qAlpha(line.pixel(x, y)) * qAlpha(whole.pixel(x, y)) / 255;
                    worst = std::max(worst, std::abs(qAlpha(masked.pixel(x, y)) - want));
                }
            EXPECT_LE(worst, 2) << "shape " << shape << " at " << p;
        }
    }
}
