#pragma once
// Triangle rasteriser of the software device. Pixel centres lie on integer
// coordinates; a pixel is drawn when its centre is inside the triangle, with
// the top-left rule on the edges, so two triangles sharing an edge never draw
// a pixel twice. Vertex positions are snapped to 1/16 pixel. Attributes are
// interpolated perspective-correctly through 1/w. Rows are split into bands
// that the thread pool shades in parallel.
#include "d3d9/D3D9Color.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9Types.h"

#include <cstdint>
#include <memory>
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

    // Source written as it is (no blending, or ONE / ZERO).
    bool replaces() const { return !enabled || (source == 2 && destination == 1); }
    // SRCALPHA / INVSRCALPHA.
    bool blendsOver() const { return enabled && source == 5 && destination == 6; }
};

// One triangle set up for scanning: edge functions over 1/16-pixel
// positions (inside >= 0) and the attribute planes.
struct D3D9RasterTriangle {
    static constexpr int kChannels = 8;  // u0 v0 u1 v1 r g b a
    int64_t a[3], b[3], c[3];
    bool inclusive[3];
    int top = 0, bottom = -1;  // pixel rows (inclusive)
    bool perspective = false;
    // Planes value = p0 + px x + py y of channel x rhw (or channel) and of rhw.
    double plane[kChannels + 1][3];
};

// A draw ready to shade row by row: its triangles cut to the clip rectangle,
// the rows they cover, the program and the blend.
struct D3D9RasterDraw {
    std::vector<D3D9RasterTriangle> triangles;
    D3D9Rect clip;
    int top = 0, bottom = -1;
    // The columns its triangles reach inside the clip (inclusive): with the
    // rows, the area whose pixels a composition weighs before drawing them.
    int left = 0, right = -1;
    bool quad = false;  // two triangles with the same planes: one run per row
    std::shared_ptr<const D3D9PixelProgram> program;
    D3D9BlendState blend;
};

// The pixels x0 .. x1 of one row that a triangle of a prepared draw covers.
struct D3D9RowRun {
    int x0 = 0, x1 = -1;
    const D3D9RasterTriangle* triangle = nullptr;
};

class D3D9Rasterizer {
public:
    // Draws triangles (three indices each) into the target inside clip.
    static void drawTriangles(IDirect3DSurface9* target, const D3D9Rect& clip,
                              const std::vector<D3D9RasterVertex>& vertices,
                              const std::vector<uint32_t>& indices, const D3D9PixelProgram& program,
                              const D3D9BlendState& blend);

    // Sets a small draw up to be shaded row by row later; false when
    // nothing of it is inside the clip.
    static bool prepare(const IDirect3DSurface9* target, const D3D9Rect& clip,
                        const std::vector<D3D9RasterVertex>& vertices, const std::vector<uint32_t>& indices,
                        D3D9RasterDraw* draw);
    // The runs of a prepared draw on row y: at most one per triangle of its
    // first kMaxRunsPerRow, one for the two halves of a quad where they meet.
    static constexpr int kMaxRunsPerRow = 16;
    static int rowRuns(const D3D9RasterDraw& draw, int y, D3D9RowRun* runs);
    // The span of pixels x0 .. x1 of row y of the triangle, its first
    // coordinate pair stepping linearly when it has no perspective; the
    // coordinate arrays are left for the caller to fill.
    static D3D9Span runSpan(const D3D9RasterTriangle& t, int y, int x0, int x1);
    // Shades a run of a 32-bit row: its BGRA pixels (from a picture or in
    // scratch, a row's width) when the draw replaces or blends over, else
    // the run is written into the row and no pixels come back. streams:
    // scratch is the run's place in a row of a large target, where its
    // pixels are final (see D3D9Span::streams).
    static D3D9LinearRun shadeRun(uint32_t* row, const D3D9RasterDraw& draw, const D3D9RowRun& run, int y,
                                  uint32_t* scratch, bool streams = false);

    // Fills a rectangle of a 32-bit or float target with one colour (no blending).
    static void fillRect(IDirect3DSurface9* target, const D3D9Rect& rect, uint32_t argb);

    // Blends n shaded pixels into row y of the target at x.
    static void writeColors(IDirect3DSurface9* target, int x, int y, int n, const D3D9Color* src,
                            const D3D9BlendState& blend);
    static void writeBgra(IDirect3DSurface9* target, int x, int y, int n, const uint32_t* src,
                          const D3D9BlendState& blend);
    // Blends n BGRA pixels into a 32-bit row (opaque: their alpha reads as 255).
    static void blendRow(uint32_t* row, const uint32_t* src, int n, bool opaque, const D3D9BlendState& blend);
};
