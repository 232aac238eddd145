#pragma once
// The software adapter: one adapter (by default) that reports the caps and
// display mode of D3D9SoftConfig and creates software devices.
#include "d3d9/D3D9Object.h"
#include "d3d9/D3D9Types.h"

class IDirect3DDevice9;
class IDirect3DDevice9Ex;

class IDirect3D9 : public D3D9Object<D3D9Unknown> {
public:
    explicit IDirect3D9(bool extended) : m_extended(extended) {}

    bool isExtended() const { return m_extended; }
    uint32_t GetAdapterCount() const;
    HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* id) const;
    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) const;
    HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) const;
    // The caps every software device has (from D3D9SoftConfig).
    static void softwareCaps(D3DCAPS9* caps);
    HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format, int32_t windowed,
                                       D3DMULTISAMPLE_TYPE multisample, uint32_t* quality) const;
    HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, HWND window, uint32_t flags,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
    HRESULT CreateDeviceEx(uint32_t adapter, D3DDEVTYPE type, HWND window, uint32_t flags,
                           D3DPRESENT_PARAMETERS* params, void* fullScreenMode, IDirect3DDevice9Ex** device);

private:
    bool m_extended;
};

constexpr uint32_t D3D_SDK_VERSION = 32;
IDirect3D9* Direct3DCreate9(uint32_t sdkVersion);
HRESULT Direct3DCreate9Ex(uint32_t sdkVersion, IDirect3D9** object);
