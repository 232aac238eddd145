#include "stage/OvRectCollisionDetector.h"

#include "stage/OvPointRectMapper.h"
#include "stage/OvRenderRectBase.h"

#include "shell/OvShellHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The edges and corners of one rectangle, in the order of their sides.
struct RectParts
{
    explicit RectParts(int id)
        : edges{{id, 0, OvCollisionPoint::Left},
                {id, 0, OvCollisionPoint::Right},
                {id, 0, OvCollisionPoint::Top},
                {id, 0, OvCollisionPoint::Bottom}}
        , corners{{id, {0, 0}, OvCollisonVertex::TopLeft},
                  {id, {0, 0}, OvCollisonVertex::TopRight},
                  {id, {0, 0}, OvCollisonVertex::BottomRight},
                  {id, {0, 0}, OvCollisonVertex::BottomLeft}}
    {
    }
    OvCollisionPoint edges[4];
    OvCollisonVertex corners[4];
};

bool edgeBefore(const std::shared_ptr<OvCollisionPoint> &a, const std::shared_ptr<OvCollisionPoint> &b)
{
    return a->value != b->value ? a->value < b->value : a->rectId < b->rectId;
}

// The relation of a dragged edge to the other rectangle's edge, and which
// edge of the other rectangle that is.
struct Relation
{
    int relation = 0;
    int otherEdge = 0;
};

Relation relationOf(int draggedSide, int otherSide)
{
    using P = OvCollisionPoint;
    using L = OvSnapLine;
    switch (draggedSide) {
    case P::Left: return otherSide == P::Left ? Relation{L::LeftToLeft, L::LeftEdge} : Relation{L::LeftToRight, L::RightEdge};
    case P::Right: return otherSide == P::Right ? Relation{L::RightToRight, L::RightEdge} : Relation{L::RightToLeft, L::LeftEdge};
    case P::Top: return otherSide == P::Top ? Relation{L::TopToTop, L::TopEdge} : Relation{L::TopToBottom, L::BottomEdge};
    default: return otherSide == P::Bottom ? Relation{L::BottomToBottom, L::BottomEdge} : Relation{L::BottomToTop, L::TopEdge};
    }
}

bool cornerBefore(const std::shared_ptr<OvCollisonVertex> &a, const std::shared_ptr<OvCollisonVertex> &b)
{
    return a->point.x < b->point.x;
}

// The place of a corner in the order top-left, top-right, bottom-right,
// bottom-left.
int cornerRank(int corner)
{
    switch (corner) {
    case OvCollisonVertex::TopLeft: return 0;
    case OvCollisonVertex::TopRight: return 1;
    case OvCollisonVertex::BottomRight: return 2;
    default: return 3;
    }
}

// Moves the one entry out of order to its place among the sorted others by
// swapping it with its neighbours: a dragged rectangle's edges move a few
// places per step, so this touches only those few.
template <class List, class Before>
void slideIntoPlace(List &list, typename List::iterator at, Before before)
{
    while (at + 1 != list.end() && before(*(at + 1), *at)) {
        std::iter_swap(at, at + 1);
        ++at;
    }
    while (at != list.begin() && before(*at, *(at - 1))) {
        std::iter_swap(at, at - 1);
        --at;
    }
}

// Sorts the entries from `sorted` on and merges them with the sorted ones
// before them; both steps keep equal entries in the order they came, so the
// list ends as inserting each at its upper bound would leave it.
template <class List, class Before>
void mergeTail(List &list, std::size_t sorted, Before before)
{
    const auto middle = list.begin() + std::ptrdiff_t(std::min(sorted, list.size()));
    std::stable_sort(middle, list.end(), before);
    std::inplace_merge(list.begin(), middle, list.end(), before);
}

int edgeValue(double coordinate, bool round)
{
    return round ? int(std::nearbyint(coordinate)) : int(coordinate);
}

QPointF toPoint(const DPOINT &point)
{
    return QPointF(point.x, point.y);
}

} // namespace

OvRectCollisionDetector::OvRectCollisionDetector(QObject *parent) : QObject(parent) {}

OvRectCollisionDetector::~OvRectCollisionDetector() = default;

int OvRectCollisionDetector::snapDistance() const
{
    return m_mapper ? m_mapper->mapLength(snapPixels) : snapPixels;
}

void OvRectCollisionDetector::setGeometry(OvCollisionRect &entry, const PointRect &area, bool round)
{
    entry.left->value = edgeValue(area.pt[0].x, round);
    entry.right->value = edgeValue(area.pt[1].x, round);
    entry.top->value = edgeValue(area.pt[0].y, round);
    entry.bottom->value = edgeValue(area.pt[2].y, round);
    entry.topLeft->point = area.pt[0];
    entry.topRight->point = area.pt[1];
    entry.bottomRight->point = area.pt[3];
    entry.bottomLeft->point = area.pt[2];
}

bool OvRectCollisionDetector::sameGeometry(const OvCollisionRect &entry, const PointRect &area)
{
    const auto samePoint = [](const DPOINT &a, const DPOINT &b) { return a.x == b.x && a.y == b.y; };
    return entry.left->value == edgeValue(area.pt[0].x, true) && entry.right->value == edgeValue(area.pt[1].x, true)
           && entry.top->value == edgeValue(area.pt[0].y, true) && entry.bottom->value == edgeValue(area.pt[2].y, true)
           && samePoint(entry.topLeft->point, area.pt[0]) && samePoint(entry.topRight->point, area.pt[1])
           && samePoint(entry.bottomRight->point, area.pt[3]) && samePoint(entry.bottomLeft->point, area.pt[2]);
}

void OvRectCollisionDetector::addRect(OvRenderRectBase *rect, int value, int flags)
{
    if (rect)
        addRect(rect->id(), rect->dstRect(), value, flags);
}

void OvRectCollisionDetector::addRect(int id, const PointRect &area, int value, int flags)
{
    if (m_rects.contains(id))
        return;
    // An id used again must not meet the edges it had before.
    if (m_removed.contains(id))
        compact();
    OvCollisionRect entry;
    entry.rectId = id;
    entry.value = value;
    entry.flags = flags;
    // One block holds the rectangle's four edges and four corners, each
    // handed out as a pointer sharing the block: a canvas taking its
    // rectangles makes one allocation for each instead of eight.
    const auto parts = std::make_shared<RectParts>(id);
    entry.left = {parts, &parts->edges[0]};
    entry.right = {parts, &parts->edges[1]};
    entry.top = {parts, &parts->edges[2]};
    entry.bottom = {parts, &parts->edges[3]};
    entry.topLeft = {parts, &parts->corners[0]};
    entry.topRight = {parts, &parts->corners[1]};
    entry.bottomRight = {parts, &parts->corners[2]};
    entry.bottomLeft = {parts, &parts->corners[3]};
    setGeometry(entry, area, false);
    m_xEdges.insert(m_xEdges.end(), {entry.left, entry.right});
    m_yEdges.insert(m_yEdges.end(), {entry.top, entry.bottom});
    m_corners.insert(m_corners.end(), {entry.topLeft, entry.topRight, entry.bottomRight, entry.bottomLeft});
    m_cornersByX.insert(m_cornersByX.end(), {entry.topLeft, entry.topRight, entry.bottomRight, entry.bottomLeft});
    m_rects.insert(id, entry);
}

void OvRectCollisionDetector::settle() const
{
    const std::size_t rects = m_cornersByX.size() / 4;
    if (m_settled == rects)
        return;
    mergeTail(m_xEdges, 2 * m_settled, edgeBefore);
    mergeTail(m_yEdges, 2 * m_settled, edgeBefore);
    mergeTail(m_cornersByX, 4 * m_settled, cornerBefore);
    m_settled = rects;
}

void OvRectCollisionDetector::updateRect(int id, const PointRect &area)
{
    auto found = m_rects.find(id);
    if (found == m_rects.end() || sameGeometry(*found, area))
        return;
    settle();
    // Only this rectangle's edges and corners change: each is found by its
    // old key and goes back to its sorted place.
    const OvCollisionRect &entry = *found;
    const int oldEdges[4] = {entry.left->value, entry.right->value, entry.top->value, entry.bottom->value};
    const double oldX[4] = {entry.topLeft->point.x, entry.topRight->point.x, entry.bottomRight->point.x,
                            entry.bottomLeft->point.x};
    setGeometry(*found, area, true);
    resortEdge(m_xEdges, entry.left, oldEdges[0]);
    resortEdge(m_xEdges, entry.right, oldEdges[1]);
    resortEdge(m_yEdges, entry.top, oldEdges[2]);
    resortEdge(m_yEdges, entry.bottom, oldEdges[3]);
    resortCorner(entry.topLeft, oldX[0]);
    resortCorner(entry.topRight, oldX[1]);
    resortCorner(entry.bottomRight, oldX[2]);
    resortCorner(entry.bottomLeft, oldX[3]);
}

void OvRectCollisionDetector::resortEdge(Edges &edges, const Edge &edge, int oldValue)
{
    auto at = std::lower_bound(edges.begin(), edges.end(), std::make_pair(oldValue, edge->rectId),
                               [](const Edge &entry, const std::pair<int, int> &key) {
                                   return entry->value != key.first ? entry->value < key.first
                                                                    : entry->rectId < key.second;
                               });
    while (at != edges.end() && *at != edge)
        ++at;
    if (at != edges.end())
        slideIntoPlace(edges, at, edgeBefore);
}

void OvRectCollisionDetector::resortCorner(const std::shared_ptr<OvCollisonVertex> &corner, double oldX)
{
    auto at = std::lower_bound(m_cornersByX.begin(), m_cornersByX.end(), oldX,
                               [](const std::shared_ptr<OvCollisonVertex> &entry, double x) { return entry->point.x < x; });
    while (at != m_cornersByX.end() && *at != corner)
        ++at;
    if (at != m_cornersByX.end())
        slideIntoPlace(m_cornersByX, at, cornerBefore);
}

void OvRectCollisionDetector::setFlags(int id, int flags)
{
    auto found = m_rects.find(id);
    if (found != m_rects.end())
        found->flags = flags;
}

void OvRectCollisionDetector::removeRect(int id)
{
    if (!m_rects.remove(id))
        return;
    m_removed.insert(id);
    // The lists never hold more removed entries than registered ones, so a
    // search passes over at most as many again.
    if (m_removed.size() > m_rects.size())
        compact();
}

void OvRectCollisionDetector::compact()
{
    if (m_removed.isEmpty())
        return;
    settle();
    const auto drop = [this](auto &list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [this](const auto &entry) { return m_removed.contains(entry->rectId); }),
                   list.end());
    };
    drop(m_xEdges);
    drop(m_yEdges);
    drop(m_corners);
    drop(m_cornersByX);
    m_settled = m_cornersByX.size() / 4;
    m_removed.clear();
}

bool OvRectCollisionDetector::edgesSnap(int rectId) const
{
    const auto found = m_rects.constFind(rectId);
    return found != m_rects.constEnd() && (found->flags & OvCollisionRect::EdgeSnapping);
}

const OvCollisionPoint *OvRectCollisionDetector::nearestEdge(const Edges &edges, const Edge &edge, int distance) const
{
    // The edge's own place: among entries of its value and id, by identity.
    auto place = std::lower_bound(edges.begin(), edges.end(), edge, edgeBefore);
    while (place != edges.end() && *place != edge)
        ++place;
    if (place == edges.end())
        return nullptr;
    const auto candidate = [&](const Edge &other) {
        return other->rectId != edge->rectId && edgesSnap(other->rectId);
    };
    for (auto below = place; below != edges.begin();) {
        --below;
        if (!candidate(*below))
            continue;
        if (std::abs(edge->value - (*below)->value) < distance)
            return below->get();
        break;
    }
    for (auto above = place + 1; above != edges.end(); ++above) {
        if (!candidate(*above))
            continue;
        return std::abs(edge->value - (*above)->value) < distance ? above->get() : nullptr;
    }
    return nullptr;
}

void OvRectCollisionDetector::addLine(QList<OvSnapLine> &lines, const Edges &edges, const OvCollisionRect &entry,
                                      const Edge &edge, int mask, int distance) const
{
    const OvCollisionPoint *hit = nearestEdge(edges, edge, distance);
    if (!hit)
        return;
    const Relation relation = relationOf(edge->side, hit->side);
    if (!(mask & relation.relation))
        return;
    const OvCollisionRect &other = *m_rects.constFind(hit->rectId);
    OvSnapLine line;
    line.relation = relation.relation;
    line.otherRectId = hit->rectId;
    line.otherEdge = relation.otherEdge;
    const double at = hit->value;
    if (edge->side == OvCollisionPoint::Left || edge->side == OvCollisionPoint::Right) {
        const double upper = std::min(entry.top->value, other.top->value);
        const double lower = std::max(entry.bottom->value, other.bottom->value);
        line.guide = PointRect{{{at, upper}, {at, upper}, {at, lower}, {at, lower}}};
    } else {
        const double leftEnd = std::min(entry.left->value, other.left->value);
        const double rightEnd = std::max(entry.right->value, other.right->value);
        line.guide = PointRect{{{leftEnd, at}, {rightEnd, at}, {leftEnd, at}, {rightEnd, at}}};
    }
    lines.append(line);
}

QList<OvSnapLine> OvRectCollisionDetector::findSnapLines(int id, int mask) const
{
    QList<OvSnapLine> lines;
    const auto found = m_rects.constFind(id);
    if (found == m_rects.constEnd() || !(found->flags & OvCollisionRect::EdgeSnapping))
        return lines;
    settle();
    const int distance = snapDistance();
    if (mask & 0x0F) {
        addLine(lines, m_xEdges, *found, found->left, mask, distance);
        addLine(lines, m_xEdges, *found, found->right, mask, distance);
    }
    if (mask & 0xF0) {
        addLine(lines, m_yEdges, *found, found->top, mask, distance);
        addLine(lines, m_yEdges, *found, found->bottom, mask, distance);
    }
    return lines;
}

OvCornerSnap OvRectCollisionDetector::nearestCorner(const OvCollisonVertex &own, int distance) const
{
    // Only corners closer than the distance can be reported, and the one
    // nearest of all is among them whenever any is: so the search looks only
    // at corners within the distance across, in x order, and breaks ties as
    // a walk in id order would.
    OvCornerSnap best{own.corner, {0, 0}, 2000};
    int bestId = 0;
    int bestRank = 0;
    const QPointF from = toPoint(own.point);
    auto start = std::lower_bound(m_cornersByX.begin(), m_cornersByX.end(), own.point.x - distance,
                                  [](const std::shared_ptr<OvCollisonVertex> &corner, double x) {
                                      return corner->point.x < x;
                                  });
    for (auto it = start; it != m_cornersByX.end() && (*it)->point.x < own.point.x + distance; ++it) {
        const OvCollisonVertex &corner = **it;
        if (corner.rectId == own.rectId)
            continue;
        const int dx = int(std::fabs(from.x() - corner.point.x));
        const int dy = int(std::fabs(from.y() - corner.point.y));
        if (dx >= distance || dy >= distance)
            continue;
        const auto other = m_rects.constFind(corner.rectId);
        if (other == m_rects.constEnd() || !(other->flags & OvCollisionRect::CornerSnapping))
            continue;
        const int found = int(pointDistance(from, toPoint(corner.point)));
        const int rank = cornerRank(corner.corner);
        const bool nearer = found < best.distance
                            || (found == best.distance && (corner.rectId < bestId
                                                           || (corner.rectId == bestId && rank < bestRank)));
        if (!nearer)
            continue;
        best.distance = found;
        best.target = corner.point;
        bestId = corner.rectId;
        bestRank = rank;
    }
    return best;
}

QList<OvCornerSnap> OvRectCollisionDetector::findNearCorners(int id, bool nearestOnly) const
{
    QList<OvCornerSnap> snaps;
    const auto found = m_rects.constFind(id);
    if (found == m_rects.constEnd() || !(found->flags & OvCollisionRect::CornerSnapping))
        return snaps;
    settle();
    const int distance = snapDistance();
    OvCornerSnap best[4];
    int smallest = 2000;
    int i = 0;
    for (const OvCollisonVertex *own :
         {found->topLeft.get(), found->topRight.get(), found->bottomRight.get(), found->bottomLeft.get()}) {
        best[i] = nearestCorner(*own, distance);
        smallest = std::min(smallest, best[i].distance);
        ++i;
    }
    for (const OvCornerSnap &snap : best) {
        if (snap.distance >= distance || (nearestOnly && snap.distance > smallest))
            continue;
        snaps.append(snap);
    }
    std::stable_sort(snaps.begin(), snaps.end(),
                     [](const OvCornerSnap &a, const OvCornerSnap &b) { return a.distance < b.distance; });
    return snaps;
}
