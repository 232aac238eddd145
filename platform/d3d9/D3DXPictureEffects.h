#pragma once
// The built-in picture effects (resources 302 to 341): filters, geometric
// effects, colour tools, generated pictures and wipe transitions, each with
// one technique "main".
#include "d3d9/D3DXEffectDecl.h"

class D3DXPictureEffects {
public:
    static constexpr int kFirstResource = 302;
    static constexpr int kLastResource = 341;
    // False for an id outside 302 .. 341.
    static bool declaration(int resourceId, D3DXEffectDecl* decl);
    // The name the effect is known by ("Emboss" ...), null outside the range.
    static const char* name(int resourceId);
};
