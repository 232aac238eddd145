#pragma once
// The edges and corners of the rectangles a canvas editor lets the operator
// move, and the two questions asked while one of them is dragged: which
// edges of other rectangles lie within the snap distance of its edges
// (edge snapping, with a guide line to draw), and which corners of other
// rectangles lie nearest its corners (corner snapping). It moves nothing.
//
// The snap distance is ten pixels on the screen, in canvas units at the
// view's zoom (the mapper's mapLength); every comparison is strict. The
// edge lists are sorted by value, then rect id, so that a search walks
// only from the edge's own place to its nearest neighbours. New entries
// wait at the lists' ends and are sorted in, all at once, by the next
// question or move: a canvas that takes thousands of rectangles at once
// sorts once instead of shifting the lists for each.
//
// Main thread only, with its editor; no locks.
#include "stage/OvCollisionRect.h"
#include "stage/OvCornerSnap.h"
#include "stage/OvSnapLine.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>

#include <memory>
#include <vector>

class OvPointRectMapper;
class OvRenderRectBase;

class OvRectCollisionDetector : public QObject
{
public:
    // The snap distance in window pixels.
    static constexpr int snapPixels = 10;

    explicit OvRectCollisionDetector(QObject *parent = nullptr);
    ~OvRectCollisionDetector() override;

    void setMapper(const OvPointRectMapper *mapper) { m_mapper = mapper; }

    // Registers the rectangle's id and destination area (edges truncated);
    // an id already registered keeps its first geometry.
    void addRect(OvRenderRectBase *rect, int value, int flags);
    void addRect(int id, const PointRect &area, int value, int flags);
    // New geometry for a registered id (edges rounded, halves to even).
    void updateRect(int id, const PointRect &area);
    void setFlags(int id, int flags);
    // The rectangle is gone at once for every question; its edges and
    // corners leave the sorted lists in one pass later (see compact), so
    // that taking thousands of rectangles away is not a walk of every list
    // per rectangle.
    void removeRect(int id);
    bool contains(int id) const { return m_rects.contains(id); }
    int flags(int id) const { return m_rects.value(id).flags; }
    int count() const { return m_rects.size(); }

    // At most one line per edge of the rectangle, in the order left, right,
    // top, bottom; only relations in the mask.
    QList<OvSnapLine> findSnapLines(int id, int mask) const;
    // The corners of the rectangle within the snap distance of another
    // rectangle's corner, nearest first; with nearestOnly only those at the
    // smallest distance.
    QList<OvCornerSnap> findNearCorners(int id, bool nearestOnly) const;

    int snapDistance() const;

private:
    using Edge = std::shared_ptr<OvCollisionPoint>;
    using Edges = std::vector<Edge>;

    // Takes the edges and corners of removed rectangles out of the lists.
    // Until then the searches pass over them: they skip every id that is no
    // longer registered.
    void compact();
    // Sorts the entries added since the last question into their places.
    void settle() const;
    static void resortEdge(Edges &edges, const Edge &edge, int oldValue);
    void resortCorner(const std::shared_ptr<OvCollisonVertex> &corner, double oldX);
    // The nearest corner of another corner-snapping rectangle closer than
    // the distance; ties go to the lower rect id, then to the corner order.
    OvCornerSnap nearestCorner(const OvCollisonVertex &own, int distance) const;
    void setGeometry(OvCollisionRect &entry, const PointRect &area, bool round);
    static bool sameGeometry(const OvCollisionRect &entry, const PointRect &area);
    // The nearest edge of another edge-snapping rectangle below, else above,
    // within the distance; null when none.
    const OvCollisionPoint *nearestEdge(const Edges &edges, const Edge &edge, int distance) const;
    bool edgesSnap(int rectId) const;
    void addLine(QList<OvSnapLine> &lines, const Edges &edges, const OvCollisionRect &entry, const Edge &edge,
                 int mask, int distance) const;

    const OvPointRectMapper *m_mapper = nullptr;
    // In order but for the entries of the rectangles added since settle().
    mutable Edges m_xEdges;
    mutable Edges m_yEdges;
    std::vector<std::shared_ptr<OvCollisonVertex>> m_corners;
    // The same corners by x, so that a corner search looks only at those
    // within the snap distance across.
    mutable std::vector<std::shared_ptr<OvCollisonVertex>> m_cornersByX;
    // How many rectangles' edges and corners are in their sorted places.
    mutable std::size_t m_settled = 0;
    QMap<int, OvCollisionRect> m_rects;
    // Removed ids whose edges and corners are still in the lists.
    QSet<int> m_removed;
};
