#pragma once
// Mapping between canvas coordinates and the window coordinates of the view
// that shows the canvas (the canvas editor's), for rectangles drawn in the
// view but edited on the canvas.
#include "interfaces/PlayerTypes.h"

class OvPointRectMapper
{
public:
    virtual ~OvPointRectMapper() = default;
    virtual PointRect mapToView(const PointRect &canvasRect) const = 0;
    virtual PointRect mapToCanvas(const PointRect &viewRect) const = 0;
};
