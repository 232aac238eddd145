// The key-frame curve of one parameter: its stored "points" (byte for byte,
// and what a damaged or hostile stream loads as), the value at a time,
// key-mode edits, Bézier handles, selection bounds and moves.
#include "timeline/OvEffectLine.h"

#include <QByteArray>
#include <QDataStream>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace EffectLineTest {

constexpr qint32 day = OvEffectLine::sentinelTime;

_Attribute percent() { return {QStringLiteral("透明度"), QStringLiteral("%1%"), _Attribute::BothBind, 0, 100, true}; }

// A line of its own (no item: times are absolute) with key points.
struct Line
{
    explicit Line(double constant = 0, _Attribute attribute = percent()) : line(nullptr, 0, attribute, constant) {}
    OvEffectLine::Position key(int time, double value, int type = OvEffectPoint::Linear)
    {
        OvEffectLine::Position point = line.insertPointAt(time);
        line.setPointTimeValue(point, time, value);
        point->setType(type);
        return point;
    }
    QVector<std::tuple<int, double, int>> triples() const
    {
        QVector<std::tuple<int, double, int>> out;
        for (const OvEffectPoint &p : line.points())
            out.append({p.time, p.value, p.type});
        return out;
    }
    OvEffectLine line;
};

QString pointsOf(const QVector<std::tuple<qint32, double, qint32>> &points, quint64 count)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << count;
    for (const auto &[time, value, type] : points)
        stream << time << value << type;
    return QString::fromLatin1(bytes.toBase64());
}

TEST(EffectLine, ANewLineHoldsTwoSentinelsAtItsConstantAndStoresThemInTheKnownBytes)
{
    Line fresh(5);
    EXPECT_FALSE(fresh.line.hasKeyPoints());
    for (int time : {-day + 1, -1000, 0, 12345, day})
        EXPECT_EQ(fresh.line.valueAt(time), 5.0) << time;
    EXPECT_EQ(fresh.line.pack().name(), QStringLiteral("effectLine"));
    EXPECT_EQ(fresh.line.pack().value(QStringLiteral("min")).toDouble(), 0.0);
    EXPECT_EQ(fresh.line.pack().value(QStringLiteral("max")).toDouble(), 100.0);
    // count, then time / value / type of each sentinel, big-endian.
    const QByteArray expected = QByteArray::fromHex("0000000000000002"
                                                    "FAD9A400" "4014000000000000" "00000000"
                                                    "05265C00" "4014000000000000" "00000000");
    EXPECT_EQ(fresh.line.pack().value(QStringLiteral("points")).toString(), QString::fromLatin1(expected.toBase64()));
}

TEST(EffectLine, StoredPointsLoadBackByteForByteWithTheirTypes)
{
    Line source(20);
    source.key(1000, 0);
    source.key(2500, 80, OvEffectPoint::Smooth);
    source.key(4000, 35.25);
    const QString stored = source.line.pointsText();

    Line loaded(99);
    OvDataPack pack;
    pack.setValue(QStringLiteral("points"), stored);
    loaded.line.loadPack(pack);
    EXPECT_EQ(loaded.line.pointsText(), stored);
    EXPECT_EQ(loaded.triples(), source.triples());
    // Handles are recomputed from the points, not stored.
    const QVector<OvEffectPoint> a = source.line.points(), b = loaded.line.points();
    EXPECT_EQ(a.at(2).inHandle, b.at(2).inHandle);
    EXPECT_EQ(a.at(2).outHandle, b.at(2).outHandle);
    EXPECT_NE(b.at(2).outHandle, QPointF());
}

TEST(EffectLine, DamagedOrHostilePointsLoadSortedBetweenSentinelsWithFiniteValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *what;
        QString points;
        QVector<std::tuple<int, double, int>> expected;
    };
    const QString whole = pointsOf({{-day, 1, 0}, {500, 7, 0}, {900, 3, 1}, {day, 1, 0}}, 4);
    const QString cut = whole.left(whole.size() - 12);  // the last point cut off
    const Case cases[] = {
        {"truncated stream", cut, {{-day, 1, 0}, {500, 7, 0}, {900, 3, 1}, {day, 3, 0}}},
        {"count beyond the stream", pointsOf({{-day, 1, 0}, {200, 4, 0}, {day, 1, 0}}, 1000),
         {{-day, 1, 0}, {200, 4, 0}, {day, 1, 0}}},
        {"unsorted", pointsOf({{day, 2, 0}, {700, 6, 0}, {-day, 2, 0}, {300, 5, 0}}, 4),
         {{-day, 2, 0}, {300, 5, 0}, {700, 6, 0}, {day, 2, 0}}},
        {"no sentinels", pointsOf({{300, 5, 0}, {700, 6, 1}}, 2), {{-day, 5, 0}, {300, 5, 0}, {700, 6, 1}, {day, 6, 0}}},
        {"not finite and out of range", pointsOf({{-day, 1, 0}, {100, nan, 0}, {200, inf, 0}, {day + 5, 9, 0}, {day, 1, 0}}, 5),
         {{-day, 1, 0}, {day, 1, 0}}},
        {"unknown type", pointsOf({{-day, 1, 0}, {100, 2, 7}, {day, 1, 0}}, 3), {{-day, 1, 0}, {100, 2, 0}, {day, 1, 0}}},
        {"empty", QString(), {{-day, 42, 0}, {day, 42, 0}}},
        {"not Base64", QStringLiteral("%%%%"), {{-day, 42, 0}, {day, 42, 0}}},
    };
    for (const Case &c : cases) {
        Line loaded(42);
        loaded.line.addToSelection(loaded.key(100, 10));
        QSignalSpy changed(&loaded.line, &OvEffectLine::lineChanged);
        loaded.line.setPointsText(c.points);
        EXPECT_EQ(loaded.triples(), c.expected) << c.what;
        EXPECT_TRUE(loaded.line.selection().isEmpty()) << c.what;
        EXPECT_EQ(changed.count(), 1) << c.what;
        EXPECT_TRUE(std::isfinite(loaded.line.valueAt(123))) << c.what;
    }
}

TEST(EffectLine, ValuesFollowTheSegmentsTheirTimesFallIn)
{
    Line curve(0);
    curve.key(1000, 10);
    curve.key(2000, 30);
    curve.line.setValueAt(0, 30, false);
    struct Case
    {
        int time;
        double value;
    };
    // 2000 is the end of the segment from 1000 (fraction 1), not the start
    // of the next one.
    const Case cases[] = {{1000, 10}, {1500, 20}, {1250, 15}, {2000, 30}, {5000, 30}};
    for (const Case &c : cases)
        EXPECT_NEAR(curve.line.valueAt(c.time), c.value, 1e-9) << c.time;
    OvEffectLine::Position start;
    double fraction = 0;
    ASSERT_TRUE(curve.line.segmentAt(2000, start, fraction));
    EXPECT_EQ(start->time, 1000);
    EXPECT_EQ(fraction, 1.0);
    EXPECT_EQ(curve.line.valueText(1500), QStringLiteral("20%"));
}

// The time curve's parameter by bisection, as an independent reference.
double referenceValue(const OvEffectPoint &point, double target)
{
    double x[4], y[4];
    point.segmentControls(x, y);
    double low = 0, high = 1;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (OvEffectPoint::bezier(x, mid) < target ? low : high) = mid;
    }
    return OvEffectPoint::bezier(y, low);
}

TEST(EffectLine, ASmoothSegmentFollowsItsBezierCurveWithinTheSolveTolerance)
{
    Line curve(0);
    curve.key(0, 0);
    const OvEffectLine::Position middle = curve.key(1000, 100, OvEffectPoint::Smooth);
    curve.key(3000, 20);
    curve.line.setValueAt(0, 20, false);
    const OvEffectPoint first = *std::prev(middle);
    for (int time : {100, 400, 700, 999, 1200, 2000, 2900}) {
        const OvEffectPoint &from = time <= 1000 ? first : *middle;
        EXPECT_NEAR(curve.line.valueAt(time), referenceValue(from, time), 1e-3) << time;
    }
}

TEST(EffectLine, AFlatTimeCurveFallsBackToBisection)
{
    // X'(0.5) is 0 here: a Newton step from the middle would divide by it.
    const double x[4] = {0, 10, 0, 10};
    for (double target : {1.0, 5.0, 7.0, 9.5}) {
        const double s = OvEffectPoint::solveBezier(x, target);
        ASSERT_TRUE(std::isfinite(s)) << target;
        EXPECT_NEAR(OvEffectPoint::bezier(x, s), target, 1e-6) << target;
    }
}

TEST(EffectLine, KeyModeMovesANearPointInsertsAFarOneAndIgnoresTinyChanges)
{
    struct Case
    {
        const char *what;
        double time;
        double value;
        QVector<std::tuple<int, double, int>> expected;
        int changes;
    };
    const Case cases[] = {
        {"within 0.01 of the curve", 1000, 10.005, {{-day, 0, 0}, {1000, 10, 0}, {1200, 10, 0}, {day, 0, 0}}, 0},
        {"100 ms from a point", 900, 50, {{-day, 0, 0}, {900, 50, 0}, {1200, 10, 0}, {day, 0, 0}}, 1},
        {"a tie moves the earlier point", 1100, 50, {{-day, 0, 0}, {1100, 50, 0}, {1200, 10, 0}, {day, 0, 0}}, 1},
        {"far from every point", 1500, 70, {{-day, 0, 0}, {1000, 10, 0}, {1200, 10, 0}, {1500, 70, 0}, {day, 0, 0}}, 1},
        {"before the first point", 500, 70, {{-day, 0, 0}, {500, 70, 0}, {1000, 10, 0}, {1200, 10, 0}, {day, 0, 0}}, 1},
    };
    for (const Case &c : cases) {
        Line curve(0);
        curve.key(1000, 10);
        curve.key(1200, 10);
        QSignalSpy changed(&curve.line, &OvEffectLine::lineChanged);
        curve.line.setValueAt(c.time, c.value, true);
        EXPECT_EQ(curve.triples(), c.expected) << c.what;
        EXPECT_EQ(changed.count(), c.changes) << c.what;
    }
}

TEST(EffectLine, KeyModeOffSetsTheConstantAndLeavesKeyPoints)
{
    Line curve(0);
    curve.key(1000, 10);
    curve.line.setValueAt(5000, 64, false);
    EXPECT_EQ(curve.triples(), (QVector<std::tuple<int, double, int>>{{-day, 64, 0}, {1000, 10, 0}, {day, 64, 0}}));
}

TEST(EffectLine, ASmoothPointTakesProjectedHandlesAndTheEndKeysKeepTheirs)
{
    Line curve(0, {QStringLiteral("X"), QStringLiteral("%1"), 0, 0, 1000, true});
    const OvEffectLine::Position a = curve.key(0, 0);
    const OvEffectLine::Position p = curve.key(1000, 500, OvEffectPoint::Smooth);
    const OvEffectLine::Position c = curve.key(2000, 0);
    // d = (2000, 0), h = (1000, 0), u = 0.5.
    EXPECT_EQ(p->inHandle, QPointF(-500, 0));
    EXPECT_EQ(p->outHandle, QPointF(500, 0));
    a->setType(OvEffectPoint::Smooth);
    c->setType(OvEffectPoint::Smooth);
    EXPECT_EQ(a->inHandle, QPointF());
    EXPECT_EQ(c->outHandle, QPointF());

    // A smooth point whose handles were computed between two keys keeps them
    // as the first key.
    curve.line.setSelection({a});
    curve.line.removeSelected();
    EXPECT_EQ(p->inHandle, QPointF(-500, 0));
    // Going linear keeps the handles for a smooth neighbour's segment.
    p->setType(OvEffectPoint::Linear);
    EXPECT_EQ(p->outHandle, QPointF(500, 0));
}

TEST(EffectLine, SelectionBoundsStopAtUnselectedNeighboursAndBindingEnds)
{
    Line curve(50);
    curve.key(1000, 40);
    const OvEffectLine::Position b = curve.key(2000, 90);
    const OvEffectLine::Position c = curve.key(2600, 20);
    curve.key(4000, 10);
    curve.line.setSelection({b, c});
    EXPECT_EQ(curve.line.selectionTimeBounds(), qMakePair(-1000, 1400));
    EXPECT_EQ(curve.line.selectionValueBounds(), qMakePair(-20.0, 10.0));
    curve.line.moveSelection(1400, 10);
    EXPECT_EQ(b->time, 3400);
    EXPECT_EQ(c->time, 4000) << "onto its neighbour's time, not past it";
    EXPECT_EQ(b->value, 100);

    // Only the binding ends limit the value shift.
    Line free(0, {QStringLiteral("X"), QStringLiteral("%1"), 0, 0, 1000, true});
    free.line.setSelection({free.key(100, 5)});
    EXPECT_EQ(free.line.selectionValueBounds(), qMakePair(OvEffectLine::valueFreeMin, OvEffectLine::valueFreeMax));
    // Sentinels alone around the selection: the day before and after.
    EXPECT_EQ(free.line.selectionTimeBounds(), qMakePair(-day, day - 100));
}

TEST(EffectLine, SentinelsNeverJoinASelectionAndRemovingLeavesThem)
{
    Line curve(0);
    const OvEffectLine::Position key = curve.key(100, 5);
    const OvEffectLine::Position lower = std::prev(key);
    curve.line.setSelection({lower, key, key});
    EXPECT_EQ(curve.line.selection().size(), 1);
    curve.line.removeSelected();
    EXPECT_EQ(curve.line.pointCount(), 2);
    EXPECT_TRUE(curve.line.selection().isEmpty());
}

TEST(EffectLine, TheDisplayRangeGrowsOnlyOverFreeEnds)
{
    Line bound(0);
    bound.key(100, 150);
    EXPECT_EQ(bound.line.lo(), 0);
    EXPECT_EQ(bound.line.hi(), 100);
    Line free(0, {QStringLiteral("X"), QStringLiteral("%1"), 0, 0, 1000, true});
    free.key(100, 1500);
    free.key(200, -30);
    EXPECT_EQ(free.line.lo(), -30);
    EXPECT_EQ(free.line.hi(), 1500);
}

TEST(EffectLine, CopiedPointsCarryKindIndexAndTheEarliestTime)
{
    Line curve(0);
    const OvEffectLine::Position a = curve.key(300, 1);
    const OvEffectLine::Position b = curve.key(900, 2);
    curve.line.setSelection({b, a});
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    int earliest = 1000000;
    curve.line.writeSelection(out, earliest);
    EXPECT_EQ(earliest, 300);
    QDataStream in(bytes);
    qint32 kind = 0, index = 0, count = 0;
    in >> kind >> index >> count;
    EXPECT_EQ(kind, -1) << "a line without item";
    EXPECT_EQ(count, 2);
    OvEffectPoint first;
    in >> first;
    EXPECT_EQ(first.time, 900) << "in selection order";

    Line pasted(0);
    pasted.line.addPoints({first});
    EXPECT_EQ(pasted.line.selection().size(), 1);
    EXPECT_EQ(pasted.triples().at(1), std::make_tuple(900, 2.0, 0));
}

} // namespace EffectLineTest
