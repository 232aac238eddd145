#include "d3d9/IDirect3D9.h"

#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/IDirect3DDevice9.h"

#include <cstring>

namespace {
// {6F1C7A52-3E0B-4C8E-9A41-0D3D9504F7A1}: the software adapter's identity.
constexpr GUID kSoftAdapterId = {0x6F1C7A52, 0x3E0B, 0x4C8E, {0x9A, 0x41, 0x0D, 0x3D, 0x95, 0x04, 0xF7, 0xA1}};
}

IDirect3D9* Direct3DCreate9(uint32_t sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return new IDirect3D9(false);
}

HRESULT Direct3DCreate9Ex(uint32_t sdkVersion, IDirect3D9** object)
{
    if (!object)
        return D3DERR_INVALIDCALL;
    *object = nullptr;
    if (sdkVersion != D3D_SDK_VERSION)
        return D3DERR_NOTAVAILABLE;
    *object = new IDirect3D9(true);
    return S_OK;
}

uint32_t IDirect3D9::GetAdapterCount() const
{
    return D3D9SoftConfig::current().adapterCount;
}

HRESULT IDirect3D9::GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER9* id) const
{
    if (!id || adapter >= GetAdapterCount())
        return D3DERR_INVALIDCALL;
    *id = D3DADAPTER_IDENTIFIER9();
    std::strncpy(id->Description, "Orvane software renderer", sizeof id->Description - 1);
    id->DeviceIdentifier = kSoftAdapterId;
    id->DeviceIdentifier.Data4[7] = uint8_t(0xA1 + adapter);
    return S_OK;
}

HRESULT IDirect3D9::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) const
{
    if (!mode || adapter >= GetAdapterCount())
        return D3DERR_INVALIDCALL;
    const D3D9SoftConfig& c = D3D9SoftConfig::current();
    mode->Width = c.displayWidth;
    mode->Height = c.displayHeight;
    mode->RefreshRate = c.refreshRate;
    mode->Format = D3DFMT_X8R8G8B8;
    return S_OK;
}

HRESULT IDirect3D9::GetDeviceCaps(uint32_t adapter, D3DDEVTYPE, D3DCAPS9* caps) const
{
    if (!caps || adapter >= GetAdapterCount())
        return D3DERR_INVALIDCALL;
    softwareCaps(caps);
    return S_OK;
}

void IDirect3D9::softwareCaps(D3DCAPS9* caps)
{
    const D3D9SoftConfig& c = D3D9SoftConfig::current();
    caps->DevCaps = c.hardwareTransform ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0;
    caps->MaxTextureWidth = c.maxTextureWidth;
    caps->MaxTextureHeight = c.maxTextureHeight;
}

HRESULT IDirect3D9::CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE, D3DFORMAT, int32_t,
                                               D3DMULTISAMPLE_TYPE multisample, uint32_t* quality) const
{
    if (adapter >= GetAdapterCount())
        return D3DERR_INVALIDCALL;
    if (quality)
        *quality = 1;
    if (multisample == D3DMULTISAMPLE_NONE)
        return S_OK;
    const int type = int(multisample);
    if (type < 0 || type > 16 || !(D3D9SoftConfig::current().multisampleMask & (1u << type)))
        return D3DERR_NOTAVAILABLE;
    return S_OK;
}

HRESULT IDirect3D9::CreateDevice(uint32_t adapter, D3DDEVTYPE, HWND window, uint32_t flags,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device)
{
    if (!device || !params || adapter >= GetAdapterCount())
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (D3D9SoftConfig::current().failCreateDevice)
        return D3DERR_NOTAVAILABLE;
    *device = new IDirect3DDevice9(window, flags, *params);
    return S_OK;
}

HRESULT IDirect3D9::CreateDeviceEx(uint32_t adapter, D3DDEVTYPE, HWND window, uint32_t flags,
                                   D3DPRESENT_PARAMETERS* params, void*, IDirect3DDevice9Ex** device)
{
    if (!device || !params || adapter >= GetAdapterCount() || !m_extended)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (D3D9SoftConfig::current().failCreateDevice)
        return D3DERR_NOTAVAILABLE;
    *device = new IDirect3DDevice9Ex(window, flags, *params);
    return S_OK;
}
