#pragma once
// Geometry of item drawing: aspect fitting of the destination (and source),
// the choice of the "main" technique from the drawing properties, and the
// four-corner mapping matrix.
#include "interfaces/RenderTypes.h"

#include <string>
#include <vector>

class D3DItemGeometry {
public:
    // Mode 1: the bars to fill (each a quadrilateral) before the picture is
    // drawn into the narrowed destination.
    struct Fit {
        std::vector<PointRect> bars;
    };
    // Aspect mode 1 (fit with bars); textureAspect = width x pixel aspect / height.
    static Fit fitWithBars(PointRect* dest, float ratio, double textureAspect);
    // Aspect mode 2 (one to one); the source may be replaced by the whole texture.
    static void fitOneToOne(PointRect* source, PointRect* dest, int32_t textureWidth, int32_t textureHeight);

    // The technique of "main" for the properties; twoD picks the 2D names.
    static std::string chooseTechnique(const DrawProperties& properties, bool twoD);

    // Inverse of the matrix whose rows are (1, x, y, x y) of destination
    // corners 0, 1, 3, 2; false when it cannot be inverted.
    static bool fourCornerMatrix(const PointRect& dest, float out[16]);

    static double edgeLength(const DPOINT& a, const DPOINT& b);
};
