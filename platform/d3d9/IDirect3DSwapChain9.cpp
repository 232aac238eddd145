#include "d3d9/IDirect3DSwapChain9.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9RefreshClock.h"
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/IDirect3DDevice9.h"

#include <cstring>

IDirect3DSwapChain9* IDirect3DSwapChain9::create(IDirect3DDevice9* device, const D3DPRESENT_PARAMETERS& params)
{
    IDirect3DSurface9* back = IDirect3DSurface9::create(params.BackBufferWidth, params.BackBufferHeight,
                                                        D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                                        D3DUSAGE_RENDERTARGET);
    if (!back)
        return nullptr;
    auto* chain = new IDirect3DSwapChain9();
    chain->m_device = device;
    chain->m_params = params;
    chain->m_backBuffer = back;
    return chain;
}

IDirect3DSwapChain9::~IDirect3DSwapChain9()
{
    if (m_backBuffer)
        m_backBuffer->Release();
}

HRESULT IDirect3DSwapChain9::GetPresentParameters(D3DPRESENT_PARAMETERS* params) const
{
    if (!params)
        return D3DERR_INVALIDCALL;
    *params = m_params;
    return S_OK;
}

HRESULT IDirect3DSwapChain9::GetBackBuffer(uint32_t index, IDirect3DSurface9** surface)
{
    if (index != 0 || !surface)
        return D3DERR_INVALIDCALL;
    m_backBuffer->AddRef();
    *surface = m_backBuffer;
    return S_OK;
}

HRESULT IDirect3DSwapChain9::GetPresentStats(D3DPRESENTSTATS* stats) const
{
    if (!stats)
        return D3DERR_INVALIDCALL;
    *stats = m_stats;
    return S_OK;
}

QImage& IDirect3DSwapChain9::nextPicture(int width, int height)
{
    QImage& picture = m_pictures[m_shown ^ 1];
    // A window still painting the older picture, or a caller keeping it,
    // holds a reference: that picture is left to them and a new one made.
    if (picture.width() != width || picture.height() != height || !picture.isDetached())
        picture = QImage(width, height, QImage::Format_RGB32);
    return picture;
}

void IDirect3DSwapChain9::copyBackBuffer(QImage& picture) const
{
    const size_t row = size_t(picture.width()) * 4;
    const size_t pitch = m_backBuffer->pitch();
    const size_t lines = size_t(picture.height());
    uchar* to = picture.bits();
    const size_t stride = size_t(picture.bytesPerLine());
    if (pitch == row && stride == row) {
        std::memcpy(to, m_backBuffer->bits(), row * lines);
        return;
    }
    for (size_t y = 0; y < lines; ++y)
        std::memcpy(to + y * stride, m_backBuffer->bits() + y * pitch, row);
}

bool IDirect3DSwapChain9::copyWholeSource(QImage& picture) const
{
    IDirect3DSurface9* source = D3D9Compositor::instance().wholeCopySource(m_backBuffer);
    if (!source)
        return false;
    // Read only: the waiting frame that reads the source stays waiting.
    const uint8_t* bits = static_cast<const IDirect3DSurface9*>(source)->bits();
    const size_t pitch = source->pitch();
    const D3D9PixelKernels& kernels = D3D9PixelKernels::active();
    for (int y = 0; y < picture.height(); ++y)
        kernels.copyOpaque(reinterpret_cast<uint32_t*>(picture.scanLine(y)),
                           reinterpret_cast<const uint32_t*>(bits + size_t(y) * pitch), picture.width());
    source->Release();
    return true;
}

void IDirect3DSwapChain9::showAtBlank(const D3D9PresentWindow* window)
{
    const double windowRefresh = window ? window->refreshRate() : 0.0;
    const D3D9RefreshClock display(windowRefresh > 0 ? windowRefresh
                                                     : double(D3D9SoftConfig::current().refreshRate));
    int64_t blank;
    if (m_params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE) {
        blank = display.blankAt(D3D9RefreshClock::now());
    } else {
        blank = display.blankForPresent(D3D9RefreshClock::now(), m_lastBlank);
        display.waitFor(blank);
    }
    m_lastBlank = blank;
    ++m_stats.PresentCount;
    m_stats.PresentRefreshCount = uint32_t(blank);
    m_stats.SyncRefreshCount = uint32_t(blank);
    m_stats.SyncQPCTime = display.timeOf(blank);
}

HRESULT IDirect3DSwapChain9::Present(const D3D9Rect*, const D3D9Rect*, HWND, const void*, uint32_t)
{
    if (m_device && m_device->TestCooperativeLevel() != S_OK)
        return D3DERR_DEVICELOST;
    QImage& picture = nextPicture(int(m_backBuffer->width()), int(m_backBuffer->height()));
    // A frame that only copies a texture of the window's size shows that
    // texture's pixels; the back buffer is composed only if someone reads it.
    if (!copyWholeSource(picture))
        copyBackBuffer(picture);
    const auto window = D3D9WindowRegistry::find(m_params.hDeviceWindow);
    showAtBlank(window.get());
    if (window)
        window->present(picture);
    m_shown ^= 1;
    ++m_presents;
    return S_OK;
}
