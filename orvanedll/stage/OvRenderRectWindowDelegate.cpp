#include "stage/OvRenderRectWindowDelegate.h"

#include "stage/OvPointRectMapper.h"

OvRenderRectWindowDelegate::OvRenderRectWindowDelegate(const st_RenderRectInfo &info) : OvRenderRectBase(info)
{
    const PointRect &window = OvRenderRectBase::dstRect();
    m_canvasRect = info.mapper ? info.mapper->mapToCanvas(window) : window;
}

PointRect &OvRenderRectWindowDelegate::dstRect()
{
    const PointRect &window = OvRenderRectBase::dstRect();
    m_canvasRect = info().mapper ? info().mapper->mapToCanvas(window) : window;
    return m_canvasRect;
}

void OvRenderRectWindowDelegate::update(bool notify)
{
    OvRenderRectBase::dstRect() = info().mapper ? info().mapper->mapToView(m_canvasRect) : m_canvasRect;
    OvRenderRectBase::update(notify);
}
