#include "media/OvRenderRectBase.h"

#include "interfaces/IOrvaneRenderItem.h"

void OvRenderRectBase::setDeforMergeEnable(bool on)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetDeforMergeEnable(on ? 1 : 0);
}

void OvRenderRectBase::setSpecialShapedEnable(bool on)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetSpecialShapedEnable(on ? 1 : 0);
}

void OvRenderRectBase::setDarkCompensate(bool on, QRgb colour)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetDarkCompensate(on ? 1 : 0, colour);
}

void OvRenderRectBase::setDeforMapDstRect(const PointRect &rect)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetDeforMapDstRect(&rect);
}
