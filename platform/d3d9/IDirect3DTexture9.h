#pragma once
// A texture of the software device: one level (the software sampler needs no
// mip chain, so a request for a full chain also gets one level).
#include "d3d9/IDirect3DSurface9.h"

class IDirect3DTexture9 : public D3D9Object<D3D9Unknown> {
public:
    static IDirect3DTexture9* create(uint32_t width, uint32_t height, uint32_t usage,
                                     D3DFORMAT format, D3DPOOL pool);

    uint32_t GetLevelCount() const { return 1; }
    HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const;
    // Hands out a new reference to the level's surface.
    HRESULT GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface);
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const D3D9Rect* rect, uint32_t flags);
    HRESULT UnlockRect(uint32_t level);

    // The level-0 surface, not referenced.
    IDirect3DSurface9* level0() const { return m_level; }

protected:
    ~IDirect3DTexture9() override;

private:
    IDirect3DTexture9() = default;
    IDirect3DSurface9* m_level = nullptr;
};
