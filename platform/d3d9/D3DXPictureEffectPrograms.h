#pragma once
// The programs of the built-in picture effects, by family, and the
// parameters every one of them reads; D3DXPictureEffects.cpp lists them.
#include "d3d9/D3DXEffectDecl.h"
#include "d3d9/D3DXPixelFunction.h"
#include "d3d9/ID3DXEffect.h"

namespace D3DXPictureEffectPrograms {

// Parameters every picture effect has, read once per pass.
struct PictureBase {
    D3D9Sampler tex;
    float L, W, texW, texH;
    explicit PictureBase(const ID3DXEffect& e)
        : tex(e.sampler("g_Tex")), L(e.floatValue("g_Long")), W(e.floatValue("g_Wide")),
          texW(e.floatValue("g_TexWidth")), texH(e.floatValue("g_TexHeight"))
    {
    }
    D3D9Color s(float u, float v) const { return tex.sample(u, v); }
    float aspect() const { return L != 0 ? W / L : 1.0f; }
};

// Filters and blurs (D3DXPictureEffectsFilters.cpp).
D3DXProgramFactory emboss();
D3DXProgramFactory sharpen();
D3DXProgramFactory denoise();
D3DXProgramFactory simple(D3D9Color (*f)(const D3D9Color&));
D3DXProgramFactory mosaic();
D3DXProgramFactory border();
D3DXProgramFactory blurZoom();
D3DXProgramFactory blurRadial();
D3DXProgramFactory blur();

// Geometric and moving effects (D3DXPictureEffectsGeometry.cpp).
D3DXProgramFactory fisheye();
D3DXProgramFactory swirl();
D3DXProgramFactory magnify();
D3DXProgramFactory kaleidoscope();
D3DXProgramFactory offsetEffect();
D3DXProgramFactory wave();
D3DXProgramFactory screenBlink();
D3DXProgramFactory scaleShake();
D3DXProgramFactory mirror();
D3DXProgramFactory horseRaceLamp();
D3DXProgramFactory roll();
D3DXProgramFactory scrollText();

// Colour and mask effects (D3DXPictureEffectsColour.cpp).
D3DXProgramFactory adjustRgb();
D3DXProgramFactory matte();
D3DXProgramFactory cover();
D3DXProgramFactory feather();
D3DXProgramFactory hsla();
D3DXProgramFactory clip();
D3DXProgramFactory shadow();
D3DXProgramFactory adjustRgb2();
D3DXProgramFactory rgbToYuvEffect();
D3DXProgramFactory adjustRgb3();

} // namespace D3DXPictureEffectPrograms
