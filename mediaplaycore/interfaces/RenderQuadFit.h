#pragma once
// Geometry every renderer of the contract applies to an item's quads in the
// same way: aspect fitting of the destination (and source), and the matrix
// of the four-corner mapping.
#include "interfaces/RenderTypes.h"

#include <vector>

class RenderQuadFit {
public:
    // Aspect mode 1 (fit with bars): the bars to fill (each a quadrilateral,
    // overlapping the picture by one pixel) before the picture is drawn
    // into the narrowed destination. textureAspect = width x pixel aspect /
    // height; a ratio of 0 uses it. Zero sizes or ratios change nothing.
    static std::vector<PointRect> fitWithBars(PointRect* dest, float ratio, double textureAspect);
    // Aspect mode 2 (one to one); the source may be replaced by the whole texture.
    static void fitOneToOne(PointRect* source, PointRect* dest, int32_t textureWidth, int32_t textureHeight);

    // Inverse of the matrix whose rows are (1, x, y, x y) of destination
    // corners 0, 1, 3, 2, row by row; false when it cannot be inverted.
    static bool fourCornerMatrix(const PointRect& dest, float out[16]);

    // The outline of a quad as the path top-left, top-right, bottom-right,
    // bottom-left, top-left. An axis-aligned rectangle's right and bottom
    // edges run on its last column and row (inside its area).
    static std::vector<DPOINT> outlinePath(const PointRect& quad);
    // The same five points written into path, with nothing allocated.
    static void outlinePath(const PointRect& quad, DPOINT* path);

    static double edgeLength(const DPOINT& a, const DPOINT& b);
    // True when the bottom-right point has a zero coordinate: the whole texture.
    static bool isWholeTexture(const PointRect* source);
};
