#pragma once
// A vertex or index buffer of the software device: plain bytes, locked whole
// or in part.
#include "d3d9/D3D9Object.h"
#include "d3d9/D3D9Types.h"

#include <vector>

class IDirect3DVertexBuffer9 : public D3D9Object<D3D9Unknown> {
public:
    // The usage flags choose nothing for a buffer in memory.
    IDirect3DVertexBuffer9(uint32_t length, uint32_t, uint32_t fvf) : m_bytes(length), m_fvf(fvf) {}

    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    HRESULT Unlock() { return S_OK; }
    uint32_t length() const { return uint32_t(m_bytes.size()); }
    const uint8_t* data() const { return m_bytes.data(); }
    uint32_t fvf() const { return m_fvf; }

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_fvf;
};
