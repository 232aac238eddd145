#pragma once
// An additional swap chain: one back buffer presented into its window (or
// kept, when no window is registered under the handle).
#include "d3d9/IDirect3DSurface9.h"

#include <QImage>

class IDirect3DDevice9;

class IDirect3DSwapChain9 : public D3D9Object<D3D9Unknown> {
public:
    static IDirect3DSwapChain9* create(IDirect3DDevice9* device, const D3DPRESENT_PARAMETERS& params);

    HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* params) const;
    // Hands out a new reference to back buffer 0.
    HRESULT GetBackBuffer(uint32_t index, IDirect3DSurface9** surface);
    HRESULT Present(const D3D9Rect* source, const D3D9Rect* dest, HWND window, const void* region,
                    uint32_t flags);

    int presentCount() const { return m_presents; }
    // The last presented picture (also when no window took it).
    QImage lastPicture() const { return m_lastPicture; }

protected:
    ~IDirect3DSwapChain9() override;

private:
    IDirect3DSwapChain9() = default;
    IDirect3DDevice9* m_device = nullptr;  // not referenced: the device outlives its chains
    D3DPRESENT_PARAMETERS m_params;
    IDirect3DSurface9* m_backBuffer = nullptr;
    int m_presents = 0;
    QImage m_lastPicture;
};
