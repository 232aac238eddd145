#pragma once
// What the sampler tests share: surfaces of the software device owned by a
// test (released with it) and linear runs along one row.
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/IDirect3DSurface9.h"

#include <memory>

struct OwnedSurfaceRelease {
    void operator()(IDirect3DSurface9* s) const { s->Release(); }
};
using OwnedSurface = std::unique_ptr<IDirect3DSurface9, OwnedSurfaceRelease>;

inline OwnedSurface makeOwnedSurface(int width, int height, D3DFORMAT format)
{
    return OwnedSurface(IDirect3DSurface9::create(uint32_t(width), uint32_t(height), format, D3DPOOL_DEFAULT, 0));
}

// A run of count pixels at u0 + du x i along the texture row at v0.
inline D3D9Span linearSpan(float u0, float du, float v0, int count)
{
    D3D9Span span;
    span.count = count;
    span.linear = true;
    span.u0 = u0;
    span.du = du;
    span.v0 = v0;
    return span;
}
