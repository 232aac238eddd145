#include "timeline/OvEffectLine.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvTimeLine.h"

#include "programs/OvProgramItem.h"

#include <QByteArray>
#include <QDataStream>
#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double unchangedValue = 0.01;
constexpr int nearKeyMs = 100;

double numberOr0(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

} // namespace

OvEffectLine::OvEffectLine(OvEffectItem *item, int index, const _Attribute &attribute, double defaultValue)
    : m_item(item)
    , m_index(index)
    , m_attribute(attribute)
    , m_defaultValue(defaultValue)
    , m_lo(attribute.min)
    , m_hi(attribute.max)
{
    for (qint32 time : {-sentinelTime, sentinelTime}) {
        m_points.emplace_back(time, defaultValue, this);
        m_points.back().position = std::prev(m_points.end());
    }
    refreshOrder();
    OvDataPack pack = m_binder.pack();
    pack.setName(QStringLiteral("effectLine"));
    m_binder.bind(
        QStringLiteral("min"), [this] { return QVariant(m_lo); }, [this](const QVariant &v) { m_lo = numberOr0(v); });
    m_binder.bind(
        QStringLiteral("max"), [this] { return QVariant(m_hi); }, [this](const QVariant &v) { m_hi = numberOr0(v); });
    m_binder.bind(
        QStringLiteral("points"), [this] { return QVariant(pointsText()); },
        [this](const QVariant &v) { setPointsText(v.toString()); });
    connect(this, &OvEffectLine::lineChanged, this, &OvEffectLine::updateRange);
}

OvEffectItem *OvEffectLine::item() const
{
    return m_item.data();
}

_Attribute OvEffectLine::attribute() const
{
    return m_attribute;
}

void OvEffectLine::loadPack(const OvDataPack &pack)
{
    m_binder.attach(pack);
    // The stored range is a display range only: it follows the points and
    // the table again at once.
    updateRange();
}

int OvEffectLine::itemStart() const
{
    const OvEffectItem *owner = m_item.data();
    return owner ? owner->timeRange().first : 0;
}

void OvEffectLine::updateRange()
{
    QReadLocker lock(&m_lock);
    double lo = m_attribute.min;
    double hi = m_attribute.max;
    for (const OvEffectPoint &point : m_points) {
        if (!(m_attribute.flags & _Attribute::MinBinds))
            lo = qMin(lo, point.value);
        if (!(m_attribute.flags & _Attribute::MaxBinds))
            hi = qMax(hi, point.value);
    }
    m_lo = lo;
    m_hi = hi;
}

void OvEffectLine::refreshOrder()
{
    m_order.clear();
    m_times.clear();
    m_order.reserve(m_points.size());
    m_times.reserve(m_points.size());
    for (auto it = m_points.begin(); it != m_points.end(); ++it) {
        m_order.push_back(it);
        m_times.push_back(it->time);
    }
}

bool OvEffectLine::segmentAtLocked(int time, Position &start, double &fraction) const
{
    // The first point after the lower sentinel whose absolute time is not
    // before the time ends the segment (the points are in time order).
    const qint64 itemBegin = itemStart();
    const qint64 relative = qint64(time) - itemBegin;
    const auto end = std::lower_bound(m_times.begin() + 1, m_times.end(), relative,
                                      [](qint32 at, qint64 wanted) { return at < wanted; });
    if (end == m_times.end())
        return false;
    const size_t index = size_t(end - m_times.begin());
    const qint64 at = itemBegin + *end;
    // The first segment starts from the sentinel's own time, not the item
    // start's day before, as the stored curves were drawn.
    const qint64 previous = index == 1 ? -qint64(sentinelTime) : itemBegin + m_times[index - 1];
    start = m_order[index - 1];
    fraction = at == previous ? 1.0 : double(time - previous) / double(at - previous);
    return true;
}

bool OvEffectLine::segmentAt(int time, Position &start, double &fraction) const
{
    QReadLocker lock(&m_lock);
    return segmentAtLocked(time, start, fraction);
}

double OvEffectLine::valueAtLocked(int time) const
{
    Position start;
    double fraction = 0;
    return segmentAtLocked(time, start, fraction) ? start->interpolate(fraction) : 0.0;
}

double OvEffectLine::valueAt(int time) const
{
    QReadLocker lock(&m_lock);
    return valueAtLocked(time);
}

QString OvEffectLine::valueText(int time) const
{
    return m_attribute.valueText(valueAt(time));
}

bool OvEffectLine::hasKeyPoints() const
{
    QReadLocker lock(&m_lock);
    return m_points.size() > 2;
}

int OvEffectLine::pointCount() const
{
    QReadLocker lock(&m_lock);
    return int(m_points.size());
}

QVector<OvEffectPoint> OvEffectLine::points() const
{
    QReadLocker lock(&m_lock);
    return QVector<OvEffectPoint>(m_points.begin(), m_points.end());
}

bool OvEffectLine::isSentinel(const OvEffectPoint &point) const
{
    return &point == &m_points.front() || &point == &m_points.back();
}

OvEffectLine::Position OvEffectLine::insertAfter(Position point, const OvEffectPoint &fresh)
{
    const Position inserted = m_points.insert(std::next(point), fresh);
    inserted->line = this;
    inserted->position = inserted;
    return inserted;
}

OvEffectLine::Position OvEffectLine::insertPointAt(int time)
{
    Position inserted;
    {
        QWriteLocker lock(&m_lock);
        Position start;
        double fraction = 0;
        // A time past the upper sentinel has no segment: the point then
        // goes in front of the sentinel with the sentinel's value.
        if (!segmentAtLocked(time, start, fraction)) {
            start = std::prev(std::prev(m_points.end()));
            fraction = 1;
        }
        const double value = start->interpolate(fraction);
        const qint32 relative = qBound(-sentinelTime, qint32(time - itemStart()), sentinelTime);
        inserted = insertAfter(start, OvEffectPoint(relative, value, this));
        inserted->refreshNeighbourHandles();
        refreshOrder();
    }
    emit lineChanged();
    return inserted;
}

OvEffectLine::Position OvEffectLine::insertPointOnSegment(Position point, double s)
{
    Position inserted;
    {
        QWriteLocker lock(&m_lock);
        if (std::next(point) == m_points.end())
            point = std::prev(point);
        const OvEffectPoint &next = *std::next(point);
        double time = 0;
        double value = 0;
        if (point == m_points.begin() || point->type != OvEffectPoint::Smooth) {
            time = (1 - s) * point->time + s * next.time;
            value = point->interpolate(s);
        } else {
            double x[4];
            double y[4];
            point->segmentControls(x, y);
            time = OvEffectPoint::bezier(x, s);
            value = OvEffectPoint::bezier(y, s);
        }
        const qint32 relative = qint32(qBound<double>(-sentinelTime, time, sentinelTime));
        inserted = insertAfter(point, OvEffectPoint(relative, value, this));
        inserted->refreshNeighbourHandles();
        refreshOrder();
    }
    emit lineChanged();
    return inserted;
}

void OvEffectLine::setPointTimeValue(Position point, int time, double value)
{
    if (!std::isfinite(value))
        return;
    {
        QWriteLocker lock(&m_lock);
        if (isSentinel(*point))
            time = point->time;
        point->applyTimeValue(qBound(-sentinelTime, time, sentinelTime), value);
        refreshOrder();
    }
    emit lineChanged();
}

void OvEffectLine::setValueAt(double time, double value, bool keyMode)
{
    if (!std::isfinite(value) || !std::isfinite(time))
        return;
    {
        QWriteLocker lock(&m_lock);
        if (!keyMode) {
            m_points.front().value = value;
            m_points.back().value = value;
        } else {
            const double relative = time - itemStart();
            const qint32 whole = qint32(qBound<double>(-sentinelTime + 1, relative, sentinelTime - 1));
            if (std::fabs(valueAtLocked(int(time)) - value) <= unchangedValue)
                return;
            // The nearest point, the earlier one on a tie.
            Position nearest = m_points.begin();
            for (auto it = m_points.begin(); it != m_points.end(); ++it) {
                if (std::fabs(it->time - relative) < std::fabs(nearest->time - relative))
                    nearest = it;
            }
            if (std::fabs(nearest->time - relative) <= nearKeyMs && !isSentinel(*nearest)) {
                nearest->applyTimeValue(whole, value);
            } else if (relative > nearest->time && nearest != std::prev(m_points.end())) {
                insertAfter(nearest, OvEffectPoint(whole, value, this));
            } else {
                // A sentinel is never passed: a point near the upper one goes
                // in front of it.
                const Position before = nearest == m_points.begin() ? nearest : std::prev(nearest);
                insertAfter(before, OvEffectPoint(whole, value, this));
            }
            refreshOrder();
        }
    }
    emit lineChanged();
}

void OvEffectLine::setPointType(Position point, int type)
{
    point->setType(type == OvEffectPoint::Smooth ? OvEffectPoint::Smooth : OvEffectPoint::Linear);
    emit lineChanged();
}

void OvEffectLine::updateAllHandles()
{
    for (OvEffectPoint &point : m_points)
        point.updateHandles();
}

void OvEffectLine::sortPoints()
{
    {
        QWriteLocker lock(&m_lock);
        m_points.sort([](const OvEffectPoint &a, const OvEffectPoint &b) { return a.time < b.time; });
        updateAllHandles();
        refreshOrder();
    }
    emit lineChanged();
}

void OvEffectLine::addPoints(const QList<OvEffectPoint> &points)
{
    {
        QWriteLocker lock(&m_lock);
        for (const OvEffectPoint &point : points) {
            if (!std::isfinite(point.value))
                continue;
            // A pasted point stays between the sentinels.
            OvEffectPoint copy = point;
            copy.time = qBound(-sentinelTime + 1, copy.time, sentinelTime - 1);
            copy.type = copy.type == OvEffectPoint::Smooth ? OvEffectPoint::Smooth : OvEffectPoint::Linear;
            const Position added = insertAfter(std::prev(std::prev(m_points.end())), copy);
            m_selection.append(added);
        }
        m_points.sort([](const OvEffectPoint &a, const OvEffectPoint &b) { return a.time < b.time; });
        updateAllHandles();
        refreshOrder();
    }
    emit lineChanged();
}

QVector<OvEffectLine::Position> OvEffectLine::selection() const
{
    QReadLocker lock(&m_lock);
    return m_selection;
}

QVector<OvEffectLine::Position> OvEffectLine::withoutSentinels(const QVector<Position> &selection) const
{
    QVector<Position> kept;
    for (const Position &point : selection) {
        if (!isSentinel(*point) && !kept.contains(point))
            kept.append(point);
    }
    return kept;
}

void OvEffectLine::setSelection(const QVector<Position> &selection)
{
    {
        QWriteLocker lock(&m_lock);
        m_selection = withoutSentinels(selection);
    }
    emit lineChanged();
}

void OvEffectLine::addToSelection(Position point)
{
    {
        QWriteLocker lock(&m_lock);
        m_selection = withoutSentinels(m_selection + QVector<Position>{point});
    }
    emit lineChanged();
}

void OvEffectLine::clearSelection()
{
    {
        QWriteLocker lock(&m_lock);
        m_selection.clear();
    }
    emit lineChanged();
}

void OvEffectLine::reselect(const Filter &filter)
{
    const int start = itemStart();
    QVector<Position> chosen;
    {
        QReadLocker lock(&m_lock);
        for (auto it = m_points.begin(); it != m_points.end(); ++it)
            filter(chosen, it, start);
    }
    setSelection(chosen);
}

void OvEffectLine::removeSelected()
{
    {
        QWriteLocker lock(&m_lock);
        for (const Position &point : withoutSentinels(m_selection))
            m_points.erase(point);
        m_selection.clear();
        updateAllHandles();
        refreshOrder();
    }
    emit lineChanged();
}

bool OvEffectLine::isSelected(const OvEffectPoint &point) const
{
    for (const Position &selected : m_selection) {
        if (&*selected == &point)
            return true;
    }
    return false;
}

QPair<int, int> OvEffectLine::selectionTimeBounds() const
{
    QReadLocker lock(&m_lock);
    int lo = -sentinelTime;
    int hi = sentinelTime;
    for (const Position &point : m_selection) {
        const OvEffectPoint &before = *std::prev(point);
        const OvEffectPoint &after = *std::next(point);
        if (!isSelected(before))
            lo = qMax(lo, before.time - point->time);
        if (!isSelected(after))
            hi = qMin(hi, after.time - point->time);
    }
    return {lo, hi};
}

QPair<double, double> OvEffectLine::selectionValueBounds() const
{
    QReadLocker lock(&m_lock);
    double lo = valueFreeMin;
    double hi = valueFreeMax;
    for (const Position &point : m_selection) {
        if (m_attribute.flags & _Attribute::MinBinds)
            lo = qMax(lo, m_attribute.min - point->value);
        if (m_attribute.flags & _Attribute::MaxBinds)
            hi = qMin(hi, m_attribute.max - point->value);
    }
    return {lo, hi};
}

void OvEffectLine::moveSelectionLocked(int timeShift, double valueShift)
{
    for (const Position &point : m_selection) {
        const qint32 time = qBound(-sentinelTime + 1, point->time + timeShift, sentinelTime - 1);
        point->applyTimeValue(time, point->value + valueShift);
    }
    refreshOrder();
}

void OvEffectLine::moveSelection(int timeShift)
{
    moveSelection(timeShift, 0);
}

void OvEffectLine::moveSelection(int timeShift, double valueShift)
{
    if (!std::isfinite(valueShift))
        return;
    {
        QWriteLocker lock(&m_lock);
        moveSelectionLocked(timeShift, valueShift);
    }
    emit lineChanged();
}

QSet<const OvEffectPoint *> OvEffectLine::selectedPoints() const
{
    QSet<const OvEffectPoint *> selected;
    selected.reserve(m_selection.size());
    for (const Position &point : m_selection)
        selected.insert(&*point);
    return selected;
}

void OvEffectLine::unselectedTimes(QVector<int> &times, int itemStart) const
{
    QReadLocker lock(&m_lock);
    // Once per call, not once per point: a drag asks at every mouse move.
    const QSet<const OvEffectPoint *> selected = selectedPoints();
    for (const OvEffectPoint &point : m_points) {
        if (!isSentinel(point) && !selected.contains(&point))
            times.append(itemStart + point.time);
    }
}

void OvEffectLine::writeSelection(QDataStream &stream, int &earliest) const
{
    const OvEffectItem *owner = m_item.data();
    stream << qint32(owner ? owner->type() : -1) << qint32(m_index);
    QReadLocker lock(&m_lock);
    stream << qint32(m_selection.size());
    for (const Position &point : m_selection) {
        stream << *point;
        earliest = qMin(earliest, int(point->time));
    }
}

QPair<QVector<OvEffectLine::Position>, bool> OvEffectLine::pointsNear(const OvTimeLine *ruler, int x,
                                                                      int nearPixels) const
{
    QPair<QVector<Position>, bool> hits{{}, false};
    if (!ruler)
        return hits;
    const int start = itemStart();
    QReadLocker lock(&m_lock);
    for (auto it = m_points.begin(); it != m_points.end(); ++it) {
        const int at = ruler->posOfTime(start + it->time);
        if (at > x + nearPixels)
            break;
        if (std::abs(at - x) <= nearPixels) {
            hits.first.append(it);
            hits.second = hits.second || !isSelected(*it);
        }
    }
    return hits;
}

QString OvEffectLine::pointsText() const
{
    QByteArray bytes;
    {
        QReadLocker lock(&m_lock);
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_12);
        stream << quint64(m_points.size());
        for (const OvEffectPoint &point : m_points)
            stream << point;
    }
    return QString::fromLatin1(bytes.toBase64());
}

void OvEffectLine::setPointsText(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    {
        QWriteLocker lock(&m_lock);
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_5_12);
        m_points.clear();
        m_selection.clear();
        ++m_loadCount;
        quint64 count = 0;
        stream >> count;
        for (quint64 i = 0; i < count && !stream.atEnd(); ++i) {
            OvEffectPoint point;
            stream >> point;
            if (stream.status() != QDataStream::Ok)
                break;
            // A value the curve cannot draw, or a time past the sentinels,
            // is refused; the rest of the line loads.
            if (!std::isfinite(point.value) || point.time < -sentinelTime || point.time > sentinelTime)
                continue;
            point.line = this;
            m_points.push_back(point);
        }
        repairLoaded();
    }
    emit lineChanged();
}

void OvEffectLine::repairLoaded()
{
    m_points.sort([](const OvEffectPoint &a, const OvEffectPoint &b) { return a.time < b.time; });
    const double first = m_points.empty() ? m_defaultValue : m_points.front().value;
    const double last = m_points.empty() ? m_defaultValue : m_points.back().value;
    if (m_points.empty() || m_points.front().time != -sentinelTime)
        m_points.emplace_front(-sentinelTime, first, this);
    if (m_points.size() < 2 || m_points.back().time != sentinelTime)
        m_points.emplace_back(sentinelTime, last, this);
    for (auto it = m_points.begin(); it != m_points.end(); ++it) {
        it->position = it;
        it->line = this;
        if (it->type != OvEffectPoint::Smooth)
            it->type = OvEffectPoint::Linear;
    }
    // Handles come from the whole line, so they are computed once every
    // point stands in its place.
    updateAllHandles();
    refreshOrder();
}

// Its meta-object is compiled here, out of the batches, with it.
#include "moc_OvEffectLine.cpp"
