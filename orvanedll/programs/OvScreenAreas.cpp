#include "programs/OvScreenAreas.h"

bool OvScreenAreas::screenArea(const QString &, PointRect *) const
{
    return false;
}

QList<PointRect> OvScreenAreas::outputAreas() const
{
    return {};
}

QList<PointRect> OvScreenAreas::openOutputAreasUnder(const PointRect &) const
{
    return {};
}

int OvScreenAreas::screenOrder(const OvRenderRectOwner *) const
{
    return -1;
}

void OvScreenAreas::carryScreenShaping(OvRenderRectBase *, OvRenderRectBase *) const
{
}
