#include "stage/OvEditGestureStart.h"

#include "stage/OvRenderRectBase.h"

#include <QHash>

namespace {

struct Placement
{
    PointRect area;
    float angle;
};

QHash<const OvRenderRectBase *, Placement> &noted()
{
    static QHash<const OvRenderRectBase *, Placement> placements;
    return placements;
}

} // namespace

void OvEditGestureStart::note(const QList<OvRenderRectBase *> &rects)
{
    for (OvRenderRectBase *rect : rects)
        if (rect && !noted().contains(rect))
            noted().insert(rect, Placement{rect->dstRect(), rect->angle()});
}

bool OvEditGestureStart::placementOf(const OvRenderRectBase *rect, PointRect *area, float *angle)
{
    const auto found = noted().constFind(rect);
    if (found == noted().cend())
        return false;
    *area = found->area;
    *angle = found->angle;
    return true;
}

void OvEditGestureStart::clear()
{
    noted().clear();
}
