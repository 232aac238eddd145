#pragma once
// Triangle rasteriser of the software device. Pixel centres lie on integer
// coordinates; a pixel is drawn when its centre is inside the triangle, with
// the top-left rule on the edges, so two triangles sharing an edge never draw
// a pixel twice. Vertex positions are snapped to 1/16 pixel. Attributes are
// interpolated perspective-correctly through 1/w. Rows are split into bands
// that the thread pool shades in parallel.
#include "d3d9/D3D9Color.h"
#include "d3d9/D3D9Types.h"

#include <cstdint>
#include <vector>

class IDirect3DSurface9;
class D3D9PixelProgram;

struct D3D9RasterVertex {
    float x, y, z, rhw;  // screen position and 1/w
    float u0, v0, u1, v1;
    D3D9Color color;
};

struct D3D9BlendState {
    bool enabled = false;
    uint32_t source = 5;       // D3DBLEND_SRCALPHA
    uint32_t destination = 6;  // D3DBLEND_INVSRCALPHA
};

class D3D9Rasterizer {
public:
    // Draws triangles (three indices each) into the target inside clip.
    static void drawTriangles(IDirect3DSurface9* target, const D3D9Rect& clip,
                              const std::vector<D3D9RasterVertex>& vertices,
                              const std::vector<uint32_t>& indices, const D3D9PixelProgram& program,
                              const D3D9BlendState& blend);

    // Fills a rectangle of a 32-bit or float target with one colour (no blending).
    static void fillRect(IDirect3DSurface9* target, const D3D9Rect& rect, uint32_t argb);

    // Blends n shaded pixels into row y of the target at x.
    static void writeColors(IDirect3DSurface9* target, int x, int y, int n, const D3D9Color* src,
                            const D3D9BlendState& blend);
    static void writeBgra(IDirect3DSurface9* target, int x, int y, int n, const uint32_t* src,
                          const D3D9BlendState& blend);
};
