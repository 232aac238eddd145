#pragma once
// A pixel stage of the software device: shades one horizontal run of pixels
// at a time from the interpolated texture coordinates, second coordinates
// and vertex colours. Programs are built per draw and must be read-only
// while shading, since several threads shade different rows at once.
#include "d3d9/D3D9Color.h"

struct D3D9Span {
    int x = 0;  // first pixel of the run
    int y = 0;  // row
    int count = 0;
    const float* u = nullptr;   // first texture coordinate pair
    const float* v = nullptr;
    const float* u2 = nullptr;  // second pair
    const float* v2 = nullptr;
    const D3D9Color* color = nullptr;  // vertex colour, when usesVertexColor()
};

class D3D9PixelProgram {
public:
    virtual ~D3D9PixelProgram() = default;
    virtual void shade(const D3D9Span& span, D3D9Color* out) const = 0;
    // Optional 8-bit fast path (BGRA with alpha, not premultiplied); return
    // false to fall back to shade().
    virtual bool shadeBgra(const D3D9Span&, uint32_t*) const { return false; }
    virtual bool usesVertexColor() const { return false; }
};
