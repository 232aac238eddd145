#include "d3d9/IDirect3DDevice9.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelConvert.h"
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

namespace {

// The fixed stage: texture stage 0 when a texture is set, else the vertex colour.
class FixedStageProgram : public D3D9PixelProgram {
public:
    explicit FixedStageProgram(const D3D9Sampler& sampler) : m_sampler(sampler) {}
    void shade(const D3D9Span& s, D3D9Color* out) const override
    {
        if (m_sampler.valid())
            m_sampler.sampleSpan(s.u, s.v, s.count, out);
        else
            std::copy(s.color, s.color + s.count, out);
    }
    bool shadeBgra(const D3D9Span& s, uint32_t* out) const override
    {
        return m_sampler.valid() && m_sampler.sampleSpanBgra(s.u, s.v, s.count, out);
    }
    D3D9LinearRun shadeLinear(const D3D9Span& s, uint32_t* scratch) const override
    {
        return m_sampler.valid() ? m_sampler.linearRun(s, scratch) : D3D9LinearRun{};
    }
    bool usesVertexColor() const override { return !m_sampler.valid(); }
    int pixelWork() const override { return 1; }
    bool sources(std::vector<IDirect3DSurface9*>* out) const override
    {
        if (m_sampler.surface())
            out->push_back(m_sampler.surface());
        return true;
    }
    bool sameAs(const D3D9PixelProgram& other) const override
    {
        const auto* o = dynamic_cast<const FixedStageProgram*>(&other);
        return o && o->m_sampler.sameAs(m_sampler);
    }

private:
    D3D9Sampler m_sampler;
};

struct ClipVertex {
    float p[4];  // clip-space position
    float a[8];  // u0 v0 u1 v1 r g b a
};

ClipVertex lerpClip(const ClipVertex& x, const ClipVertex& y, float t)
{
    ClipVertex r;
    for (int i = 0; i < 4; ++i)
        r.p[i] = x.p[i] + (y.p[i] - x.p[i]) * t;
    for (int i = 0; i < 8; ++i)
        r.a[i] = x.a[i] + (y.a[i] - x.a[i]) * t;
    return r;
}

// Cuts a polygon to the near plane (z >= 0) and w > 0.
std::vector<ClipVertex> clipNear(const std::vector<ClipVertex>& in)
{
    std::vector<ClipVertex> out;
    constexpr float kMinW = 1e-6f;
    auto dist = [](const ClipVertex& v) { return std::min(v.p[2], v.p[3] - kMinW); };
    for (size_t i = 0; i < in.size(); ++i) {
        const ClipVertex& cur = in[i];
        const ClipVertex& next = in[(i + 1) % in.size()];
        const float dc = dist(cur), dn = dist(next);
        if (dc >= 0)
            out.push_back(cur);
        if ((dc >= 0) != (dn >= 0))
            out.push_back(lerpClip(cur, next, dc / (dc - dn)));
    }
    return out;
}

bool isVideoFormat(D3DFORMAT f)
{
    return f == D3DFMT_YV12 || f == D3DFMT_NV12 || f == D3DFMT_YUY2 || f == D3DFMT_UYVY;
}
bool is32Bit(D3DFORMAT f)
{
    return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8;
}

bool rectInside(const D3D9Rect& r, const IDirect3DSurface9* s)
{
    return r.left >= 0 && r.top >= 0 && !r.isEmpty() && uint32_t(r.right) <= s->width()
        && uint32_t(r.bottom) <= s->height();
}

bool wholeSurface(const D3D9Rect& r, const IDirect3DSurface9* s)
{
    return r.left == 0 && r.top == 0 && uint32_t(r.right) == s->width() && uint32_t(r.bottom) == s->height();
}

// A held picture copied whole into a 32-bit surface of its size is shared,
// not converted: neither surface's pixels are made (a kept frame during a
// seek would otherwise cost two full-size conversions and keep both
// surfaces' memory in use). Converted pictures are opaque, so they read
// alike in either 32-bit format.
bool copiesHeldPicture(const IDirect3DSurface9* source, const D3D9Rect& sr, IDirect3DSurface9* dest,
                       const D3D9Rect& dr)
{
    if (source == dest || !wholeSurface(sr, source) || !wholeSurface(dr, dest) || !source->heldPicture())
        return false;
    std::shared_ptr<const D3D9PlanarPicture> picture = source->sharedPicture();
    return picture && dest->holdPicture(std::move(picture));
}

// Rows of `work` pixel writes each, on the threads worth waking for them all.
void forRows(int rows, int64_t work, const std::function<void(int, int)>& band)
{
    D3D9ThreadPool::instance().runRows(rows, band, 8, int64_t(rows) * work);
}

}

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

bool IDirect3DDevice9::readVertex(uint32_t index, float position[4], uint32_t* color, float tex[4]) const
{
    const uint64_t offset = uint64_t(m_streamOffset) + uint64_t(index) * m_streamStride;
    if (!m_stream || m_streamStride == 0 || offset + m_streamStride > m_stream->length())
        return false;
    const uint8_t* p = m_stream->data() + offset;
    const uint8_t* end = p + m_streamStride;
    auto take = [&](void* out, size_t bytes) {
        if (p + bytes > end)
            return false;
        std::memcpy(out, p, bytes);
        p += bytes;
        return true;
    };
    position[3] = 1.0f;
    bool ok = (m_fvf & D3DFVF_XYZRHW) ? take(position, 16) : take(position, 12);
    *color = 0xFFFFFFFFu;
    if (ok && (m_fvf & D3DFVF_DIFFUSE))
        ok = take(color, 4);
    tex[0] = tex[1] = tex[2] = tex[3] = 0.0f;
    const int pairs = (m_fvf & D3DFVF_TEX2) ? 2 : ((m_fvf & D3DFVF_TEX1) ? 1 : 0);
    if (ok && pairs > 0)
        ok = take(tex, size_t(pairs) * 8);
    return ok;
}

HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount)
{
    std::vector<uint32_t> indices;
    const uint32_t count = type == D3DPT_TRIANGLELIST ? primitiveCount * 3 : primitiveCount + 2;
    indices.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        indices.push_back(startVertex + i);
    return drawVertices(type, indices, primitiveCount);
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertex, uint32_t,
                                               uint32_t, uint32_t startIndex, uint32_t primitiveCount)
{
    if (!m_indices)
        return D3DERR_INVALIDCALL;
    const uint64_t count = type == D3DPT_TRIANGLELIST ? uint64_t(primitiveCount) * 3 : primitiveCount + 2ull;
    if (uint64_t(startIndex) + count > m_indices->indexCount())
        return D3DERR_INVALIDCALL;
    // Scratch kept between draws: a mesh draw needs hundreds of thousands.
    thread_local std::vector<uint32_t> indices;
    indices.resize(count);
    for (uint64_t i = 0; i < count; ++i)
        indices[i] = uint32_t(int64_t(m_indices->index(uint32_t(startIndex + i))) + baseVertex);
    return drawVertices(type, indices, primitiveCount);
}

HRESULT IDirect3DDevice9::drawVertices(D3DPRIMITIVETYPE type, const std::vector<uint32_t>& vertexIndices,
                                       uint32_t primitiveCount)
{
    if (!m_target || !m_stream || primitiveCount == 0)
        return D3DERR_INVALIDCALL;
    if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLEFAN && type != D3DPT_TRIANGLESTRIP)
        return D3DERR_INVALIDCALL;
    ++m_drawCalls;
    // Fetch each distinct vertex once, through a table from vertex index to
    // fetched slot over the range the draw uses.
    thread_local std::vector<ClipVertex> fetched;
    thread_local std::vector<uint32_t> local;
    thread_local std::vector<int32_t> slot;
    fetched.clear();
    local.resize(vertexIndices.size());
    {
        const auto [lowest, highest] = std::minmax_element(vertexIndices.begin(), vertexIndices.end());
        const uint32_t base = *lowest;
        const uint64_t span = uint64_t(*highest) - base + 1;
        if (span > (uint64_t(1) << 24))
            return D3DERR_INVALIDCALL;
        slot.assign(size_t(span), -1);
        for (size_t i = 0; i < vertexIndices.size(); ++i) {
            int32_t& s = slot[vertexIndices[i] - base];
            if (s < 0) {
                ClipVertex cv;
                uint32_t argb;
                float tex[4];
                if (!readVertex(vertexIndices[i], cv.p, &argb, tex))
                    return D3DERR_INVALIDCALL;
                const D3D9Color c = D3D9Color::fromArgb(argb);
                cv.a[0] = tex[0];
                cv.a[1] = tex[1];
                cv.a[2] = tex[2];
                cv.a[3] = tex[3];
                cv.a[4] = c.r;
                cv.a[5] = c.g;
                cv.a[6] = c.b;
                cv.a[7] = c.a;
                s = int32_t(fetched.size());
                fetched.push_back(cv);
            }
            local[i] = uint32_t(s);
        }
    }
    // Triangles in vertex order of the primitive type.
    thread_local std::vector<uint32_t> triangles;
    triangles.clear();
    triangles.reserve(size_t(primitiveCount) * 3);
    for (uint32_t p = 0; p < primitiveCount; ++p) {
        if (type == D3DPT_TRIANGLELIST) {
            triangles.insert(triangles.end(), {local[3 * p], local[3 * p + 1], local[3 * p + 2]});
        } else if (type == D3DPT_TRIANGLEFAN) {
            triangles.insert(triangles.end(), {local[0], local[p + 1], local[p + 2]});
        } else {
            if (p % 2 == 0)
                triangles.insert(triangles.end(), {local[p], local[p + 1], local[p + 2]});
            else
                triangles.insert(triangles.end(), {local[p + 1], local[p], local[p + 2]});
        }
    }

    const bool pretransformed = (m_fvf & D3DFVF_XYZRHW) != 0;
    thread_local std::vector<D3D9RasterVertex> raster;
    thread_local std::vector<uint32_t> indices;
    raster.clear();
    indices.clear();
    auto toRaster = [](const ClipVertex& v, float x, float y, float z, float rhw) {
        D3D9RasterVertex r;
        r.x = x;
        r.y = y;
        r.z = z;
        r.rhw = rhw;
        r.u0 = v.a[0];
        r.v0 = v.a[1];
        r.u1 = v.a[2];
        r.v1 = v.a[3];
        r.color = {v.a[4], v.a[5], v.a[6], v.a[7]};
        return r;
    };
    if (pretransformed) {
        raster.reserve(fetched.size());
        for (const ClipVertex& v : fetched) {
            ClipVertex c = v;
            if (m_vertexStage == D3D9VertexStage::PassThrough2D) {
                c.a[2] = v.p[0];
                c.a[3] = v.p[1];
            }
            raster.push_back(toRaster(c, v.p[0], v.p[1], v.p[2], v.p[3] > 0.0f ? v.p[3] : 1.0f));
        }
        indices.swap(triangles);
    } else {
        const bool effectTransform = m_vertexStage == D3D9VertexStage::Transform3D;
        const bool fixedTransform = m_vertexStage == D3D9VertexStage::None && m_fixedTransforms;
        const bool transform = effectTransform || fixedTransform;
        D3DXMATRIX fixed;
        if (fixedTransform) {
            D3DXMatrixMultiply(&fixed, &m_world, &m_view);
            D3DXMatrixMultiply(&fixed, &fixed, &m_projection);
        }
        const D3DXMATRIX& m = fixedTransform ? fixed : m_transform;
        std::vector<ClipVertex> clip(fetched.size());
        for (size_t i = 0; i < fetched.size(); ++i) {
            const ClipVertex& v = fetched[i];
            ClipVertex c = v;
            if (transform) {
                for (int col = 0; col < 4; ++col)
                    c.p[col] = v.p[0] * m.m[0][col] + v.p[1] * m.m[1][col] + v.p[2] * m.m[2][col] + m.m[3][col];
                if (effectTransform) {
                    c.a[2] = v.p[0];
                    c.a[3] = v.p[1];
                }
            } else {
                c.p[3] = 1.0f;
            }
            clip[i] = c;
        }
        const float vx = float(m_viewport.X), vy = float(m_viewport.Y);
        const float vw = float(m_viewport.Width), vh = float(m_viewport.Height);
        auto project = [&](const ClipVertex& c) {
            const float rhw = 1.0f / c.p[3];
            const float x = vx + (c.p[0] * rhw + 1.0f) * 0.5f * vw;
            const float y = vy + (1.0f - c.p[1] * rhw) * 0.5f * vh;
            return toRaster(c, x, y, c.p[2] * rhw, rhw);
        };
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            std::vector<ClipVertex> poly = {clip[triangles[t]], clip[triangles[t + 1]], clip[triangles[t + 2]]};
            if (transform)
                poly = clipNear(poly);
            if (poly.size() < 3)
                continue;
            const uint32_t base = uint32_t(raster.size());
            for (const ClipVertex& c : poly)
                raster.push_back(transform ? project(c) : toRaster(c, c.p[0], c.p[1], c.p[2], 1.0f));
            for (uint32_t k = 1; k + 1 < poly.size(); ++k)
                indices.insert(indices.end(), {base, base + k, base + k + 1});
        }
    }
    std::shared_ptr<const D3D9PixelProgram> program = m_program;
    if (!program) {
        const D3DTEXTUREADDRESS address = m_addressU == D3DTADDRESS_WRAP ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
        program = std::make_shared<FixedStageProgram>(
            m_stageTexture ? D3D9Sampler::forTexture(m_stageTexture, D3DTEXF_LINEAR, address) : D3D9Sampler());
    }
    if (m_renderStates[D3DRS_ZENABLE]) {
        m_depth.drawTriangles(m_target, clipRect(), raster, indices, *program, blendState());
        return S_OK;
    }
    if (indices.empty())
        return S_OK;
    // Small draws wait in the target's composition batch, set up only if
    // it is composed.
    if (indices.size() / 3 <= D3D9Compositor::kMaxTriangles
        && D3D9Compositor::instance().queueVertices(m_target, clipRect(), raster, indices, program, blendState()))
        return S_OK;
    D3D9Rasterizer::drawTriangles(m_target, clipRect(), raster, indices, *program, blendState());
    return S_OK;
}

HRESULT IDirect3DDevice9::StretchRect(IDirect3DSurface9* source, const D3D9Rect* sourceRect,
                                      IDirect3DSurface9* dest, const D3D9Rect* destRect,
                                      D3DTEXTUREFILTERTYPE filter)
{
    if (!source || !dest)
        return D3DERR_INVALIDCALL;
    const D3D9Rect sr = sourceRect ? *sourceRect : D3D9Rect{0, 0, int32_t(source->width()), int32_t(source->height())};
    const D3D9Rect dr = destRect ? *destRect : D3D9Rect{0, 0, int32_t(dest->width()), int32_t(dest->height())};
    if (!rectInside(sr, source) || !rectInside(dr, dest))
        return D3DERR_INVALIDCALL;
    const D3DFORMAT sf = source->format(), df = dest->format();
    const bool video = isVideoFormat(sf);
    if (video && (sr.left % 2 || sr.width() % 2))
        return D3DERR_INVALIDCALL;
    const bool sameSize = sr.width() == dr.width() && sr.height() == dr.height();
    if (sameSize && is32Bit(sf) && is32Bit(df) && copiesHeldPicture(source, sr, dest, dr))
        return S_OK;
    // Waiting composition of either surface is done here, not in the row jobs.
    uint8_t* const destBits = dest->bits();
    const uint8_t* const sourceBits = static_cast<const IDirect3DSurface9*>(source)->bits();

    if ((video || is32Bit(sf)) && is32Bit(df)) {
        if (sameSize) {
            forRows(dr.height(), dr.width(), [&](int y0, int y1) {
                for (int y = y0; y < y1; ++y) {
                    uint32_t* out = reinterpret_cast<uint32_t*>(destBits + size_t(dr.top + y) * dest->pitch()) + dr.left;
                    if (video) {
                        D3D9PixelConvert::videoRowToBgra(source, uint32_t(sr.top + y), uint32_t(sr.left),
                                                         uint32_t(sr.width()), out);
                        continue;
                    }
                    const uint8_t* in = sourceBits + size_t(sr.top + y) * source->pitch() + size_t(sr.left) * 4;
                    if (sf == D3DFMT_X8R8G8B8)
                        D3D9PixelKernels::active().copyOpaque(out, reinterpret_cast<const uint32_t*>(in), sr.width());
                    else
                        std::memcpy(out, in, size_t(sr.width()) * 4);
                }
            });
            dest->touch();
            return S_OK;
        }
        IDirect3DSurface9* from = source;
        D3D9Rect fromRect = sr;
        if (video) {
            // Convert the source rectangle first, then scale it.
            from = IDirect3DSurface9::create(uint32_t(sr.width()), uint32_t(sr.height()), D3DFMT_X8R8G8B8,
                                             D3DPOOL_SYSTEMMEM, 0);
            if (!from)
                return D3DERR_OUTOFVIDEOMEMORY;
            forRows(sr.height(), sr.width(), [&](int y0, int y1) {
                for (int y = y0; y < y1; ++y)
                    D3D9PixelConvert::videoRowToBgra(source, uint32_t(sr.top + y), uint32_t(sr.left), uint32_t(sr.width()),
                                                     reinterpret_cast<uint32_t*>(from->bits() + size_t(y) * from->pitch()));
            });
            fromRect = {0, 0, sr.width(), sr.height()};
        }
        const D3D9Sampler sampler(from, filter == D3DTEXF_POINT ? D3DTEXF_POINT : D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
        const float sx = float(fromRect.width()) / float(dr.width());
        const float sy = float(fromRect.height()) / float(dr.height());
        const float fw = float(from->width()), fh = float(from->height());
        // Filtered: two source rows read for each pixel written.
        forRows(dr.height(), int64_t(dr.width()) * 2, [&](int y0, int y1) {
            std::vector<float> u(dr.width()), v(dr.width());
            for (int y = y0; y < y1; ++y) {
                uint32_t* out = reinterpret_cast<uint32_t*>(destBits + size_t(dr.top + y) * dest->pitch()) + dr.left;
                // Each row is one linear run of the source.
                D3D9Span span;
                span.count = dr.width();
                span.linear = true;
                span.u0 = (float(fromRect.left) + 0.5f * sx) / fw;
                span.du = sx / fw;
                span.v0 = (float(fromRect.top) + (float(y) + 0.5f) * sy) / fh;
                const D3D9LinearRun run = sampler.linearRun(span, out);
                if (run.pixels) {
                    if (run.opaque)
                        D3D9PixelKernels::active().copyOpaque(out, run.pixels, dr.width());
                    else if (run.pixels != out)
                        std::memcpy(out, run.pixels, size_t(dr.width()) * 4);
                    continue;
                }
                for (int x = 0; x < dr.width(); ++x) {
                    u[x] = (float(fromRect.left) + (float(x) + 0.5f) * sx) / fw;
                    v[x] = span.v0;
                }
                sampler.sampleSpanBgra(u.data(), v.data(), dr.width(), out);
            }
        });
        if (from != source)
            from->Release();
        dest->touch();
        return S_OK;
    }
    if (sf == D3DFMT_G32R32F && df == D3DFMT_G32R32F) {
        const D3D9Sampler sampler(source, filter == D3DTEXF_POINT ? D3DTEXF_POINT : D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
        const float sx = float(sr.width()) / float(dr.width());
        const float sy = float(sr.height()) / float(dr.height());
        for (int y = 0; y < dr.height(); ++y) {
            float* out = reinterpret_cast<float*>(dest->bits() + size_t(dr.top + y) * dest->pitch()) + 2 * dr.left;
            const float vv = (float(sr.top) + (float(y) + 0.5f) * sy) / float(source->height());
            for (int x = 0; x < dr.width(); ++x) {
                const D3D9Color c = sampler.sample((float(sr.left) + (float(x) + 0.5f) * sx) / float(source->width()), vv);
                out[2 * x] = c.r;
                out[2 * x + 1] = c.g;
            }
        }
        dest->touch();
        return S_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::UpdateSurface(IDirect3DSurface9* source, const D3D9Rect* sourceRect,
                                        IDirect3DSurface9* dest, const D3D9Point* destPoint)
{
    if (!source || !dest || source->format() != dest->format() || source->pool() != D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    const D3D9Rect sr = sourceRect ? *sourceRect : D3D9Rect{0, 0, int32_t(source->width()), int32_t(source->height())};
    const D3D9Point dp = destPoint ? *destPoint : D3D9Point{};
    const D3D9Rect dr{dp.x, dp.y, dp.x + sr.width(), dp.y + sr.height()};
    if (!rectInside(sr, source) || !rectInside(dr, dest) || isVideoFormat(source->format())
        || IDirect3DSurface9::isBlockFormat(source->format()))
        return D3DERR_INVALIDCALL;
    const int bpp = IDirect3DSurface9::bytesPerTexel(source->format());
    for (int y = 0; y < sr.height(); ++y)
        std::memcpy(dest->bits() + size_t(dr.top + y) * dest->pitch() + size_t(dr.left) * bpp,
                    source->bits() + size_t(sr.top + y) * source->pitch() + size_t(sr.left) * bpp,
                    size_t(sr.width()) * bpp);
    dest->touch();
    return S_OK;
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* dest)
{
    if (!renderTarget || !dest || dest->pool() != D3DPOOL_SYSTEMMEM || renderTarget->width() != dest->width()
        || renderTarget->height() != dest->height() || !is32Bit(renderTarget->format()) || !is32Bit(dest->format()))
        return D3DERR_INVALIDCALL;
    const size_t rowBytes = size_t(renderTarget->width()) * 4;
    for (uint32_t y = 0; y < renderTarget->height(); ++y)
        std::memcpy(dest->bits() + size_t(y) * dest->pitch(), renderTarget->bits() + size_t(y) * renderTarget->pitch(),
                    rowBytes);
    dest->touch();
    return S_OK;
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
