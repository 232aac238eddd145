#pragma once
// One point of a key-frame line: a time in milliseconds from the start of
// its effect's span, a value, linear or smooth, and for a smooth point the
// Bézier handles toward its neighbours (computed, never stored). The point
// lives in its line's list and knows its own place there.
#include <QPointF>
#include <QtGlobal>

#include <list>

class OvEffectLine;
class QDataStream;

struct OvEffectPoint
{
    using List = std::list<OvEffectPoint>;
    using Position = List::iterator;
    enum Type : qint32 { Linear = 0, Smooth = 1 };

    qint32 time = 0;
    double value = 0;
    OvEffectLine *line = nullptr;
    qint32 type = Linear;
    Position position{};
    QPointF inHandle;
    QPointF outHandle;
    // Where the curve pane drew the point at its last hit test.
    QPointF widgetPos;

    OvEffectPoint() = default;
    OvEffectPoint(qint32 time, double value, OvEffectLine *line = nullptr) : time(time), value(value), line(line) {}

    // The value between this point and the next one at the time fraction.
    double interpolate(double fraction) const;
    // Both under the line's write lock; the handles of the point and of the
    // neighbours whose shape depends on it follow. No signal.
    void setTimeValue(int time, double value);
    void setType(int type);
    // The handles of a smooth point between two key points (the first and
    // the last key point keep theirs).
    void updateHandles();

    // The Bézier control values of the segment that starts here, in time
    // (x) and value (y).
    void segmentControls(double x[4], double y[4]) const;
    // The curve parameter where the segment's time is x: Newton steps from
    // the middle, bisection when a step has no slope to follow.
    static double solveBezier(const double x[4], double target);
    static double bezier(const double c[4], double s);
    static double bezierSlope(const double c[4], double s);

private:
    friend class OvEffectLine;
    // The same without taking the lock, for the line's own edits.
    void applyTimeValue(int time, double value);
    void refreshNeighbourHandles();
    bool isFirstKey() const;
    bool isLastKey() const;
};

// The stored three fields: time (qint32), value (double), type (qint32).
QDataStream &operator<<(QDataStream &stream, const OvEffectPoint &point);
QDataStream &operator>>(QDataStream &stream, OvEffectPoint &point);
