#include "features/wordart/OvTransitionTable.h"

#include "features/wordart/OvFrameAnimations.h"
#include "features/wordart/OvLineAnimations.h"
#include "features/wordart/OvShapeFillAnimation.h"
#include "features/wordart/OvWordAnimations.h"
#include "shell/OvStartupHooks.h"

#include <QCoreApplication>

#include <cstdlib>

namespace RovivizeRore {

namespace {

template <typename Anim, typename... Args>
QSharedPointer<Anim> make(Args... args)
{
    return QSharedPointer<Anim>::create(args...);
}

template <typename Anim>
QSharedPointer<Anim> eased(QSharedPointer<Anim> animation, QEasingCurve::Type type)
{
    animation->setEasingType(type);
    return animation;
}

template <typename Anim>
QSharedPointer<Anim> directed(QSharedPointer<Anim> animation, int direction, int distance = -1)
{
    animation->setDirection(direction);
    animation->setDistance(distance);
    return animation;
}

QSharedPointer<OvCombinedAnimation> combined(std::initializer_list<OvAnimationPtr> parts)
{
    auto all = make<OvCombinedAnimation>();
    for (const OvAnimationPtr &part : parts)
        all->addAnimation(part, 0.0, 1.0);
    return all;
}

// Builds a switch from one side maker, called with entering true and false.
using SideMaker = std::function<OvAnimationPtr(bool entering)>;

OvSwitchAnimationPtr pair(const OvAnimationPtr &enter, double start, const OvAnimationPtr &leave, double end)
{
    auto animation = OvSwitchAnimationPtr::create();
    animation->setEnterAnimation(enter, start);
    animation->setLeaveAnimation(leave, end);
    return animation;
}

OvSwitchAnimationPtr mirrored(const SideMaker &side, double start, double end)
{
    return pair(side(true), start, side(false), end);
}

OvAnimationPtr shapeFill(bool entering, int shape, bool expanding)
{
    auto fill = make<OvShapeFillAnimation>(entering);
    fill->setShape(shape);
    fill->setExpanding(expanding);
    return fill;
}

OvSwitchAnimationPtr straightCut()
{
    return pair(make<OvStraightCutAnimation>(), 0.5, make<OvStraightCutAnimation>(), 0.5);
}

OvSwitchAnimationPtr inFromAbove()
{
    auto enter = combined({eased(directed(make<OvMoveWordAnimation>(true), DirUp), QEasingCurve::OutElastic),
                           eased(directed(make<OvMoveLineAnimation>(true), DirDown, 100), QEasingCurve::OutExpo),
                           make<OvFadeLineAnimation>(true)});
    auto leave = combined({directed(make<OvMoveWordAnimation>(false), DirDown), make<OvFadeWordAnimation>(false),
                           directed(make<OvMoveLineAnimation>(false), DirDown), make<OvFadeLineAnimation>(false)});
    return pair(enter, 0.5, leave, 0.5);
}

OvSwitchAnimationPtr sideways(bool fromLeft)
{
    const double span = fromLeft ? -0.8 : 0.8;
    auto word = [&](bool entering, int direction, QEasingCurve::Type type) {
        auto move = eased(directed(make<OvMoveWordAnimation>(entering), direction), type);
        move->setSpan(span);
        return move;
    };
    auto enter = combined({word(true, fromLeft ? DirLeft : DirRight, QEasingCurve::OutExpo),
                           eased(directed(make<OvMoveLineAnimation>(true), fromLeft ? DirRight : DirLeft),
                                 QEasingCurve::OutExpo)});
    auto leave = combined({word(false, fromLeft ? DirRight : DirLeft, QEasingCurve::InExpo),
                           eased(directed(make<OvMoveLineAnimation>(false), fromLeft ? DirLeft : DirRight),
                                 QEasingCurve::InExpo)});
    return pair(enter, 0.5, leave, 0.5);
}

OvSwitchAnimationPtr fadeByWord()
{
    return mirrored(
        [](bool entering) -> OvAnimationPtr {
            auto fade = make<OvFadeWordAnimation>(entering);
            fade->setSpan(0.5);
            return combined({fade, make<OvFadeLineAnimation>(entering)});
        },
        0.5, 0.5);
}

OvSwitchAnimationPtr crossFade()
{
    return mirrored([](bool entering) -> OvAnimationPtr { return make<OvFadeAnimation>(entering); }, 0.0, 1.0);
}

std::function<OvSwitchAnimationPtr()> shapeBuilder(int shape, bool expanding, double start, double end)
{
    return [=] {
        return mirrored([=](bool entering) { return shapeFill(entering, shape, expanding); }, start, end);
    };
}

OvSwitchAnimationPtr randomSquares()
{
    auto leave = combined({directed(make<OvScrollAnimation>(false), DirDown), make<OvFadeAnimation>(false)});
    return pair(shapeFill(true, OvShapeFillAnimation::RandomSquares, true), 0.5, leave, 0.5);
}

OvSwitchAnimationPtr scrollUp()
{
    return mirrored([](bool entering) -> OvAnimationPtr { return directed(make<OvScrollAnimation>(entering), DirUp); },
                    0.0, 1.0);
}

OvSwitchAnimationPtr floatInOut()
{
    return mirrored(
        [](bool entering) -> OvAnimationPtr {
            return combined({directed(make<OvScrollAnimation>(entering), DirDown, 100), make<OvFadeAnimation>(entering)});
        },
        0.5, 0.5);
}

OvSwitchAnimationPtr bounce()
{
    auto enter = combined({eased(directed(make<OvScrollAnimation>(true), DirDown), QEasingCurve::OutBounce),
                           directed(make<OvScrollAnimation>(true), DirRight, 100)});
    auto leave = combined({directed(make<OvScrollAnimation>(false), DirDown, 100), make<OvFadeAnimation>(false)});
    return pair(enter, 0.5, leave, 0.5);
}

OvSwitchAnimationPtr flip(bool horizontal)
{
    return pair(eased(make<OvZoomAnimation>(true, horizontal), QEasingCurve::OutSine), 0.5,
                eased(make<OvZoomAnimation>(false, horizontal), QEasingCurve::InSine), 0.5);
}

OvSwitchAnimationPtr zoom()
{
    return mirrored(
        [](bool entering) -> OvAnimationPtr {
            return combined({make<OvZoomAnimation>(entering, true), make<OvZoomAnimation>(entering, false),
                             make<OvFadeAnimation>(entering)});
        },
        0.5, 0.5);
}

OvSwitchAnimationPtr spinIn()
{
    auto rotate = [](bool entering, QEasingCurve::Type type) {
        auto spin = eased(make<OvRotateWordAnimation>(entering), type);
        spin->setAngle(720);
        return spin;
    };
    auto enter = combined({eased(directed(make<OvMoveWordAnimation>(true), DirUp), QEasingCurve::OutBounce),
                           rotate(true, QEasingCurve::OutElastic),
                           eased(make<OvScaleLineAnimation>(true), QEasingCurve::OutQuart)});
    auto shrink = make<OvScaleWordAnimation>(false);
    shrink->setScale(0.2);
    shrink->setSpan(1.0);
    auto leave = combined({rotate(false, QEasingCurve::Linear), shrink, make<OvFadeWordAnimation>(false),
                           eased(make<OvScaleLineAnimation>(false), QEasingCurve::OutQuart)});
    return pair(enter, 0.5, leave, 0.5);
}

QString named(const char *text)
{
    return QCoreApplication::translate("RovivizeRore::OvTransitionTable", text);
}

// Names that come in pairs over one shape: opening (or forwards) first, then
// closing (or backwards), with the windows of both sides.
struct ShapePair
{
    const char *first;
    const char *second;
    int shape;
    double start, end;
};

void appendShapePairs(QVector<OvTransitionEntry> &table, std::initializer_list<ShapePair> pairs)
{
    for (const ShapePair &p : pairs) {
        table.append({named(p.first), shapeBuilder(p.shape, true, p.start, p.end)});
        table.append({named(p.second), shapeBuilder(p.shape, false, p.start, p.end)});
    }
}

QVector<OvTransitionEntry> fillTable()
{
    using S = OvShapeFillAnimation;
    QVector<OvTransitionEntry> table{
        {named("直切"), straightCut},
        {named("上入下出"), inFromAbove},
        {named("左入右出"), [] { return sideways(true); }},
        {named("右入左出"), [] { return sideways(false); }},
        {named("淡入淡出-1"), fadeByWord},
        {named("淡入淡出-2"), crossFade},
    };
    appendShapePairs(table, {
                                {"圆形扩散", "圆形收敛", S::Circle, 0.0, 1.0},
                                {"矩形扩散", "矩形收敛", S::Rectangle, 0.0, 1.0},
                                {"横向扩散", "横向收敛", S::HorizontalBand, 0.0, 1.0},
                                {"纵向扩散", "纵向收敛", S::VerticalBand, 0.0, 1.0},
                                {"横向擦除-上", "横向擦除-下", S::WipeFromTop, 0.0, 1.0},
                                {"纵向擦除-左", "纵向擦除-右", S::WipeFromLeft, 0.0, 1.0},
                                {"横向百叶窗-上", "横向百叶窗-下", S::HorizontalBlinds, 0.5, 0.5},
                                {"纵向百叶窗-左", "纵向百叶窗-右", S::VerticalBlinds, 0.5, 0.5},
                                {"十字扩散", "十字收敛", S::Cross, 0.0, 1.0},
                            });
    table.append({named("随机方格"), randomSquares});
    table.append({named("向上滚动"), scrollUp});
    table.append({named("浮入浮出"), floatInOut});
    appendShapePairs(table, {
                                {"轮子-正向360°", "轮子-反向360°", S::WheelOne, 0.5, 0.5},
                                {"轮子-正向180°", "轮子-反向180°", S::WheelTwo, 0.0, 1.0},
                                {"轮子-正向90°", "轮子-反向90°", S::WheelFour, 0.0, 1.0},
                            });
    table.append({named("弹跳"), bounce});
    table.append({named("水平翻转"), [] { return flip(true); }});
    table.append({named("垂直翻转"), [] { return flip(false); }});
    table.append({named("缩放"), zoom});
    table.append({named("旋转进入"), spinIn});
    return table;
}

} // namespace

const QVector<OvTransitionEntry> &transitionTable()
{
    static const QVector<OvTransitionEntry> table = fillTable();
    return table;
}

void registerTransitions()
{
    transitionTable();
}

static const bool transitionsAtStartUp =
    applicationReadyHooks().add(OvApplicationReady::TextTransitions, registerTransitions);

OvSwitchAnimationPtr buildTransition(int index)
{
    const QVector<OvTransitionEntry> &table = transitionTable();
    if (index < 0 || index >= table.size())
        index = std::rand() % table.size();
    return table[index].build();
}

} // namespace RovivizeRore
