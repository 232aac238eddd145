#pragma once
// An index buffer of the software device (16- or 32-bit indices).
#include "d3d9/D3D9Object.h"
#include "d3d9/D3D9Types.h"

#include <vector>

class IDirect3DIndexBuffer9 : public D3D9Object<D3D9Unknown> {
public:
    // The usage flags choose nothing for a buffer in memory.
    IDirect3DIndexBuffer9(uint32_t length, uint32_t, D3DFORMAT format) : m_bytes(length), m_format(format) {}

    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    HRESULT Unlock() { return S_OK; }
    uint32_t length() const { return uint32_t(m_bytes.size()); }
    const uint8_t* data() const { return m_bytes.data(); }
    D3DFORMAT format() const { return m_format; }
    uint32_t indexCount() const { return length() / (m_format == D3DFMT_INDEX32 ? 4 : 2); }
    uint32_t index(uint32_t i) const;

private:
    std::vector<uint8_t> m_bytes;
    D3DFORMAT m_format;
};
