#include "media/OvRenderRectOwner.h"

OvRenderRectOwner::~OvRenderRectOwner() = default;

void OvRenderRectOwner::addRenderRect(OvRenderRectBase *rect)
{
    if (rect)
        m_rects.append(rect);
}
