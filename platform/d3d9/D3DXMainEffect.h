#pragma once
// The built-in effect "main" (resource 301): item drawing with colour
// adjustment, feather, rounded corners, clipping, chroma key, masks,
// coordinate maps and four-corner mapping, and the techniques that decode
// each kind of uploaded frame.
#include "d3d9/D3DXEffectDecl.h"

class D3DXMainEffect {
public:
    static constexpr int kResourceId = 301;
    static D3DXEffectDecl declaration();
};
