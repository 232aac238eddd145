#include "d3d9/ID3DXLine.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelKernels.h"

#include <cmath>
#include <cstdlib>

HRESULT D3DXCreateLine(IDirect3DDevice9* device, ID3DXLine** line)
{
    if (!device || !line)
        return D3DERR_INVALIDCALL;
    *line = new ID3DXLine(device);
    return S_OK;
}

ID3DXLine::ID3DXLine(IDirect3DDevice9* device) : m_device(device)
{
    m_device->AddRef();
}

ID3DXLine::~ID3DXLine()
{
    m_device->Release();
}

HRESULT ID3DXLine::SetWidth(float width)
{
    m_width = width > 0 ? width : 1.0f;
    return S_OK;
}

HRESULT ID3DXLine::SetPattern(uint32_t pattern)
{
    m_pattern = pattern;
    return S_OK;
}

HRESULT ID3DXLine::SetPatternScale(float scale)
{
    m_patternScale = scale;
    return S_OK;
}

HRESULT ID3DXLine::SetGLLines(bool on)
{
    m_glLines = on;
    return S_OK;
}

HRESULT ID3DXLine::Begin()
{
    return S_OK;
}

HRESULT ID3DXLine::End()
{
    return S_OK;
}

HRESULT ID3DXLine::Draw(const D3DXVECTOR2* points, uint32_t count, uint32_t argb)
{
    if (!points || count < 2)
        return D3DERR_INVALIDCALL;
    const D3D9Color color = D3D9Color::fromArgb(argb);
    if (queueSolidSides(points, count, color))
        return S_OK;
    int step = 0;
    for (uint32_t i = 0; i + 1 < count; ++i)
        drawSegment(int(std::lround(points[i].x)), int(std::lround(points[i].y)), int(std::lround(points[i + 1].x)),
                    int(std::lround(points[i + 1].y)), color, &step);
    return S_OK;
}

bool ID3DXLine::queueSolidSides(const D3DXVECTOR2* points, uint32_t count, const D3D9Color& color)
{
    constexpr uint32_t kMostSides = 8;
    if (m_pattern != 0xFFFFFFFFu || count - 1 > kMostSides)
        return false;
    D3D9Rect rects[kMostSides];
    const D3D9Rect clip = m_device->clipRect();
    for (uint32_t i = 0; i + 1 < count; ++i) {
        const int x0 = int(std::lround(points[i].x)), y0 = int(std::lround(points[i].y));
        const int x1 = int(std::lround(points[i + 1].x)), y1 = int(std::lround(points[i + 1].y));
        if (!solidRect(x0, y0, x1, y1, clip, &rects[i]))
            return false;
    }
    uint32_t bgra = 0;
    D3D9PixelKernels::active().floatToBgra(&bgra, &color, 1);
    return D3D9Compositor::instance().queuePixelRects(m_device->currentTarget(), rects, count - 1, bgra,
                                                      m_device->blendState());
}

bool ID3DXLine::solidRect(int x0, int y0, int x1, int y1, const D3D9Rect& clip, D3D9Rect* rect) const
{
    if (x0 != x1 && y0 != y1)
        return false;
    const int width = std::max(1, int(std::lround(m_width)));
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    const int across0 = -(width - 1) / 2, across1 = width / 2;
    const D3D9Rect r = xMajor ? D3D9Rect{std::min(x0, x1), y0 + across0, std::max(x0, x1) + 1, y0 + across1 + 1}
                              : D3D9Rect{x0 + across0, std::min(y0, y1), x0 + across1 + 1, std::max(y0, y1) + 1};
    *rect = {std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
             std::min(r.bottom, clip.bottom)};
    return true;
}

void ID3DXLine::plot(int x, int y, const D3D9Color& color)
{
    const D3D9Rect clip = m_device->clipRect();
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return;
    IDirect3DSurface9* target = m_device->currentTarget();
    const D3D9BlendState blend = m_device->blendState();
    if (!queuePixels({x, y, x + 1, y + 1}, color))
        D3D9Rasterizer::writeColors(target, x, y, 1, &color, blend);
}

bool ID3DXLine::queuePixels(const D3D9Rect& rect, const D3D9Color& color)
{
    // The pixels wait in the target's batch, packed as the writer packs them.
    uint32_t bgra = 0;
    D3D9PixelKernels::active().floatToBgra(&bgra, &color, 1);
    return D3D9Compositor::instance().queuePixels(m_device->currentTarget(), rect, bgra, m_device->blendState());
}

void ID3DXLine::drawSegment(int x0, int y0, int x1, int y1, const D3D9Color& color, int* step)
{
    const bool dotted = m_pattern != 0xFFFFFFFFu;
    const int width = std::max(1, int(std::lround(m_width)));
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const bool xMajor = dx >= dy;
    const int steps = std::max(dx, dy);
    // A solid level or upright segment plots each pixel of a rectangle
    // once: it waits as that rectangle, inside the clip.
    D3D9Rect rect;
    if (!dotted && solidRect(x0, y0, x1, y1, m_device->clipRect(), &rect)) {
        if (rect.isEmpty() || queuePixels(rect, color)) {
            *step += steps > 0 ? steps : 1;
            return;
        }
    }
    for (int i = 0; i <= steps; ++i, ++*step) {
        // A joint is shared by two segments: draw it once.
        if (i == steps && steps > 0)
            --*step;
        if (dotted && (*step % 2) != 0)
            continue;
        const double t = steps == 0 ? 0.0 : double(i) / steps;
        const int x = int(std::lround(x0 + (x1 - x0) * t));
        const int y = int(std::lround(y0 + (y1 - y0) * t));
        for (int k = -(width - 1) / 2; k <= width / 2; ++k)
            plot(xMajor ? x : x + k, xMajor ? y + k : y, color);
    }
}
