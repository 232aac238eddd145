#include "d3d9/IDirect3DTexture9.h"

IDirect3DTexture9* IDirect3DTexture9::create(uint32_t width, uint32_t height, uint32_t usage,
                                             D3DFORMAT format, D3DPOOL pool)
{
    if (format == D3DFMT_YV12 || format == D3DFMT_NV12 || format == D3DFMT_YUY2 || format == D3DFMT_UYVY)
        return nullptr;
    IDirect3DSurface9* level = IDirect3DSurface9::create(width, height, format, pool, usage);
    if (!level)
        return nullptr;
    auto* t = new IDirect3DTexture9();
    t->m_level = level;
    level->setContainer(t);
    return t;
}

IDirect3DTexture9::~IDirect3DTexture9()
{
    if (m_level) {
        m_level->setContainer(nullptr);
        m_level->Release();
    }
}

HRESULT IDirect3DTexture9::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const
{
    if (level != 0)
        return D3DERR_INVALIDCALL;
    return m_level->GetDesc(desc);
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface)
{
    if (level != 0 || !surface)
        return D3DERR_INVALIDCALL;
    m_level->AddRef();
    *surface = m_level;
    return S_OK;
}

HRESULT IDirect3DTexture9::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const D3D9Rect* rect,
                                    uint32_t flags)
{
    if (level != 0)
        return D3DERR_INVALIDCALL;
    return m_level->LockRect(locked, rect, flags);
}

HRESULT IDirect3DTexture9::UnlockRect(uint32_t level)
{
    if (level != 0)
        return D3DERR_INVALIDCALL;
    return m_level->UnlockRect();
}
