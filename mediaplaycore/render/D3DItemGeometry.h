#pragma once
// The choice of the "main" technique of the Direct3D renderer from the
// drawing properties (the quad geometry is RenderQuadFit's).
#include "interfaces/RenderTypes.h"

#include <string>

class D3DItemGeometry {
public:
    // The technique of "main" for the properties; twoD picks the 2D names.
    static std::string chooseTechnique(const DrawProperties& properties, bool twoD);
};
