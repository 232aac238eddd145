// The named transitions as built: which animations each entry combines, with
// which parameters, easing and timing; that every build is new and private;
// and what the engine draws of the two lines in the middle of a switch.
#include "WordArtTestSupport.h"

#include "features/wordart/OvFrameAnimations.h"
#include "features/wordart/OvLineAnimations.h"
#include "features/wordart/OvShapeFillAnimation.h"
#include "features/wordart/OvTransitionTable.h"
#include "features/wordart/OvWordAnimations.h"

#include <QPainter>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace RovivizeRore;
using namespace WordArtTest;

namespace TransitionTableTest {

QString easingName(QEasingCurve::Type type)
{
    switch (type) {
    case QEasingCurve::Linear: return QString();
    case QEasingCurve::OutQuart: return QStringLiteral(" OutQuart");
    case QEasingCurve::InSine: return QStringLiteral(" InSine");
    case QEasingCurve::OutSine: return QStringLiteral(" OutSine");
    case QEasingCurve::InExpo: return QStringLiteral(" InExpo");
    case QEasingCurve::OutExpo: return QStringLiteral(" OutExpo");
    case QEasingCurve::OutElastic: return QStringLiteral(" OutElastic");
    case QEasingCurve::OutBounce: return QStringLiteral(" OutBounce");
    default: return QStringLiteral(" easing %1").arg(int(type));
    }
}

// One animation as text: its class, the parameters the table sets and its
// easing when not linear; a combined one lists its parts in order, with
// their window when it is not the whole progress.
QString describe(const OvAnimation *a)
{
    if (!a)
        return QStringLiteral("none");
    if (auto *all = dynamic_cast<const OvCombinedAnimation *>(a)) {
        QStringList parts;
        for (const OvCombinedAnimation::Entry &entry : all->entries()) {
            QString part = describe(entry.animation.data());
            if (entry.start != 0.0 || entry.end != 1.0)
                part += QStringLiteral(" @%1-%2").arg(entry.start).arg(entry.end);
            parts << part;
        }
        return QStringLiteral("combined(%1)").arg(parts.join(QStringLiteral(", ")));
    }
    if (dynamic_cast<const OvStraightCutAnimation *>(a))
        return QStringLiteral("cut");
    auto *basic = dynamic_cast<const OvBasicAnimation *>(a);
    if (!basic)
        return QStringLiteral("unknown");
    QString text;
    if (auto *s = dynamic_cast<const OvShapeFillAnimation *>(a))
        text = QStringLiteral("shape %1 %2 feather %3")
                   .arg(s->shape())
                   .arg(s->expanding() ? "fwd" : "rev")
                   .arg(s->feather());
    else if (auto *m = dynamic_cast<const OvMoveWordAnimation *>(a))
        text = QStringLiteral("moveWord side %1 dist %2 span %3").arg(m->direction()).arg(m->distance()).arg(m->span());
    else if (auto *l = dynamic_cast<const OvMoveLineAnimation *>(a))
        text = QStringLiteral("moveLine side %1 dist %2").arg(l->direction()).arg(l->distance());
    else if (auto *sc = dynamic_cast<const OvScrollAnimation *>(a))
        text = QStringLiteral("scroll dir %1 dist %2").arg(sc->direction()).arg(sc->distance());
    else if (auto *z = dynamic_cast<const OvZoomAnimation *>(a))
        text = z->horizontal() ? QStringLiteral("zoom h") : QStringLiteral("zoom v");
    else if (dynamic_cast<const OvFadeAnimation *>(a))
        text = QStringLiteral("fade");
    else if (auto *fw = dynamic_cast<const OvFadeWordAnimation *>(a))
        text = QStringLiteral("fadeWord span %1").arg(fw->span());
    else if (auto *r = dynamic_cast<const OvRotateWordAnimation *>(a))
        text = QStringLiteral("rotateWord %1 span %2").arg(r->angle()).arg(r->span());
    else if (auto *sw = dynamic_cast<const OvScaleWordAnimation *>(a))
        text = QStringLiteral("scaleWord %1 span %2").arg(sw->scale()).arg(sw->span());
    else if (dynamic_cast<const OvFadeLineAnimation *>(a))
        text = QStringLiteral("fadeLine");
    else if (dynamic_cast<const OvScaleLineAnimation *>(a))
        text = QStringLiteral("scaleLine");
    else
        text = QStringLiteral("basic");
    return text + easingName(basic->easingType());
}

// Every animation object of a side: the side itself and, inside combined
// ones, their parts.
void collect(const OvAnimationPtr &a, QVector<const OvAnimation *> *all)
{
    if (!a)
        return;
    *all << a.data();
    if (auto *combined = dynamic_cast<const OvCombinedAnimation *>(a.data()))
        for (const OvCombinedAnimation::Entry &entry : combined->entries())
            collect(entry.animation, all);
}

QVector<const OvAnimation *> objectsOf(const OvSwitchAnimation &s)
{
    QVector<const OvAnimation *> all;
    collect(s.enterAnimation(), &all);
    collect(s.leaveAnimation(), &all);
    return all;
}

enum Timing { Together, InTurn };

struct Expected
{
    int position;
    const char *enter;
    const char *leave;
    Timing timing;
};

// The 22 positions of the side moves, the cross fade, the shape fills of
// shapes 2, 3, 5, 6, 7, 10 and 11, random squares, scroll up, bounce and
// the flips.
const Expected kServed[] = {
    {2, "combined(moveWord side 0 dist -1 span -0.8 OutExpo, moveLine side 1 dist -1 OutExpo)",
     "combined(moveWord side 1 dist -1 span -0.8 InExpo, moveLine side 0 dist -1 InExpo)", InTurn},
    {3, "combined(moveWord side 1 dist -1 span 0.8 OutExpo, moveLine side 0 dist -1 OutExpo)",
     "combined(moveWord side 0 dist -1 span 0.8 InExpo, moveLine side 1 dist -1 InExpo)", InTurn},
    {5, "fade", "fade", Together},
    {10, "shape 2 fwd feather 16", "shape 2 fwd feather 16", Together},
    {11, "shape 2 rev feather 16", "shape 2 rev feather 16", Together},
    {12, "shape 3 fwd feather 16", "shape 3 fwd feather 16", Together},
    {13, "shape 3 rev feather 16", "shape 3 rev feather 16", Together},
    {14, "shape 5 fwd feather 16", "shape 5 fwd feather 16", Together},
    {15, "shape 5 rev feather 16", "shape 5 rev feather 16", Together},
    {16, "shape 6 fwd feather 16", "shape 6 fwd feather 16", Together},
    {17, "shape 6 rev feather 16", "shape 6 rev feather 16", Together},
    {18, "shape 7 fwd feather 16", "shape 7 fwd feather 16", InTurn},
    {19, "shape 7 rev feather 16", "shape 7 rev feather 16", InTurn},
    {24, "shape 9 fwd feather 16", "combined(scroll dir 3 dist -1, fade)", InTurn},
    {25, "scroll dir 2 dist -1", "scroll dir 2 dist -1", Together},
    {27, "shape 10 fwd feather 16", "shape 10 fwd feather 16", InTurn},
    {28, "shape 10 rev feather 16", "shape 10 rev feather 16", InTurn},
    {29, "shape 11 fwd feather 16", "shape 11 fwd feather 16", Together},
    {30, "shape 11 rev feather 16", "shape 11 rev feather 16", Together},
    {33, "combined(scroll dir 3 dist -1 OutBounce, scroll dir 1 dist 100)", "combined(scroll dir 3 dist 100, fade)",
     InTurn},
    {34, "zoom h OutSine", "zoom h InSine", InTurn},
    {35, "zoom v OutSine", "zoom v InSine", InTurn},
};

// Builds from the table with every random-squares order drawn from `seed`,
// so that two engines draw the same squares.
RovivizeRore::OvRovivizeRore::TransitionBuilder seededBuilder(quint32 seed)
{
    return [seed](int index) {
        OvSwitchAnimationPtr made = buildTransition(index);
        for (const OvAnimation *a : objectsOf(*made))
            if (auto *shape = dynamic_cast<OvShapeFillAnimation *>(const_cast<OvAnimation *>(a)))
                shape->setSeed(seed);
        return made;
    };
}

// The engine's picture `at` milliseconds into the switch from the first line
// of `text` to its second; the switch lasts 2000 ms and the line in between
// stays not at all.
QImage switchPicture(int index, const QString &text, qint64 at, QSize size = QSize(200, 60))
{
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    engine.setTransitionBuilder(seededBuilder(7));
    OvRovivizeRoreInfo info = plainInfo(text, size);
    info.font.setPixelSize(30);
    info.transitionIndex = index;
    info.transitionDuration = 2000;
    info.stayDuration = 0;
    engine.setInfo(info);
    time.now = 2000;
    engine.update(); // the first line is in
    engine.update(); // the second starts at 2000
    EXPECT_EQ(engine.previousLineIndex(), 0);
    EXPECT_EQ(engine.currentLineIndex(), 1);
    time.now = 2000 + at;
    engine.update();
    return engine.picture();
}

const QString kBoth = QStringLiteral("OLD\nNEW");
const QString kOldOnly = QStringLiteral("OLD\n ");
const QString kNewOnly = QStringLiteral(" \nNEW");


TEST(OvTransitionTable, ServedPositionsBuildTheirAnimationsAndTiming)
{
    for (const Expected &e : kServed) {
        const OvSwitchAnimationPtr made = buildTransition(e.position);
        const QString name = transitionTable()[e.position].name;
        EXPECT_EQ(describe(made->enterAnimation().data()), QString::fromUtf8(e.enter)) << e.position << " " << qPrintable(name);
        EXPECT_EQ(describe(made->leaveAnimation().data()), QString::fromUtf8(e.leave)) << e.position << " " << qPrintable(name);
        EXPECT_EQ(made->enterStart(), e.timing == InTurn ? 0.5 : 0.0) << e.position;
        EXPECT_EQ(made->leaveEnd(), e.timing == InTurn ? 0.5 : 1.0) << e.position;
    }
}

TEST(OvTransitionTable, EveryEntryIsNewWithEnteringAndLeavingHalvesAndTheDefaultDuration)
{
    const auto &table = transitionTable();
    for (int i = 0; i < table.size(); ++i) {
        const OvSwitchAnimationPtr one = table[i].build();
        const OvSwitchAnimationPtr two = table[i].build();
        ASSERT_TRUE(one && two) << i;
        EXPECT_NE(one.data(), two.data()) << i;
        EXPECT_EQ(one->duration(), 2000) << i;
        ASSERT_TRUE(one->enterAnimation() && one->leaveAnimation()) << i;
        const QVector<const OvAnimation *> first = objectsOf(*one);
        const QVector<const OvAnimation *> second = objectsOf(*two);
        const QSet<const OvAnimation *> mine(first.begin(), first.end());
        EXPECT_EQ(mine.size(), first.size()) << "no object serves twice in one switch, entry " << i;
        for (const OvAnimation *a : second)
            EXPECT_FALSE(mine.contains(a)) << "entry " << i << " shares " << qPrintable(describe(a));
        for (const OvAnimation *a : first)
            EXPECT_EQ(a->parent(), nullptr) << i;
        EXPECT_EQ(one->parent(), nullptr) << i;
        // The entering flag: true on the side of the new line, in every part.
        QVector<const OvAnimation *> side;
        for (bool entering : {true, false}) {
            side.clear();
            collect(entering ? one->enterAnimation() : one->leaveAnimation(), &side);
            for (const OvAnimation *a : side) {
                if (auto *basic = dynamic_cast<const OvBasicAnimation *>(a)) {
                    EXPECT_EQ(basic->entering(), entering) << i << " " << qPrintable(describe(a));
                }
            }
        }
    }
}

TEST(OvTransitionTable, LeftAndRightMovesAreMirrorImages)
{
    // Swapping every side code and the sign of every span turns one into the
    // other; the easing stays.
    auto mirrored = [](QString text) {
        text.replace(QStringLiteral("side 0"), QStringLiteral("side #"));
        text.replace(QStringLiteral("side 1"), QStringLiteral("side 0"));
        text.replace(QStringLiteral("side #"), QStringLiteral("side 1"));
        text.replace(QStringLiteral("span 0.8"), QStringLiteral("span #"));
        text.replace(QStringLiteral("span -0.8"), QStringLiteral("span 0.8"));
        text.replace(QStringLiteral("span #"), QStringLiteral("span -0.8"));
        return text;
    };
    const OvSwitchAnimationPtr fromLeft = buildTransition(2);
    const OvSwitchAnimationPtr fromRight = buildTransition(3);
    EXPECT_EQ(mirrored(describe(fromLeft->enterAnimation().data())), describe(fromRight->enterAnimation().data()));
    EXPECT_EQ(mirrored(describe(fromLeft->leaveAnimation().data())), describe(fromRight->leaveAnimation().data()));
    EXPECT_NE(describe(fromLeft->enterAnimation().data()), describe(fromRight->enterAnimation().data()));
}

TEST(OvTransitionTable, ShapePairsDifferOnlyInTheirDirection)
{
    const int pairs[][2] = {{6, 7},   {8, 9},   {10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19},
                            {20, 21}, {22, 23}, {27, 28}, {29, 30}, {31, 32}};
    for (const auto &pair : pairs) {
        const OvSwitchAnimationPtr first = buildTransition(pair[0]);
        const OvSwitchAnimationPtr second = buildTransition(pair[1]);
        for (bool enter : {true, false}) {
            const OvAnimationPtr a = enter ? first->enterAnimation() : first->leaveAnimation();
            const OvAnimationPtr b = enter ? second->enterAnimation() : second->leaveAnimation();
            auto *shapeA = dynamic_cast<const OvShapeFillAnimation *>(a.data());
            auto *shapeB = dynamic_cast<const OvShapeFillAnimation *>(b.data());
            ASSERT_TRUE(shapeA && shapeB) << pair[0];
            EXPECT_TRUE(shapeA->expanding()) << pair[0];
            EXPECT_FALSE(shapeB->expanding()) << pair[1];
            EXPECT_EQ(describe(a.data()).replace(QStringLiteral(" fwd "), QStringLiteral(" rev ")),
                      describe(b.data()))
                << pair[0];
        }
        EXPECT_EQ(first->enterStart(), second->enterStart()) << pair[0];
        EXPECT_EQ(first->leaveEnd(), second->leaveEnd()) << pair[0];
    }
    const OvSwitchAnimationPtr squares = buildTransition(24);
    EXPECT_TRUE(dynamic_cast<const OvShapeFillAnimation &>(*squares->enterAnimation()).expanding());
}

TEST(OvTransitionTable, HalvesWithoutANamedEasingRunLinearly)
{
    // A linear half hands the switch's own progress on: at a quarter of the
    // cross fade's switch the new line is a quarter opaque.
    const OvSwitchAnimationPtr fade = buildTransition(5);
    EXPECT_DOUBLE_EQ(fade->enterAnimation()->ease(0.25), 0.25);
    EXPECT_DOUBLE_EQ(fade->leaveAnimation()->ease(0.25), 0.25);
    QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QImage line(10, 10, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::white);
    QPainter painter(&canvas);
    fade->drawFrame(&painter, 500, line, false);
    painter.end();
    EXPECT_NEAR(qAlpha(canvas.pixel(5, 5)), 64, 1);
}

TEST(OvTransitionTable, InTurnSwitchShowsTheOldLineFirstAndTheNewLineAfterHalfTime)
{
    for (const Expected &e : kServed) {
        if (e.timing != InTurn)
            continue;
        const OvSwitchAnimationPtr made = buildTransition(e.position);
        EXPECT_DOUBLE_EQ(made->progress(500, true), 0.5) << e.position;
        EXPECT_FALSE(made->inWindow(500, false)) << e.position;
        EXPECT_DOUBLE_EQ(made->progress(1500, false), 0.5) << e.position;
        EXPECT_FALSE(made->inWindow(1500, true)) << e.position;
        // Drawing a switch of both lines equals drawing it with the other
        // line blank: only that one line was drawn.
        EXPECT_EQ(switchPicture(e.position, kBoth, 500), switchPicture(e.position, kOldOnly, 500))
            << "only the old line at 500 ms, " << e.position;
        EXPECT_EQ(switchPicture(e.position, kBoth, 1500), switchPicture(e.position, kNewOnly, 1500))
            << "only the new line at 1500 ms, " << e.position;
        // A quarter into each half, each line still shows in the small frame.
        EXPECT_GT(opaquePixels(switchPicture(e.position, kOldOnly, 250)), 0) << e.position;
        EXPECT_GT(opaquePixels(switchPicture(e.position, kNewOnly, 1750)), 0) << e.position;
    }
}

TEST(OvTransitionTable, TogetherSwitchDrawsBothLinesThroughout)
{
    for (const Expected &e : kServed) {
        if (e.timing != Together)
            continue;
        const OvSwitchAnimationPtr made = buildTransition(e.position);
        for (qint64 at : {0, 500, 1000, 1500, 2000}) {
            EXPECT_DOUBLE_EQ(made->progress(at, true), at / 2000.0) << e.position;
            EXPECT_DOUBLE_EQ(made->progress(at, false), at / 2000.0) << e.position;
        }
        // Half way each line has part of the picture.
        const QImage both = switchPicture(e.position, kBoth, 1000);
        EXPECT_NE(both, switchPicture(e.position, kOldOnly, 1000)) << "the new line shows, " << e.position;
        EXPECT_NE(both, switchPicture(e.position, kNewOnly, 1000)) << "the old line shows, " << e.position;
    }
}

// Writes the side it drew into a log shared by both halves of a switch.
class OrderProbe : public OvBasicAnimation
{
public:
    OrderProbe(bool entering, QStringList *log) : OvBasicAnimation(entering), m_log(log) {}
    int layers() const override { return FrameLayer; }
    void animateFrame(QPainter *, double, QRectF &) override
    {
        *m_log << (entering() ? QStringLiteral("new") : QStringLiteral("old"));
    }

private:
    QStringList *m_log;
};

TEST(OvTransitionTable, TheEngineDrawsTheNewLineOverTheOldOne)
{
    QStringList log;
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    engine.setTransitionBuilder([&log](int) {
        auto made = OvSwitchAnimationPtr::create();
        made->setEnterAnimation(QSharedPointer<OrderProbe>::create(true, &log), 0.0);
        made->setLeaveAnimation(QSharedPointer<OrderProbe>::create(false, &log), 1.0);
        return made;
    });
    OvRovivizeRoreInfo info = plainInfo(kBoth);
    info.transitionIndex = 5;
    info.transitionDuration = 2000;
    info.stayDuration = 0;
    engine.setInfo(info);
    time.now = 2000;
    engine.update();
    engine.update();
    log.clear();
    time.now = 3000;
    engine.update();
    EXPECT_EQ(log, (QStringList{"old", "new"}));
}

TEST(OvShapeFillAnimation, RandomSquaresAreTwentyPixelsOnASide)
{
    QImage picture(200, 60, QImage::Format_ARGB32_Premultiplied);
    OvShapeFillAnimation squares(true);
    squares.setShape(OvShapeFillAnimation::RandomSquares);
    squares.prepare(picture);
    ASSERT_EQ(squares.cellOrder().size(), 10 * 3);
    QImage line = picture;
    line.fill(Qt::white);
    squares.animateFill(line, 0.5);
    // Every 20 x 20 cell of the grid is one alpha throughout; some are
    // uncovered, some not yet.
    QSet<int> alphas;
    for (int cy = 0; cy < 60; cy += 20) {
        for (int cx = 0; cx < 200; cx += 20) {
            const int alpha = qAlpha(squares.mask().pixel(cx, cy));
            alphas.insert(alpha);
            for (int y = cy; y < cy + 20; ++y)
                for (int x = cx; x < cx + 20; ++x)
                    ASSERT_EQ(qAlpha(squares.mask().pixel(x, y)), alpha) << x << "," << y;
        }
    }
    EXPECT_TRUE(alphas.contains(0));
    EXPECT_TRUE(alphas.contains(255));
}

TEST(OvShapeFillAnimation, ASeedDrawsTheSameSquaresAgain)
{
    QImage picture(200, 60, QImage::Format_ARGB32_Premultiplied);
    OvShapeFillAnimation one(true), two(true);
    for (OvShapeFillAnimation *s : {&one, &two}) {
        s->setShape(OvShapeFillAnimation::RandomSquares);
        s->setSeed(11);
        s->prepare(picture);
    }
    EXPECT_EQ(one.cellOrder(), two.cellOrder());
}

// Prefixes every text with its tag.
class TaggingTranslator : public QTranslator
{
public:
    explicit TaggingTranslator(const QString &tag) : m_tag(tag) {}
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return m_tag + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }

private:
    QString m_tag;
};

// Fills the table under one language, then switches to another; exits with
// 0 when the names kept the first.
void fillThenSwitchLanguage()
{
    TaggingTranslator first(QStringLiteral("A:"));
    TaggingTranslator second(QStringLiteral("B:"));
    QCoreApplication::installTranslator(&first);
    registerTransitions();
    QCoreApplication::removeTranslator(&first);
    QCoreApplication::installTranslator(&second);
    registerTransitions();
    const auto &table = transitionTable();
    const bool kept = table.size() == 38 && table[0].name == QStringLiteral("A:直切")
        && table[37].name == QStringLiteral("A:旋转进入");
    QCoreApplication::removeTranslator(&second);
    std::exit(kept ? 0 : 1);
}

TEST(OvTransitionTable, NamesKeepTheLanguageTheyWereFilledIn)
{
    // In a process of its own: the table is filled once per process.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(fillThenSwitchLanguage(), ::testing::ExitedWithCode(0), "");
}

} // namespace TransitionTableTest

// -1 picks an entry with the C library's generator, modulo the table's size,
// and builds it as that entry does.
TEST(OvTransitionTable, MinusOnePicksRandModuloTheTableSize)
{
    using TransitionTableTest::describe;
    for (unsigned seed : {1u, 7u, 1234u}) {
        std::srand(seed);
        const int picked = std::rand() % 38;
        std::srand(seed);
        const OvSwitchAnimationPtr random = buildTransition(-1);
        const OvSwitchAnimationPtr named = buildTransition(picked);
        EXPECT_EQ(describe(random->enterAnimation().data()), describe(named->enterAnimation().data())) << picked;
        EXPECT_EQ(describe(random->leaveAnimation().data()), describe(named->leaveAnimation().data())) << picked;
        EXPECT_EQ(random->enterStart(), named->enterStart());
        EXPECT_EQ(random->leaveEnd(), named->leaveEnd());
    }
}
