#include "d3d9/IDirect3DSwapChain9.h"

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

HRESULT IDirect3DSwapChain9::Present(const D3D9Rect*, const D3D9Rect*, HWND, const void*, uint32_t)
{
    if (m_device && m_device->TestCooperativeLevel() != S_OK)
        return D3DERR_DEVICELOST;
    const int w = int(m_backBuffer->width());
    const int h = int(m_backBuffer->height());
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        std::memcpy(picture.scanLine(y), m_backBuffer->bits() + size_t(y) * m_backBuffer->pitch(), size_t(w) * 4);
    if (auto window = D3D9WindowRegistry::find(m_params.hDeviceWindow))
        window->present(picture);
    m_lastPicture = picture;
    ++m_presents;
    return S_OK;
}
