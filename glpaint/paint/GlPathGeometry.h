#pragma once
// Triangles for the vector layer, in target pixels: rectangles with exact
// edges, filled quads on rounded corners, and lines laid pixel by pixel along
// their longer axis (the width spread across the shorter one), so a line
// covers the same pixels whichever renderer draws it.
#include "paint/GlVectorPainter.h"

#include "interfaces/RenderTypes.h"

#include <vector>

class GlPathGeometry {
public:
    using Triangles = std::vector<GlVectorPainter::Vertex>;

    static void addRect(Triangles& out, float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0,
                        float u1 = 0, float v1 = 0);
    static Triangles rects(const FillRect* rects, int count);
    // A quad (top-left, top-right, bottom-left, bottom-right) with its
    // corners rounded to whole pixels.
    static Triangles filledQuad(const PointRect& quad);
    // A line through the points (rounded to whole pixels), width pixels
    // wide; dotted lines leave every second pixel out. A point shared by two
    // segments is drawn once.
    static Triangles polyline(const std::vector<DPOINT>& points, int width, bool dotted);
};
