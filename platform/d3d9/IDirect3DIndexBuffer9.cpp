#include "d3d9/IDirect3DIndexBuffer9.h"

#include <cstring>

HRESULT IDirect3DIndexBuffer9::Lock(uint32_t offset, uint32_t size, void** data, uint32_t)
{
    if (!data || offset > m_bytes.size())
        return D3DERR_INVALIDCALL;
    if (size != 0 && size > m_bytes.size() - offset)
        return D3DERR_INVALIDCALL;
    *data = m_bytes.data() + offset;
    return S_OK;
}

uint32_t IDirect3DIndexBuffer9::index(uint32_t i) const
{
    if (m_format == D3DFMT_INDEX32) {
        uint32_t v;
        std::memcpy(&v, m_bytes.data() + size_t(i) * 4, 4);
        return v;
    }
    uint16_t v;
    std::memcpy(&v, m_bytes.data() + size_t(i) * 2, 2);
    return v;
}
