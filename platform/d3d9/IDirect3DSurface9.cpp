#include "d3d9/IDirect3DSurface9.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelConvert.h"
#include "d3d9/D3D9ThreadPool.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t kSurfaceAlign = 64;
constexpr uint32_t kSurfaceMaxSide = 32768;

int32_t alignedPitch(size_t bytes)
{
    return static_cast<int32_t>((bytes + kSurfaceAlign - 1) / kSurfaceAlign * kSurfaceAlign);
}
}

int IDirect3DSurface9::bytesPerTexel(D3DFORMAT f)
{
    switch (f) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_L8:
    case D3DFMT_YV12:
    case D3DFMT_NV12:
        return 1;
    case D3DFMT_A8L8:
    case D3DFMT_YUY2:
    case D3DFMT_UYVY:
        return 2;
    case D3DFMT_G32R32F:
        return 8;
    default:
        return 0;
    }
}

IDirect3DSurface9* IDirect3DSurface9::create(uint32_t width, uint32_t height, D3DFORMAT format,
                                             D3DPOOL pool, uint32_t usage)
{
    if (width == 0 || height == 0 || width > kSurfaceMaxSide || height > kSurfaceMaxSide)
        return nullptr;
    size_t size = 0;
    int32_t pitch = 0;
    const uint32_t halfRows = (height + 1) / 2;
    switch (format) {
    case D3DFMT_DXT1:
    case D3DFMT_DXT5: {
        const uint32_t blocksWide = (width + 3) / 4;
        const uint32_t blocksHigh = (height + 3) / 4;
        pitch = static_cast<int32_t>(blocksWide * (format == D3DFMT_DXT1 ? 8 : 16));
        size = size_t(pitch) * blocksHigh;
        break;
    }
    case D3DFMT_YV12:
        pitch = alignedPitch(size_t(width) + 1);
        size = size_t(pitch) * height + size_t(pitch / 2) * halfRows * 2;
        break;
    case D3DFMT_NV12:
        pitch = alignedPitch(size_t(width) + 1);
        size = size_t(pitch) * height + size_t(pitch) * halfRows;
        break;
    default: {
        const int bpp = bytesPerTexel(format);
        if (bpp == 0)
            return nullptr;
        pitch = alignedPitch(size_t(width) * bpp);
        size = size_t(pitch) * height;
        break;
    }
    }
    auto* s = new IDirect3DSurface9();
    s->m_memory = OvZeroedMemory(size, kSurfaceAlign);
    if (!s->m_memory.data()) {
        s->Release();
        return nullptr;
    }
    s->m_desc.Format = format;
    s->m_desc.Pool = pool;
    s->m_desc.Usage = usage;
    s->m_desc.Width = width;
    s->m_desc.Height = height;
    s->m_pitch = pitch;
    s->m_size = size;
    return s;
}

IDirect3DSurface9::~IDirect3DSurface9() = default;

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc) const
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_desc;
    return S_OK;
}

uint32_t IDirect3DSurface9::rowCount() const
{
    return isBlockFormat(m_desc.Format) ? (m_desc.Height + 3) / 4 : m_desc.Height;
}

void IDirect3DSurface9::composeWaiting(bool forWriting) const
{
    D3D9Compositor::instance().settle(this, forWriting);
}

bool IDirect3DSurface9::holdPicture(std::shared_ptr<const D3D9PlanarPicture> picture)
{
    if (!picture || !picture->valid() || bytesPerTexel(m_desc.Format) != 4 || m_desc.Format == D3DFMT_G32R32F
        || uint32_t(picture->width) != m_desc.Width || uint32_t(picture->height) != m_desc.Height || m_locked)
        return false;
    settle(true);
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        m_picture = std::move(picture);
        m_heldPicture.store(m_picture.get(), std::memory_order_release);
        m_unconverted.store(true, std::memory_order_release);
    }
    touch();
    return true;
}

std::shared_ptr<const D3D9PlanarPicture> IDirect3DSurface9::sharedPicture() const
{
    settle(false);
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    return m_picture;
}

void IDirect3DSurface9::convertHeldPicture() const
{
    // Readers on several threads may ask at once: the first converts, the
    // others wait for the pixels. The picture stays: draws may still read it.
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    if (!m_unconverted.load(std::memory_order_relaxed) || !m_picture)
        return;
    const D3D9PlanarPicture& p = *m_picture;
    uint8_t* const out = m_memory.data();
    // Converting a pixel costs about what copying one does.
    D3D9ThreadPool::instance().runRows(p.height, [&](int first, int end) { p.convertRows(out, m_pitch, first, end); },
                                       16, int64_t(p.width) * p.height);
    m_unconverted.store(false, std::memory_order_release);
}

void IDirect3DSurface9::dropHeldPicture() const
{
    convertHeldPicture();
    std::lock_guard<std::mutex> lock(m_pictureMutex);
    m_heldPicture.store(nullptr, std::memory_order_release);
    m_picture.reset();
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const D3D9Rect* rect, uint32_t)
{
    if (!locked || m_locked)
        return D3DERR_INVALIDCALL;
    settle(true);
    size_t offset = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->isEmpty()
            || uint32_t(rect->right) > m_desc.Width || uint32_t(rect->bottom) > m_desc.Height)
            return D3DERR_INVALIDCALL;
        if (isBlockFormat(m_desc.Format)) {
            if (rect->left % 4 || rect->top % 4)
                return D3DERR_INVALIDCALL;
            offset = size_t(rect->top / 4) * m_pitch + size_t(rect->left / 4) * (m_desc.Format == D3DFMT_DXT1 ? 8 : 16);
        } else {
            const int bpp = bytesPerTexel(m_desc.Format);
            if (m_desc.Format == D3DFMT_YV12 || m_desc.Format == D3DFMT_NV12
                || m_desc.Format == D3DFMT_YUY2 || m_desc.Format == D3DFMT_UYVY) {
                if (rect->left % 2)
                    return D3DERR_INVALIDCALL;
            }
            offset = size_t(rect->top) * m_pitch + size_t(rect->left) * bpp;
        }
    }
    dropPicture();
    locked->Pitch = m_pitch;
    locked->pBits = m_memory.data() + offset;
    m_locked = true;
    return S_OK;
}

HRESULT IDirect3DSurface9::UnlockRect()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    touch();
    return S_OK;
}

uint8_t* IDirect3DSurface9::planeBits(int plane)
{
    settle(true);
    const size_t lumaSize = size_t(m_pitch) * m_desc.Height;
    const size_t halfRows = (m_desc.Height + 1) / 2;
    if (m_desc.Format == D3DFMT_YV12) {
        if (plane == 0)
            return m_memory.data();
        // Plane 1 is V, plane 2 is U, in memory order.
        return m_memory.data() + lumaSize + (plane == 2 ? size_t(m_pitch / 2) * halfRows : 0);
    }
    if (m_desc.Format == D3DFMT_NV12)
        return plane == 0 ? m_memory.data() : (plane == 1 ? m_memory.data() + lumaSize : nullptr);
    return plane == 0 ? m_memory.data() : nullptr;
}

int32_t IDirect3DSurface9::planePitch(int plane) const
{
    if (m_desc.Format == D3DFMT_YV12 && plane > 0)
        return m_pitch / 2;
    return m_pitch;
}

const uint32_t* IDirect3DSurface9::decodedBgra()
{
    if (!isBlockFormat(m_desc.Format))
        return nullptr;
    settle(false);
    std::lock_guard<std::mutex> lock(m_decodeMutex);
    if (m_decodedVersion != m_version) {
        m_decoded.assign(size_t(m_desc.Width) * m_desc.Height, 0u);
        D3D9PixelConvert::decodeDxt(m_desc.Format, m_memory.data(), m_pitch, m_desc.Width, m_desc.Height,
                                    m_decoded.data(), m_desc.Width);
        m_decodedVersion = m_version;
    }
    return m_decoded.data();
}
