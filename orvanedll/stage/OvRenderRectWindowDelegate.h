#pragma once
// A rectangle drawn in the window coordinates of a view but edited in canvas
// coordinates: the virtual dstRect is the canvas copy, and update maps it
// to the view before the geometry goes to the render item. Without a mapper
// both are the same.
#include "stage/OvRenderRectBase.h"

class OvRenderRectWindowDelegate : public OvRenderRectBase
{
public:
    explicit OvRenderRectWindowDelegate(const st_RenderRectInfo &info);

    // The destination in canvas coordinates, read afresh from the window one.
    PointRect &dstRect() override;
    void update(bool notify) override;

private:
    PointRect m_canvasRect{};
};
