#include "d3d9/IDirect3DVertexBuffer9.h"

HRESULT IDirect3DVertexBuffer9::Lock(uint32_t offset, uint32_t size, void** data, uint32_t)
{
    if (!data || offset > m_bytes.size())
        return D3DERR_INVALIDCALL;
    if (size != 0 && size > m_bytes.size() - offset)
        return D3DERR_INVALIDCALL;
    *data = m_bytes.data() + offset;
    return S_OK;
}
