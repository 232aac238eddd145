#pragma once
// The key-frame curve of one parameter of a key-frame effect: key points in
// time order between two sentinels a day before and after the effect's
// start, the value at any time (linear or Bézier between points), the
// point edits of the panes, a selection, the display range, and the stored
// "effectLine" pack ("min", "max" and the Base64 "points").
//
// Times handed in are absolute (on the program's time line); point times
// are relative to the start of the effect item's span. Every point edit
// takes the write lock and every reader the read lock, so the player
// thread may read values while the main thread edits; lineChanged is
// emitted after the lock is released. Positions handed out stay valid
// until the point is removed or the points are loaded again.
#include "timeline/OvEffectAttribute.h"
#include "timeline/OvEffectPoint.h"

#include "datapack/OvDataBinder.h"

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QReadWriteLock>
#include <QSet>
#include <QVector>

#include <functional>
#include <vector>

class OvEffectItem;
class OvTimeLine;
class QDataStream;
class QPainter;
struct OvEffectCurveGeometry;

class OvEffectLine : public QObject
{
    Q_OBJECT
public:
    using Position = OvEffectPoint::Position;
    using Filter = std::function<void(QVector<Position> &selection, Position point, int itemStart)>;
    // The sentinels stand this many milliseconds before and after the start.
    static constexpr qint32 sentinelTime = 86400000;
    static constexpr double valueFreeMin = -999999999;
    static constexpr double valueFreeMax = 999999999;

    OvEffectLine(OvEffectItem *item, int index, const _Attribute &attribute, double defaultValue);

    _Attribute attribute() const;
    // The owning item; null once it is gone (a pane may outlive it).
    OvEffectItem *item() const;
    int index() const { return m_index; }
    OvDataPack pack() const { return m_binder.pack(); }
    // Serves the pack from now on and takes its "min", "max" and "points".
    void loadPack(const OvDataPack &pack);

    double lo() const { return m_lo; }
    double hi() const { return m_hi; }
    void updateRange();

    // The point that starts the segment holding the absolute time, and the
    // fraction of the segment; false when no segment holds it.
    bool segmentAt(int time, Position &start, double &fraction) const;
    double valueAt(int time) const;
    QString valueText(int time) const;
    bool hasKeyPoints() const;
    int pointCount() const;
    // A copy of the points in order, sentinels included.
    QVector<OvEffectPoint> points() const;

    Position insertPointAt(int time);
    // Moves one point and announces it (the panes' and the fades' edit).
    void setPointTimeValue(Position point, int time, double value);
    Position insertPointOnSegment(Position point, double s);
    void setValueAt(double time, double value, bool keyMode);
    // Linear or smooth, and the curve redrawn.
    void setPointType(Position point, int type);
    void sortPoints();
    void addPoints(const QList<OvEffectPoint> &points);

    QVector<Position> selection() const;
    void setSelection(const QVector<Position> &selection);
    void addToSelection(Position point);
    void clearSelection();
    void reselect(const Filter &filter);
    void removeSelected();
    QPair<int, int> selectionTimeBounds() const;
    QPair<double, double> selectionValueBounds() const;
    void moveSelection(int timeShift);
    void moveSelection(int timeShift, double valueShift);
    void unselectedTimes(QVector<int> &times, int itemStart) const;
    void writeSelection(QDataStream &stream, int &earliest) const;
    // The points drawn within the effect item's near distance of x on the
    // ruler, in time order, and whether one of them is not selected.
    QPair<QVector<Position>, bool> pointsNear(const OvTimeLine *ruler, int x, int nearPixels) const;

    // What a pane's pointer is over (OvEffectLineDraw.cpp).
    enum HitKind { OnSegment = 0, OnPoint = 1, OnNothing = 2 };
    struct Hit
    {
        Position point{};
        double u = 0;
        int kind = OnNothing;
    };
    static constexpr int pointHitPixels = 8;
    static constexpr int segmentHitPixels = 5;
    // A point within 8 px (Manhattan) wins, the earliest of several; else
    // the segment before or after the nearest point within 5 px, its
    // projection inside the segment. Stores each point's widget position.
    Hit hitTest(const OvEffectCurveGeometry &geometry, const QPointF &mouse) const;
    // The points a pane draws: from the predecessor of the first point at
    // or after the visible start up to the first at or after its end.
    QPair<Position, Position> visibleRange(const OvTimeLine *ruler) const;
    void paintCurve(QPainter &painter, const OvEffectCurveGeometry &geometry) const;
    // Markers at each point's place, or all at mid-height for a summary row.
    void paintMarkers(QPainter &painter, const OvEffectCurveGeometry &geometry, bool midHeight) const;
    void paintRangeLabels(QPainter &painter, const OvEffectCurveGeometry &geometry) const;
    // Whether the position is still one of the line's points.
    bool holds(Position point) const;
    bool isSelected(Position point) const;

    // The stored form of the points and its reader.
    QString pointsText() const;
    void setPointsText(const QString &text);
    // Counts the loads of stored points: every position handed out before
    // a load is gone after it.
    int loadCount() const { return m_loadCount; }

signals:
    void lineChanged();

private:
    friend struct OvEffectPoint;

    int itemStart() const;
    bool segmentAtLocked(int time, Position &start, double &fraction) const;
    QPair<Position, Position> visibleRangeLocked(const OvTimeLine *ruler, int start) const;
    void segmentPositions(const OvEffectPoint &a, const OvEffectPoint &b, const OvEffectCurveGeometry &geometry,
                          QPointF controls[4]) const;
    double valueAtLocked(int time) const;
    bool isSentinel(const OvEffectPoint &point) const;
    bool isSelected(const OvEffectPoint &point) const;
    // The selected points for look-ups, under the caller's lock.
    QSet<const OvEffectPoint *> selectedPoints() const;
    QVector<Position> withoutSentinels(const QVector<Position> &selection) const;
    void updateAllHandles();
    Position insertAfter(Position point, const OvEffectPoint &fresh);
    void moveSelectionLocked(int timeShift, double valueShift);
    // After a load: in time order, inside the sentinels, with both present.
    void repairLoaded();
    // The look-up table of the points in list order, made again under the
    // write lock after every edit, so a value is found by a binary search.
    void refreshOrder();

    mutable QReadWriteLock m_lock;
    QPointer<OvEffectItem> m_item;
    int m_index = 0;
    mutable OvEffectPoint::List m_points;
    _Attribute m_attribute;
    double m_defaultValue = 0;
    QVector<Position> m_selection;
    std::vector<Position> m_order;
    std::vector<qint32> m_times;
    double m_lo = 0;
    double m_hi = 0;
    int m_loadCount = 0;
    OvDataBinder m_binder;
};
