#include "d3d9/D3D9DepthBuffer.h"

#include "d3d9/IDirect3DSurface9.h"

#include <algorithm>
#include <cmath>

void D3D9DepthBuffer::fitTo(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_depth.assign(size_t(m_width) * m_height, 1.0f);
}

void D3D9DepthBuffer::clear(const D3D9Rect& rect, float z)
{
    const int left = std::max(0, rect.left), right = std::min(m_width, rect.right);
    const int top = std::max(0, rect.top), bottom = std::min(m_height, rect.bottom);
    for (int y = top; y < bottom; ++y)
        std::fill(m_depth.begin() + ptrdiff_t(y) * m_width + left, m_depth.begin() + ptrdiff_t(y) * m_width + right,
                  z);
}

void D3D9DepthBuffer::drawTriangles(IDirect3DSurface9* target, const D3D9Rect& clip,
                                    const std::vector<D3D9RasterVertex>& vertices,
                                    const std::vector<uint32_t>& indices, const D3D9PixelProgram& program,
                                    const D3D9BlendState& blend)
{
    fitTo(int(target->width()), int(target->height()));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const D3D9RasterVertex* v[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
        drawTriangle(target, clip, v, program, blend);
    }
}

void D3D9DepthBuffer::drawTriangle(IDirect3DSurface9* target, const D3D9Rect& clip, const D3D9RasterVertex* v[3],
                                   const D3D9PixelProgram& program, const D3D9BlendState& blend)
{
    const double area = double(v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - double(v[2]->x - v[0]->x) * (v[1]->y - v[0]->y);
    if (std::fabs(area) < 1e-12)
        return;
    const int left = std::max(clip.left, int(std::ceil(std::min({v[0]->x, v[1]->x, v[2]->x}))));
    const int right = std::min(clip.right - 1, int(std::floor(std::max({v[0]->x, v[1]->x, v[2]->x}))));
    const int top = std::max(clip.top, int(std::ceil(std::min({v[0]->y, v[1]->y, v[2]->y}))));
    const int bottom = std::min(clip.bottom - 1, int(std::floor(std::max({v[0]->y, v[1]->y, v[2]->y}))));
    if (left > right || top > bottom)
        return;
    const bool withColor = program.usesVertexColor();
    const size_t span = size_t(right - left + 1);
    std::vector<float> u(span), vv(span), u2(span), v2(span);
    std::vector<D3D9Color> colors(span), out(span);
    std::vector<int> xs(span);
    for (int y = top; y <= bottom; ++y) {
        int n = 0;
        for (int x = left; x <= right; ++x) {
            // Barycentric weights of the pixel centre; inside when all agree with the winding.
            double w[3];
            for (int i = 0; i < 3; ++i) {
                const D3D9RasterVertex* a = v[(i + 1) % 3];
                const D3D9RasterVertex* b = v[(i + 2) % 3];
                w[i] = (double(b->x - a->x) * (y - a->y) - double(b->y - a->y) * (x - a->x)) / area;
            }
            if (w[0] < 0 || w[1] < 0 || w[2] < 0)
                continue;
            const float z = float(w[0] * v[0]->z + w[1] * v[1]->z + w[2] * v[2]->z);
            float& stored = m_depth[size_t(y) * m_width + x];
            if (z > stored || z < 0.0f)
                continue;
            stored = z;
            const double rhw = w[0] * v[0]->rhw + w[1] * v[1]->rhw + w[2] * v[2]->rhw;
            auto attribute = [&](auto member) {
                return float((w[0] * (v[0]->*member) * v[0]->rhw + w[1] * (v[1]->*member) * v[1]->rhw
                              + w[2] * (v[2]->*member) * v[2]->rhw)
                             / rhw);
            };
            xs[n] = x;
            u[n] = attribute(&D3D9RasterVertex::u0);
            vv[n] = attribute(&D3D9RasterVertex::v0);
            u2[n] = attribute(&D3D9RasterVertex::u1);
            v2[n] = attribute(&D3D9RasterVertex::v1);
            if (withColor) {
                D3D9Color c;
                for (int i = 0; i < 3; ++i) {
                    const float k = float(w[i] * v[i]->rhw / rhw);
                    c.r += v[i]->color.r * k;
                    c.g += v[i]->color.g * k;
                    c.b += v[i]->color.b * k;
                    c.a += v[i]->color.a * k;
                }
                colors[n] = c;
            }
            ++n;
        }
        // Shade and write each unbroken run of kept pixels.
        for (int start = 0; start < n;) {
            int end = start + 1;
            while (end < n && xs[end] == xs[end - 1] + 1)
                ++end;
            D3D9Span s;
            s.x = xs[start];
            s.y = y;
            s.count = end - start;
            s.u = &u[start];
            s.v = &vv[start];
            s.u2 = &u2[start];
            s.v2 = &v2[start];
            s.color = &colors[start];
            program.shade(s, out.data());
            D3D9Rasterizer::writeColors(target, s.x, y, s.count, out.data(), blend);
            start = end;
        }
    }
}
