#include "commands/W2Manager.h"

#include "w2/W2SplitRules.h"

QList<W2Manager::PortArea> W2Manager::portLayouts(const QSize &realSize) const
{
    QList<PortArea> areas;
    for (const W2SplitRules::Region &region : W2SplitRules::splitRects(realSize))
        areas.append({region.rect, region.name});
    return areas;
}
