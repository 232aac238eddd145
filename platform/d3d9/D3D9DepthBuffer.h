#pragma once
// The device's depth buffer and the draw path used while depth testing is on:
// a plain per-pixel scan that keeps a pixel when its depth is less than or
// equal to the stored one (and then stores it). Depth draws are rare (3D
// output effects), so this path favours clarity over speed.
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9Rasterizer.h"

#include <vector>

class IDirect3DSurface9;

class D3D9DepthBuffer {
public:
    // Sizes the buffer to the target; a new size starts at the far plane (1).
    void fitTo(int width, int height);
    // Sets every depth inside the rectangle (cut to the buffer) to z.
    void clear(const D3D9Rect& rect, float z);
    float at(int x, int y) const { return m_depth[size_t(y) * m_width + x]; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Draws triangles (three indices each) into the target inside clip, tested against this buffer.
    void drawTriangles(IDirect3DSurface9* target, const D3D9Rect& clip,
                       const std::vector<D3D9RasterVertex>& vertices, const std::vector<uint32_t>& indices,
                       const D3D9PixelProgram& program, const D3D9BlendState& blend);

private:
    void drawTriangle(IDirect3DSurface9* target, const D3D9Rect& clip, const D3D9RasterVertex* v[3],
                      const D3D9PixelProgram& program, const D3D9BlendState& blend);

    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_depth;
};
