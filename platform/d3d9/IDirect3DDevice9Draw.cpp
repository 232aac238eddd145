// Drawing primitives: vertices read from the bound streams, clipped at the
// near plane and rasterised onto the render target through the bound pixel
// program or the fixed stage.
#include "d3d9/IDirect3DDevice9.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelConvert.h"
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9Sampler.h"
#include "d3d9/D3D9ThreadPool.h"
#include "d3d9/D3DXMath.h"
#include "d3d9/IDirect3DIndexBuffer9.h"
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

} // namespace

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
