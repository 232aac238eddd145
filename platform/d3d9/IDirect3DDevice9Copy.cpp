// Copies between surfaces: StretchRect with its conversions and filters,
// UpdateSurface and GetRenderTargetData.
#include "d3d9/IDirect3DDevice9.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelConvert.h"
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9Sampler.h"
#include "d3d9/D3D9ThreadPool.h"
#include "d3d9/D3DXMath.h"
#include "d3d9/IDirect3DIndexBuffer9.h"
#include "d3d9/IDirect3DSwapChain9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

#include <cstring>

namespace {
bool isVideoFormat(D3DFORMAT f)
{
    return f == D3DFMT_YV12 || f == D3DFMT_NV12 || f == D3DFMT_YUY2 || f == D3DFMT_UYVY;
}
bool is32Bit(D3DFORMAT f)
{
    return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8;
}

bool rectInside(const D3D9Rect& r, const IDirect3DSurface9* s)
{
    return r.left >= 0 && r.top >= 0 && !r.isEmpty() && uint32_t(r.right) <= s->width()
        && uint32_t(r.bottom) <= s->height();
}

bool wholeSurface(const D3D9Rect& r, const IDirect3DSurface9* s)
{
    return r.left == 0 && r.top == 0 && uint32_t(r.right) == s->width() && uint32_t(r.bottom) == s->height();
}

// A held picture copied whole into a 32-bit surface of its size is shared,
// not converted: neither surface's pixels are made (a kept frame during a
// seek would otherwise cost two full-size conversions and keep both
// surfaces' memory in use). Converted pictures are opaque, so they read
// alike in either 32-bit format.
bool copiesHeldPicture(const IDirect3DSurface9* source, const D3D9Rect& sr, IDirect3DSurface9* dest,
                       const D3D9Rect& dr)
{
    if (source == dest || !wholeSurface(sr, source) || !wholeSurface(dr, dest) || !source->heldPicture())
        return false;
    std::shared_ptr<const D3D9PlanarPicture> picture = source->sharedPicture();
    return picture && dest->holdPicture(std::move(picture));
}

// Rows of `work` pixel writes each, on the threads worth waking for them all.
void forRows(int rows, int64_t work, const std::function<void(int, int)>& band)
{
    D3D9ThreadPool::instance().runRows(rows, band, 8, int64_t(rows) * work);
}

} // namespace

HRESULT IDirect3DDevice9::StretchRect(IDirect3DSurface9* source, const D3D9Rect* sourceRect,
                                      IDirect3DSurface9* dest, const D3D9Rect* destRect,
                                      D3DTEXTUREFILTERTYPE filter)
{
    if (!source || !dest)
        return D3DERR_INVALIDCALL;
    const D3D9Rect sr = sourceRect ? *sourceRect : D3D9Rect{0, 0, int32_t(source->width()), int32_t(source->height())};
    const D3D9Rect dr = destRect ? *destRect : D3D9Rect{0, 0, int32_t(dest->width()), int32_t(dest->height())};
    if (!rectInside(sr, source) || !rectInside(dr, dest))
        return D3DERR_INVALIDCALL;
    const D3DFORMAT sf = source->format(), df = dest->format();
    const bool video = isVideoFormat(sf);
    if (video && (sr.left % 2 || sr.width() % 2))
        return D3DERR_INVALIDCALL;
    const bool sameSize = sr.width() == dr.width() && sr.height() == dr.height();
    if (sameSize && is32Bit(sf) && is32Bit(df) && copiesHeldPicture(source, sr, dest, dr))
        return S_OK;
    // Waiting composition of either surface is done here, not in the row jobs.
    uint8_t* const destBits = dest->bits();
    const uint8_t* const sourceBits = static_cast<const IDirect3DSurface9*>(source)->bits();

    if ((video || is32Bit(sf)) && is32Bit(df)) {
        if (sameSize) {
            forRows(dr.height(), dr.width(), [&](int y0, int y1) {
                for (int y = y0; y < y1; ++y) {
                    uint32_t* out = reinterpret_cast<uint32_t*>(destBits + size_t(dr.top + y) * dest->pitch()) + dr.left;
                    if (video) {
                        D3D9PixelConvert::videoRowToBgra(source, uint32_t(sr.top + y), uint32_t(sr.left),
                                                         uint32_t(sr.width()), out);
                        continue;
                    }
                    const uint8_t* in = sourceBits + size_t(sr.top + y) * source->pitch() + size_t(sr.left) * 4;
                    if (sf == D3DFMT_X8R8G8B8)
                        D3D9PixelKernels::active().copyOpaque(out, reinterpret_cast<const uint32_t*>(in), sr.width());
                    else
                        std::memcpy(out, in, size_t(sr.width()) * 4);
                }
            });
            dest->touch();
            return S_OK;
        }
        IDirect3DSurface9* from = source;
        D3D9Rect fromRect = sr;
        if (video) {
            // Convert the source rectangle first, then scale it.
            from = IDirect3DSurface9::create(uint32_t(sr.width()), uint32_t(sr.height()), D3DFMT_X8R8G8B8,
                                             D3DPOOL_SYSTEMMEM, 0);
            if (!from)
                return D3DERR_OUTOFVIDEOMEMORY;
            forRows(sr.height(), sr.width(), [&](int y0, int y1) {
                for (int y = y0; y < y1; ++y)
                    D3D9PixelConvert::videoRowToBgra(source, uint32_t(sr.top + y), uint32_t(sr.left), uint32_t(sr.width()),
                                                     reinterpret_cast<uint32_t*>(from->bits() + size_t(y) * from->pitch()));
            });
            fromRect = {0, 0, sr.width(), sr.height()};
        }
        const D3D9Sampler sampler(from, filter == D3DTEXF_POINT ? D3DTEXF_POINT : D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
        const float sx = float(fromRect.width()) / float(dr.width());
        const float sy = float(fromRect.height()) / float(dr.height());
        const float fw = float(from->width()), fh = float(from->height());
        // Filtered: two source rows read for each pixel written.
        forRows(dr.height(), int64_t(dr.width()) * 2, [&](int y0, int y1) {
            std::vector<float> u(dr.width()), v(dr.width());
            for (int y = y0; y < y1; ++y) {
                uint32_t* out = reinterpret_cast<uint32_t*>(destBits + size_t(dr.top + y) * dest->pitch()) + dr.left;
                // Each row is one linear run of the source.
                D3D9Span span;
                span.count = dr.width();
                span.linear = true;
                span.u0 = (float(fromRect.left) + 0.5f * sx) / fw;
                span.du = sx / fw;
                span.v0 = (float(fromRect.top) + (float(y) + 0.5f) * sy) / fh;
                const D3D9LinearRun run = sampler.linearRun(span, out);
                if (run.pixels) {
                    if (run.opaque)
                        D3D9PixelKernels::active().copyOpaque(out, run.pixels, dr.width());
                    else if (run.pixels != out)
                        std::memcpy(out, run.pixels, size_t(dr.width()) * 4);
                    continue;
                }
                for (int x = 0; x < dr.width(); ++x) {
                    u[x] = (float(fromRect.left) + (float(x) + 0.5f) * sx) / fw;
                    v[x] = span.v0;
                }
                sampler.sampleSpanBgra(u.data(), v.data(), dr.width(), out);
            }
        });
        if (from != source)
            from->Release();
        dest->touch();
        return S_OK;
    }
    if (sf == D3DFMT_G32R32F && df == D3DFMT_G32R32F) {
        const D3D9Sampler sampler(source, filter == D3DTEXF_POINT ? D3DTEXF_POINT : D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
        const float sx = float(sr.width()) / float(dr.width());
        const float sy = float(sr.height()) / float(dr.height());
        for (int y = 0; y < dr.height(); ++y) {
            float* out = reinterpret_cast<float*>(dest->bits() + size_t(dr.top + y) * dest->pitch()) + 2 * dr.left;
            const float vv = (float(sr.top) + (float(y) + 0.5f) * sy) / float(source->height());
            for (int x = 0; x < dr.width(); ++x) {
                const D3D9Color c = sampler.sample((float(sr.left) + (float(x) + 0.5f) * sx) / float(source->width()), vv);
                out[2 * x] = c.r;
                out[2 * x + 1] = c.g;
            }
        }
        dest->touch();
        return S_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::UpdateSurface(IDirect3DSurface9* source, const D3D9Rect* sourceRect,
                                        IDirect3DSurface9* dest, const D3D9Point* destPoint)
{
    if (!source || !dest || source->format() != dest->format() || source->pool() != D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    const D3D9Rect sr = sourceRect ? *sourceRect : D3D9Rect{0, 0, int32_t(source->width()), int32_t(source->height())};
    const D3D9Point dp = destPoint ? *destPoint : D3D9Point{};
    const D3D9Rect dr{dp.x, dp.y, dp.x + sr.width(), dp.y + sr.height()};
    if (!rectInside(sr, source) || !rectInside(dr, dest) || isVideoFormat(source->format())
        || IDirect3DSurface9::isBlockFormat(source->format()))
        return D3DERR_INVALIDCALL;
    const int bpp = IDirect3DSurface9::bytesPerTexel(source->format());
    for (int y = 0; y < sr.height(); ++y)
        std::memcpy(dest->bits() + size_t(dr.top + y) * dest->pitch() + size_t(dr.left) * bpp,
                    source->bits() + size_t(sr.top + y) * source->pitch() + size_t(sr.left) * bpp,
                    size_t(sr.width()) * bpp);
    dest->touch();
    return S_OK;
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest)
{
    if (!renderTarget || !dest || dest->pool() != D3DPOOL_SYSTEMMEM || renderTarget->width() != dest->width()
        || renderTarget->height() != dest->height() || !is32Bit(renderTarget->format()) || !is32Bit(dest->format()))
        return D3DERR_INVALIDCALL;
    const size_t rowBytes = size_t(renderTarget->width()) * 4;
    for (uint32_t y = 0; y < renderTarget->height(); ++y)
        std::memcpy(dest->bits() + size_t(y) * dest->pitch(), renderTarget->bits() + size_t(y) * renderTarget->pitch(),
                    rowBytes);
    dest->touch();
    return S_OK;
}
