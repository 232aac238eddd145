// The calls a render rectangle only hands on to its render item. Without a
// render item they do nothing; those that answer answer true, except
// setPlayProperty.
#include "stage/OvRenderRectBase.h"

#include "interfaces/IOrvaneRenderItem.h"

#include <string>

void OvRenderRectBase::setMaskEnabled(bool on)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetMaskEnabled(on);
}

void OvRenderRectBase::setMaskImageData(MEMORY_IMAGE_INFO &image)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetMaskImageData(&image);
}

void OvRenderRectBase::setFrameRenderExclusive(bool on)
{
    // The render item asks the other way round: whether frames are drawn.
    if (IOrvaneRenderItem *item = renderItem())
        item->SetFrameOverlays(!on);
}

void OvRenderRectBase::setMaskReversed(bool on)
{
    // The render item's sense of the mask is the opposite one.
    if (IOrvaneRenderItem *item = renderItem())
        item->SetMaskReversed(!on);
}

void OvRenderRectBase::setMergeMapImage(MEMORY_IMAGE_INFO &image)
{
    // The merge map travels in the mask picture's slot.
    setMaskImageData(image);
}

void OvRenderRectBase::setYCStretch(bool on)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetYCStretch(on);
}

bool OvRenderRectBase::setPlayProperty(PLAY_PROPERTY &property)
{
    m_info.playProperty = property;
    IOrvaneRenderItem *item = renderItem();
    return item && SUCCEEDED(item->SetPlayProperty(&property));
}

bool OvRenderRectBase::getPlayProperty(PLAY_PROPERTY &property)
{
    property = m_info.playProperty;
    return true;
}

bool OvRenderRectBase::setVideoProperty(const VIDEO_PROPERTY &property, bool enable)
{
    IOrvaneRenderItem *item = renderItem();
    if (!item || !enable)
        return true;
    return SUCCEEDED(item->SetVideoProperty(&property));
}

bool OvRenderRectBase::setAlphaChannelEnabled(bool on)
{
    IOrvaneRenderItem *item = renderItem();
    return !item || SUCCEEDED(item->SetAlphaChannelEnabled(on));
}

bool OvRenderRectBase::setRatioInfo(float ratio, int barColor)
{
    IOrvaneRenderItem *item = renderItem();
    return !item || SUCCEEDED(item->SetRatioInfo(ratio, uint32_t(barColor)));
}

bool OvRenderRectBase::setRatioEnabled(bool on, bool noBars)
{
    IOrvaneRenderItem *item = renderItem();
    return !item || SUCCEEDED(item->SetRatioEnabled(on, noBars));
}

void OvRenderRectBase::setHdrToSdr(bool on)
{
    m_info.hdrToSdr = on;
    if (IOrvaneRenderItem *item = renderItem())
        item->SetHdrToSdr(on);
}

void OvRenderRectBase::setDeforMapImage(MEMORY_IMAGE_INFO &image)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetDeforMapImage(&image);
}

void OvRenderRectBase::setDeforMapDstRect(PointRect rect)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetDeforMapDstRect(&rect);
}

void OvRenderRectBase::setDeforMergeEnable(bool on)
{
    // Warp views (group 6) set only the deformation, merge views (group 7)
    // only the mask; every other rectangle both.
    IOrvaneRenderItem *item = renderItem();
    if (!item)
        return;
    if (m_info.group != 7)
        item->SetDeforMergeEnable(on);
    if (m_info.group != 6)
        item->SetMaskEnabled(on);
}

void OvRenderRectBase::setForeColor(bool on, unsigned colour)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetForeColor(on, colour);
}

void OvRenderRectBase::setDarkCompensate(bool on, unsigned colour)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetDarkCompensate(on, colour);
}

void OvRenderRectBase::setSpecialShapedEnable(bool on)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetSpecialShapedEnable(on);
}

void OvRenderRectBase::setSpecialShapedMapImage(MEMORY_IMAGE_INFO &image)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetSpecialShapedMapImage(&image);
}

void OvRenderRectBase::setScalableEnable(bool on)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetScalableEnable(on);
}

void OvRenderRectBase::setScalablePath(const QString &path)
{
    if (IOrvaneRenderItem *item = renderItem())
        item->SetScalablePath(path.toStdWString().c_str());
}
