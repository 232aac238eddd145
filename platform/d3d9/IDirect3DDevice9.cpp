#include "d3d9/IDirect3DDevice9.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9Sampler.h"
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3D9ThreadPool.h"
#include "d3d9/D3DXMath.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DIndexBuffer9.h"
#include "d3d9/IDirect3DSwapChain9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

#include <algorithm>
#include <cstring>

// Neither the focus window nor the creation flags are kept: the device draws
// into surfaces (a swap chain shows them in the window its own parameters
// name), and vertex processing and threading choose nothing in software.
IDirect3DDevice9::IDirect3DDevice9(HWND, uint32_t, const D3DPRESENT_PARAMETERS& params)
    : m_params(params)
{
    const uint32_t w = std::max(1u, params.BackBufferWidth);
    const uint32_t h = std::max(1u, params.BackBufferHeight);
    m_defaultTarget = IDirect3DSurface9::create(w, h, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET);
    m_target = m_defaultTarget;
    m_target->AddRef();
    m_viewport.Width = w;
    m_viewport.Height = h;
    m_renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    m_renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    m_renderStates[D3DRS_CULLMODE] = 3;
    m_renderStates[D3DRS_LIGHTING] = 1;
    m_renderStates[D3DRS_ZENABLE] = 0;
    std::memset(&m_transform, 0, sizeof m_transform);
    D3DXMatrixIdentity(&m_world);
    D3DXMatrixIdentity(&m_view);
    D3DXMatrixIdentity(&m_projection);
}

IDirect3DDevice9::~IDirect3DDevice9()
{
    D3D9Compositor::instance().flush();
    auto release = [](auto*& p) {
        if (p)
            p->Release();
        p = nullptr;
    };
    release(m_target);
    release(m_defaultTarget);
    release(m_stageTexture);
    release(m_stream);
    release(m_indices);
}

HRESULT IDirect3DDevice9::CreateTexture(uint32_t width, uint32_t height, uint32_t, uint32_t usage,
                                        D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture, void*)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    const D3D9SoftConfig& c = D3D9SoftConfig::current();
    *texture = nullptr;
    if (width > c.maxTextureWidth || height > c.maxTextureHeight)
        return D3DERR_INVALIDCALL;
    *texture = IDirect3DTexture9::create(width, height, usage, format, pool);
    return *texture ? S_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                                      D3DPOOL pool, IDirect3DSurface9** surface, void*)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = IDirect3DSurface9::create(width, height, format, pool, 0);
    return *surface ? S_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HRESULT IDirect3DDevice9::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* params, IDirect3DSwapChain9** chain)
{
    if (!params || !chain)
        return D3DERR_INVALIDCALL;
    *chain = nullptr;
    if (D3D9SoftConfig::current().failSwapChain)
        return D3DERR_OUTOFVIDEOMEMORY;
    *chain = IDirect3DSwapChain9::create(this, *params);
    return *chain ? S_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL,
                                             IDirect3DVertexBuffer9** buffer, void*)
{
    if (!buffer || length == 0)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    int& budget = D3D9SoftConfig::current().vertexBuffersBeforeFailure;
    if (budget == 0)
        return D3DERR_OUTOFVIDEOMEMORY;
    if (budget > 0)
        --budget;
    *buffer = new IDirect3DVertexBuffer9(length, usage, fvf);
    return S_OK;
}

HRESULT IDirect3DDevice9::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL,
                                            IDirect3DIndexBuffer9** buffer, void*)
{
    if (!buffer || length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    *buffer = new IDirect3DIndexBuffer9(length, usage, format);
    return S_OK;
}

HRESULT IDirect3DDevice9::SetRenderTarget(uint32_t index, IDirect3DSurface9* surface)
{
    if (index != 0 || !surface || !(surface->usage() & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    surface->AddRef();
    if (m_target)
        m_target->Release();
    m_target = surface;
    // Setting a target resets the viewport to the whole target.
    m_viewport = D3DVIEWPORT9();
    m_viewport.Width = surface->width();
    m_viewport.Height = surface->height();
    return S_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(uint32_t index, IDirect3DSurface9** surface)
{
    if (index != 0 || !surface || !m_target)
        return D3DERR_INVALIDCALL;
    m_target->AddRef();
    *surface = m_target;
    return S_OK;
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* viewport)
{
    if (!viewport)
        return D3DERR_INVALIDCALL;
    m_viewport = *viewport;
    return S_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* viewport) const
{
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return S_OK;
}

D3D9Rect IDirect3DDevice9::clipRect() const
{
    D3D9Rect r;
    if (!m_target)
        return r;
    r.left = int32_t(std::min<uint32_t>(m_viewport.X, m_target->width()));
    r.top = int32_t(std::min<uint32_t>(m_viewport.Y, m_target->height()));
    r.right = int32_t(std::min<uint64_t>(uint64_t(m_viewport.X) + m_viewport.Width, m_target->width()));
    r.bottom = int32_t(std::min<uint64_t>(uint64_t(m_viewport.Y) + m_viewport.Height, m_target->height()));
    return r;
}

D3D9BlendState IDirect3DDevice9::blendState() const
{
    D3D9BlendState b;
    b.enabled = m_renderStates[D3DRS_ALPHABLENDENABLE] != 0;
    b.source = m_renderStates[D3DRS_SRCBLEND];
    b.destination = m_renderStates[D3DRS_DESTBLEND];
    return b;
}

HRESULT IDirect3DDevice9::Clear(uint32_t count, const D3D9Rect* rects, uint32_t flags, uint32_t argb, float z,
                                uint32_t)
{
    if (!m_target)
        return D3DERR_INVALIDCALL;
    const D3D9Rect view = clipRect();
    if (flags & D3DCLEAR_ZBUFFER) {
        m_depth.fitTo(int(m_target->width()), int(m_target->height()));
        if (count == 0 || !rects)
            m_depth.clear(view, z);
        for (uint32_t i = 0; rects && i < count; ++i)
            m_depth.clear(rects[i], z);
    }
    if (!(flags & D3DCLEAR_TARGET))
        return S_OK;
    auto fill = [&](const D3D9Rect& r) {
        if (!D3D9Compositor::instance().queueFill(m_target, r, argb))
            D3D9Rasterizer::fillRect(m_target, r, argb);
    };
    if (count == 0 || !rects) {
        fill(view);
        return S_OK;
    }
    for (uint32_t i = 0; i < count; ++i) {
        D3D9Rect r = rects[i];
        r.left = std::max(r.left, view.left);
        r.top = std::max(r.top, view.top);
        r.right = std::min(r.right, view.right);
        r.bottom = std::min(r.bottom, view.bottom);
        fill(r);
    }
    return S_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value)
{
    if (state < 0 || state >= 256)
        return D3DERR_INVALIDCALL;
    m_renderStates[state] = value;
    return S_OK;
}

HRESULT IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) const
{
    if (state < 0 || state >= 256 || !value)
        return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return S_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(uint32_t, D3DSAMPLERSTATETYPE type, uint32_t value)
{
    if (type == D3DSAMP_ADDRESSU)
        m_addressU = value;
    else if (type == D3DSAMP_ADDRESSV)
        m_addressV = value;
    return S_OK;
}

HRESULT IDirect3DDevice9::SetTextureStageState(uint32_t, D3DTEXTURESTAGESTATETYPE, uint32_t)
{
    return S_OK;
}

HRESULT IDirect3DDevice9::SetTexture(uint32_t stage, IDirect3DTexture9* texture)
{
    if (stage != 0)
        return S_OK;
    if (texture)
        texture->AddRef();
    if (m_stageTexture)
        m_stageTexture->Release();
    m_stageTexture = texture;
    return S_OK;
}

HRESULT IDirect3DDevice9::BeginScene()
{
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return S_OK;
}

HRESULT IDirect3DDevice9::EndScene()
{
    if (!m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return S_OK;
}

HRESULT IDirect3DDevice9::SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                                          uint32_t stride)
{
    if (stream != 0)
        return D3DERR_INVALIDCALL;
    if (buffer)
        buffer->AddRef();
    if (m_stream)
        m_stream->Release();
    m_stream = buffer;
    m_streamOffset = offset;
    m_streamStride = stride;
    return S_OK;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* buffer)
{
    if (buffer)
        buffer->AddRef();
    if (m_indices)
        m_indices->Release();
    m_indices = buffer;
    return S_OK;
}

HRESULT IDirect3DDevice9::SetFVF(uint32_t fvf)
{
    m_fvf = fvf;
    return S_OK;
}

HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX* matrix)
{
    if (!matrix)
        return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD: m_world = *matrix; break;
    case D3DTS_VIEW: m_view = *matrix; break;
    case D3DTS_PROJECTION: m_projection = *matrix; break;
    default: return D3DERR_INVALIDCALL;
    }
    m_fixedTransforms = true;
    return S_OK;
}

HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DXMATRIX* matrix) const
{
    if (!matrix)
        return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD: *matrix = m_world; break;
    case D3DTS_VIEW: *matrix = m_view; break;
    case D3DTS_PROJECTION: *matrix = m_projection; break;
    default: return D3DERR_INVALIDCALL;
    }
    return S_OK;
}

void IDirect3DDevice9::setVertexStage(D3D9VertexStage stage, const D3DXMATRIX* matrix)
{
    m_vertexStage = stage;
    if (matrix)
        m_transform = *matrix;
}

HRESULT IDirect3DDevice9::TestCooperativeLevel() const
{
    switch (m_lostState) {
    case 0:
        return S_OK;
    case 2:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3DERR_DEVICELOST;
    }
}

HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* params)
{
    if (!params || m_lostState == 1 || D3D9SoftConfig::current().failReset)
        return D3DERR_DEVICELOST;
    m_params = *params;
    m_lostState = 0;
    return S_OK;
}

HRESULT IDirect3DDevice9::GetDeviceCaps(D3DCAPS9* caps) const
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    IDirect3D9::softwareCaps(caps);
    return S_OK;
}

HRESULT IDirect3DDevice9Ex::ResetEx(D3DPRESENT_PARAMETERS* params, void*)
{
    return Reset(params);
}
