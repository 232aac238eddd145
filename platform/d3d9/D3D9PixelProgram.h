#pragma once
// A pixel stage of the software device: shades one horizontal run of pixels
// at a time from the interpolated texture coordinates, second coordinates
// and vertex colours. Programs are built per draw and must be read-only
// while shading, since several threads shade different rows at once.
#include "d3d9/D3D9Color.h"

#include <vector>

class IDirect3DSurface9;
struct D3D9PlanarPicture;
struct D3D9YuvMatrix;

struct D3D9Span {
    int x = 0;  // first pixel of the run
    int y = 0;  // row
    int count = 0;
    const float* u = nullptr;   // first texture coordinate pair
    const float* v = nullptr;
    const float* u2 = nullptr;  // second pair
    const float* v2 = nullptr;
    const D3D9Color* color = nullptr;  // vertex colour, when usesVertexColor()
    // Without perspective the first pair steps linearly along the run:
    // u[i] = u0 + du x i, v[i] = v0 + dv x i.
    bool linear = false;
    float u0 = 0, du = 0, v0 = 0, dv = 0;
    // The run is shaded straight into a row of a large target and is its
    // final pixels there: a program that hands a picture's pixels on
    // unchanged may write them past the caches (a program that reworks
    // them after its sampler clears this for the sampler).
    bool streams = false;
};

// A planar picture (video a surface holds) whose linear runs a program
// shades exactly as D3D9PlanarVideoSampler::linearRun reads them, with
// linear filtering or not and converted with `matrix` when given.
struct D3D9PassedPicture {
    const D3D9PlanarPicture* picture = nullptr;
    bool linearFilter = false;
    const D3D9YuvMatrix* matrix = nullptr;
};

// The pixels of a run from shadeLinear(): BGRA with straight alpha, or with
// alpha to be read as 255 (opaque pictures drawn straight from their rows).
// alphaFull: opaque pixels whose alpha bytes all hold 255 already, so pixels
// shaded straight into a target need no pass to set it.
struct D3D9LinearRun {
    const uint32_t* pixels = nullptr;
    bool opaque = false;
    bool alphaFull = false;
};

class D3D9PixelProgram {
public:
    virtual ~D3D9PixelProgram() = default;
    virtual void shade(const D3D9Span& span, D3D9Color* out) const = 0;
    // Optional 8-bit fast path (BGRA with alpha, not premultiplied); return
    // false to fall back to shade().
    virtual bool shadeBgra(const D3D9Span&, uint32_t*) const { return false; }
    // Optional path for linear runs, called before the coordinate arrays are
    // filled (span.u .. span.v2 are null): the run's pixels, read straight
    // from a picture's rows or written into scratch (count pixels). No pixels:
    // fall back to shadeBgra() / shade().
    virtual D3D9LinearRun shadeLinear(const D3D9Span&, uint32_t* /*scratch*/) const { return {}; }
    virtual bool usesVertexColor() const { return false; }
    // True when every pixel it shades, on any path, comes out with alpha
    // 255: drawn over a row it hides what lies there, so its runs may be
    // shaded straight into the row instead of into scratch and copied.
    virtual bool shadesOpaque() const { return false; }
    // The picture whose linear runs this program hands on as they are read
    // (no picture for any other program): a draw of it over whole rows may
    // have them read straight in.
    virtual D3D9PassedPicture passedPicture() const { return {}; }
    // The 32-bit surface whose texels this program gives back unchanged but
    // for alpha 255, sampled one texel a pixel on texel centres; null for
    // any other program.
    virtual IDirect3DSurface9* copiedSurface() const { return nullptr; }
    // About how many pixel writes (a 32-bit pixel read and written, as a
    // plain copy makes it) shading one pixel costs: what a composition
    // weighs to size the threads it wakes. Shading in float costs several.
    virtual int pixelWork() const { return 4; }
    // The surfaces the program reads, so that its draws can wait in a
    // composition batch while those surfaces stay unchanged; false when the
    // program cannot tell, and its draws are made at once.
    virtual bool sources(std::vector<IDirect3DSurface9*>*) const { return false; }
    // True when other is a program of the same kind with the same inputs,
    // so that it shades every pixel as this one does: a frame drawn again
    // with new program objects can still be told unchanged. Programs that
    // cannot tell compare by identity.
    virtual bool sameAs(const D3D9PixelProgram&) const { return false; }
};
