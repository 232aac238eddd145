#pragma once
// Mapping between canvas coordinates and the window coordinates of the view
// that shows the canvas (the canvas editor's), for rectangles drawn in the
// view but edited on the canvas, and for lengths on the screen that stay
// the same whatever the zoom (the snap distance).
#include "interfaces/PlayerTypes.h"

class OvPointRectMapper
{
public:
    virtual ~OvPointRectMapper() = default;
    virtual PointRect mapToView(const PointRect &canvasRect) const = 0;
    virtual PointRect mapToCanvas(const PointRect &viewRect) const = 0;
    // A length in window pixels as canvas units, truncated; a view that
    // does not scale keeps it.
    virtual int mapLength(int windowPixels) const { return windowPixels; }
};
