// Item drawing of the Direct3D renderer: effects, parameters, techniques,
// quads and the deformation mesh.
#include "render/CD3DRenderEx.h"
#include "render/D3DEasyBlend.h"

#include "interfaces/RenderParamText.h"
#include "render/D3DItemGeometry.h"
#include "interfaces/RenderQuadFit.h"
#include "render/D3DRenderModule.h"

#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DIndexBuffer9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <QString>

#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kFvf2D = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2;
constexpr uint32_t kFvf3D = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr int kMeshSide = 257;
constexpr int kMeshVertices = kMeshSide * kMeshSide;
constexpr int kMeshTriangles = 256 * 256 * 2;

struct Vertex2D {
    float x, y, z, rhw;
    uint32_t color;
    float u, v, u2, v2;
};
static_assert(sizeof(Vertex2D) == 36, "2D vertices are 36 bytes");

struct Vertex3D {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex3D) == 24, "3D vertices are 24 bytes");

float snapCoordinate(double value)
{
    return float(std::floor(value + 0.5) - 0.5);
}

D3DXVECTOR4 colorVector(uint32_t argb)
{
    return {float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f, float(argb & 255) / 255.0f,
            float(argb >> 24) / 255.0f};
}

bool wholeTexture(const PointRect* source)
{
    return !source || (source->pt[3].x == 0 && source->pt[3].y == 0);
}

}

bool CD3DRenderEx::setParameter(D3DLoadedEffect* effect, const std::string& name, float value)
{
    const D3DXHANDLE h = effect ? effect->parameter(name) : 0;
    return h && effect->effect()->SetFloat(h, value) == S_OK;
}

bool CD3DRenderEx::setParameterInt(D3DLoadedEffect* effect, const std::string& name, int32_t value)
{
    const D3DXHANDLE h = effect ? effect->parameter(name) : 0;
    return h && effect->effect()->SetInt(h, value) == S_OK;
}

bool CD3DRenderEx::setParameterBool(D3DLoadedEffect* effect, const std::string& name, bool value)
{
    const D3DXHANDLE h = effect ? effect->parameter(name) : 0;
    return h && effect->effect()->SetBool(h, value) == S_OK;
}

bool CD3DRenderEx::setParameterColor(D3DLoadedEffect* effect, const std::string& name, uint32_t argb)
{
    const D3DXHANDLE h = effect ? effect->parameter(name) : 0;
    const D3DXVECTOR4 v = colorVector(argb);
    return h && effect->effect()->SetVector(h, &v) == S_OK;
}

bool CD3DRenderEx::setParameterMatrix(D3DLoadedEffect* effect, const std::string& name, const float* m)
{
    const D3DXHANDLE h = effect ? effect->parameter(name) : 0;
    D3DXMATRIX matrix;
    std::memcpy(matrix.m, m, sizeof matrix.m);
    return h && effect->effect()->SetMatrix(h, &matrix) == S_OK;
}

bool CD3DRenderEx::setParameterVector(D3DLoadedEffect* effect, const std::string& name, const float* v)
{
    const D3DXHANDLE h = effect ? effect->parameter(name) : 0;
    const D3DXVECTOR4 vector{v[0], v[1], v[2], v[3]};
    return h && effect->effect()->SetVector(h, &vector) == S_OK;
}

bool CD3DRenderEx::setParameterTexture(D3DLoadedEffect* effect, const std::string& name, RenderObjectId id)
{
    if (!effect)
        return false;
    const D3DTextureRecord* record = texture(id);
    if (!record)
        return false;
    ID3DXEffect* e = effect->effect();
    if (record->contentCode == CONTENT_YUV444) {
        const bool bt709 = record->frame && record->frame->colorspace == AVCOL_SPC_BT709;
        setParameterInt(effect, "g_iColorSpace", bt709 ? 2 : 1);
    }
    if (record->contentCode == CONTENT_YUV420_PLANES) {
        bool ok = true;
        const char* names[3] = {"g_TexY", "g_TexU", "g_TexV"};
        for (int i = 0; i < 3; ++i) {
            const D3DXHANDLE h = effect->parameter(names[i]);
            ok = h && e->SetTexture(h, record->planes[i]) == S_OK && ok;
        }
        return ok;
    }
    if (record->contentCode == CONTENT_NV12_PLANES) {
        const D3DXHANDLE y = effect->parameter("g_TexY"), uv = effect->parameter("g_TexU");
        return y && uv && e->SetTexture(y, record->planes[0]) == S_OK && e->SetTexture(uv, record->planes[1]) == S_OK;
    }
    const D3DXHANDLE h = effect->parameter(name);
    return h && e->SetTexture(h, record->planes[0]) == S_OK;
}

bool CD3DRenderEx::setTechnique(D3DLoadedEffect* effect, const std::string& name)
{
    const D3DXHANDLE h = effect ? effect->technique(name) : 0;
    if (!h || effect->effect()->SetTechnique(h) != S_OK)
        return false;
    m_lastTechnique = name;
    return true;
}

void CD3DRenderEx::bindItemParameters(D3DLoadedEffect* e, const D3DTextureRecord& record, const DrawProperties& p,
                                      const PointRect& source, const PointRect& dest)
{
    const VIDEO_PROPERTY& v = p.videoProperty;
    const float rw = record.requestedWidth != 0 ? float(record.requestedWidth) : 1.0f;
    const float rh = record.requestedHeight != 0 ? float(record.requestedHeight) : 1.0f;
    setParameter(e, "g_LeftClip", v.clipLeft / rw);
    setParameter(e, "g_RightClip", v.clipRight / rw);
    setParameter(e, "g_UpClip", v.clipTop / rh);
    setParameter(e, "g_DownClip", v.clipBottom / rh);
    setParameterBool(e, "g_bEnableFileAlpha", p.alphaChannel != 0);
    setParameterBool(e, "g_bEnable16_235To0_255", p.ycStretch != 0);
    setParameterBool(e, "g_bHorMirror", p.mirrorHorizontal != 0);
    setParameterBool(e, "g_bVerMirror", p.mirrorVertical != 0);
    setParameterBool(e, "g_bClipStretch", p.clipStretch != 0);
    float brightness = v.brightness, contrast = v.contrast, saturation = v.saturation;
    if (p.hdrToSdr) {
        brightness = 0.08f;
        contrast = 0.5f;
        saturation = 0.6f;
    }
    setParameter(e, "g_Contrast", contrast * 0.5f + 0.5f);
    setParameter(e, "g_Saturation", saturation * 0.5f + 0.5f);
    setParameter(e, "g_Bright", brightness * 0.5f + 0.5f);
    setParameter(e, "g_Alpha", v.alpha);
    setParameter(e, "g_Feather", v.feather);
    setParameter(e, "g_CircleCorner", v.cornerRounding);
    setParameterBool(e, "g_bEnableMatte", p.matteEnabled != 0);
    setParameterColor(e, "g_MatteColor", p.matteColor);
    setParameter(e, "g_MatteRange", p.matteRange);
    setParameterBool(e, "g_bDarkCompensate", p.darkCompensate != 0);
    setParameterColor(e, "g_DarkCompColor", p.darkColor);
    setParameterBool(e, "g_bEnableForeColor", p.foreColorEnabled != 0);
    if (p.foreColorEnabled)
        setParameterColor(e, "g_ForeColor", p.foreColor);
    if (p.maskEnabled && p.maskTexture != 0) {
        setParameterBool(e, "g_bEnableCover", true);
        setParameterBool(e, "g_bCoverReverse", p.maskReversed != 0);
        setParameterTexture(e, "g_CoverTex", p.maskTexture);
    } else {
        setParameterBool(e, "g_bEnableCover", false);
    }
    if (p.mapEnabled && p.mapTexture != 0) {
        setParameterBool(e, "g_bEnableMap", true);
        setParameterTexture(e, "g_MapTex", p.mapTexture);
    } else {
        setParameterBool(e, "g_bEnableMap", false);
    }
    setParameterBool(e, "g_bFourSample", p.fourCorner != 0);
    if (p.fourCorner) {
        DPOINT s[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        if (!wholeTexture(&source)) {
            const double refW = p.referenceWidth != 0 ? p.referenceWidth : 1;
            const double refH = p.referenceHeight != 0 ? p.referenceHeight : 1;
            for (int i = 0; i < 4; ++i)
                s[i] = {source.pt[i].x / refW, source.pt[i].y / refH};
        }
        float inverse[16];
        if (RenderQuadFit::fourCornerMatrix(dest, inverse))
            setParameterMatrix(e, "g_matFourSample", inverse);
        const int order[4] = {0, 1, 3, 2};
        float u[4], vv[4];
        for (int i = 0; i < 4; ++i) {
            u[i] = float(s[order[i]].x);
            vv[i] = float(s[order[i]].y);
        }
        setParameterVector(e, "g_vecFourSampleU", u);
        setParameterVector(e, "g_vecFourSampleV", vv);
    }
}

void CD3DRenderEx::bindParameterMap(D3DLoadedEffect* e, const DrawRequest& request)
{
    for (const auto& [key, param] : request.params) {
        if (param.type == "FLOAT") {
            setParameter(e, param.name, float(RenderParamText::toDouble(param.value)));
        } else if (param.type == "INT") {
            setParameterInt(e, param.name, RenderParamText::toInt(param.value));
        } else if (param.type == "BOOL") {
            setParameterBool(e, param.name, RenderParamText::toBool(param.value));
        } else if (param.type == "TEXTURE") {
            const int64_t id = RenderParamText::toInt64(param.value);
            if (id > 0)
                setParameterTexture(e, param.name, RenderObjectId(id));
        } else if (param.type == "FLOAT4") {
            setParameterColor(e, param.name, uint32_t(RenderParamText::toInt64(param.value)));
        } else {
            m_status.reportOnce(RENDER_STATUS_PARAMETER_UNKNOWN, param.name + "/" + param.type,
                                "effect parameter " + param.name + " has unknown type \"" + param.type + "\"");
        }
    }
}

bool CD3DRenderEx::DrawTexture(RenderObjectId id, const PointRect* sourceIn, const PointRect* destIn,
                               const DrawRequest* request)
{
    if (!request || !m_device)
        return false;
    D3DTextureRecord* record = texture(id);
    if (!record || !record->planes[0])
        return false;
    D3DRenderModule::countDraw();
    const DrawProperties* properties = request->properties;
    if (properties && properties->warpEnabled && m_warps.count(properties->warpId)) {
        if (D3DEasyBlend::IsAvailable())
            return drawWarped(*record, *properties);
        // Without the SDK the picture still reaches the wall, only uncorrected.
        m_status.reportOnce(RENDER_STATUS_WARP_UNAVAILABLE, "sdk",
                            "projector warp: the EasyBlend SDK is not available on this system; "
                            "items with warp on are drawn unwarped");
    }
    if (!destIn)
        return false;
    D3DLoadedEffect* effect = effectOfRequest(request->effect);
    if (!effect)
        return false;
    setParameterTexture(effect, "g_Tex", id);
    setParameter(effect, "g_TexWidth", float(record->width));
    setParameter(effect, "g_TexHeight", float(record->height));
    PointRect source = sourceIn ? *sourceIn : PointRect{};
    PointRect dest = *destIn;
    const bool isMain = request->effect == "main";
    const bool autoTechnique = isMain && request->technique == "auto";
    if (autoTechnique) {
        if (!properties)
            return false;
        const DrawProperties& p = *properties;
        if (p.aspectMode == 1) {
            const double textureAspect = double(record->width) * record->pixelAspect / double(std::max(1, record->height));
            const std::vector<PointRect> bars = RenderQuadFit::fitWithBars(&dest, p.ratio, textureAspect);
            if (!p.noBars) {
                ShapeStyle bar{p.barColor, 1, 3, 0};
                for (const PointRect& q : bars)
                    DrawShape(&q, &bar);
            }
        } else if (p.aspectMode == 2) {
            RenderQuadFit::fitOneToOne(&source, &dest, record->width, record->height);
        }
        bindItemParameters(effect, *record, p, source, dest);
        if (p.meshEnabled && p.meshData && p.meshWidth == kDeformMeshSize && p.meshHeight == kDeformMeshSize)
            return drawMesh(effect, dest, p);
        setTechnique(effect, D3DItemGeometry::chooseTechnique(p, m_drawMode == DRAW_MODE_2D));
    } else if (isMain) {
        setTechnique(effect, request->technique);
    } else {
        bindParameterMap(effect, *request);
        setTechnique(effect, request->technique);
    }
    return drawQuad(effect, *record, source, dest, autoTechnique, properties);
}

bool CD3DRenderEx::drawQuad(D3DLoadedEffect* effect, const D3DTextureRecord& record, const PointRect& source,
                            const PointRect& dest, bool autoTechnique, const DrawProperties* properties)
{
    // Texture coordinates of top-left, top-right, bottom-right, bottom-left.
    float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    if (!wholeTexture(&source)) {
        const double rw = record.requestedWidth != 0 ? record.requestedWidth : 1;
        const double rh = record.requestedHeight != 0 ? record.requestedHeight : 1;
        const int order[4] = {0, 1, 3, 2};
        for (int i = 0; i < 4; ++i) {
            u[i] = float(source.pt[order[i]].x / rw);
            v[i] = float(source.pt[order[i]].y / rh);
        }
    } else if ((record.contentCode == CONTENT_DXT || record.contentCode == CONTENT_HAP_YCOCG)
               && (record.requestedWidth != record.width || record.requestedHeight != record.height)) {
        const float hs = float(record.requestedWidth) / float(record.width);
        const float vs = float(record.requestedHeight) / float(record.height);
        float u0 = 0, u1 = hs, v0 = 0, v1 = vs;
        if (autoTechnique && properties && properties->mirrorHorizontal) {
            u0 = 1 - hs;
            u1 = 1;
        }
        if (autoTechnique && properties && properties->mirrorVertical) {
            v0 = 1 - vs;
            v1 = 1;
        }
        const float uu[4] = {u0, u1, u1, u0}, vv[4] = {v0, v0, v1, v1};
        std::memcpy(u, uu, sizeof u);
        std::memcpy(v, vv, sizeof v);
    }
    const int order[4] = {0, 1, 3, 2};
    if (m_drawMode == DRAW_MODE_2D) {
        Vertex2D* vertices = nullptr;
        if (!m_buffer2D || m_buffer2D->Lock(0, 4 * sizeof(Vertex2D), reinterpret_cast<void**>(&vertices), D3DLOCK_DISCARD) != S_OK)
            return false;
        for (int i = 0; i < 4; ++i) {
            const DPOINT& p = dest.pt[order[i]];
            const float x = snapCoordinate(p.x), y = snapCoordinate(p.y);
            vertices[i] = {x, y, 0.0f, 1.0f, 0xFFFFFFFFu, u[i], v[i], x, y};
        }
        m_buffer2D->Unlock();
        m_device->SetStreamSource(0, m_buffer2D, 0, sizeof(Vertex2D));
        m_device->SetFVF(kFvf2D);
    } else {
        Vertex3D* vertices = nullptr;
        if (!m_quadBuffer || m_quadBuffer->Lock(0, 4 * sizeof(Vertex3D), reinterpret_cast<void**>(&vertices), D3DLOCK_DISCARD) != S_OK)
            return false;
        for (int i = 0; i < 4; ++i) {
            const DPOINT& p = dest.pt[order[i]];
            vertices[i] = {snapCoordinate(p.x), snapCoordinate(p.y), 0.0f, 0xFFFFFFFFu, u[i], v[i]};
        }
        m_quadBuffer->Unlock();
        m_device->SetStreamSource(0, m_quadBuffer, 0, sizeof(Vertex3D));
        m_device->SetFVF(kFvf3D);
    }
    EnableAlphaBlend(1);
    runEffect(effect, D3DPT_TRIANGLEFAN, 2, false);
    return true;
}

bool CD3DRenderEx::runEffect(D3DLoadedEffect* effect, D3DPRIMITIVETYPE type, uint32_t primitives, bool indexed)
{
    ID3DXEffect* e = effect->effect();
    const bool scene = m_device->BeginScene() == S_OK;
    uint32_t passes = 0;
    bool ok = e->Begin(&passes, 0) == S_OK;
    for (uint32_t pass = 0; ok && pass < passes; ++pass) {
        e->BeginPass(pass);
        if (indexed)
            m_device->DrawIndexedPrimitive(type, 0, 0, kMeshVertices, 0, primitives);
        else
            m_device->DrawPrimitive(type, 0, primitives);
        e->EndPass();
    }
    if (ok)
        e->End();
    if (scene)
        m_device->EndScene();
    return ok;
}

bool CD3DRenderEx::drawMesh(D3DLoadedEffect* effect, const PointRect& dest, const DrawProperties& p)
{
    if (m_meshCapacity == 4) {
        if (m_buffer2D)
            m_buffer2D->Release();
        m_buffer2D = nullptr;
        if (m_device->CreateVertexBuffer(kMeshVertices * sizeof(Vertex2D), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                         kFvf2D, D3DPOOL_DEFAULT, &m_buffer2D, nullptr) != S_OK)
            return false;
        m_meshCapacity = kMeshVertices;
    }
    if (!m_meshIndices) {
        if (m_device->CreateIndexBuffer(0x180000, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, D3DFMT_INDEX32,
                                        D3DPOOL_DEFAULT, &m_meshIndices, nullptr) != S_OK)
            return false;
        uint32_t* indices = nullptr;
        m_meshIndices->Lock(0, 0, reinterpret_cast<void**>(&indices), D3DLOCK_DISCARD);
        size_t n = 0;
        for (uint32_t r = 0; r < 256; ++r)
            for (uint32_t c = 0; c < 256; ++c) {
                const uint32_t t = r * kMeshSide + c;
                const uint32_t cell[6] = {t, t + 258, t + 257, t, t + 1, t + 258};
                std::memcpy(indices + n, cell, sizeof cell);
                n += 6;
            }
        m_meshIndices->Unlock();
    }
    Vertex2D* vertices = nullptr;
    if (m_buffer2D->Lock(0, kMeshVertices * sizeof(Vertex2D), reinterpret_cast<void**>(&vertices), D3DLOCK_DISCARD) != S_OK)
        return false;
    const DPOINT* c = dest.pt;
    const float x0 = snapCoordinate(c[0].x), y0 = snapCoordinate(c[0].y);
    const float width = float(c[1].x - c[0].x), height = float(c[3].y - c[1].y);
    for (int i = 0; i < kMeshSide; ++i)
        for (int k = 0; k < kMeshSide; ++k) {
            float g[2];
            std::memcpy(g, p.meshData + (size_t(i) * kMeshSide + k) * sizeof g, sizeof g);
            const float x = x0 + width * g[0], y = y0 + height * g[1];
            vertices[i * kMeshSide + k] = {x, y, 0.0f, 1.0f, 0xFFFFFFFFu, float(k) / 256.0f, float(i) / 256.0f, x, y};
        }
    m_buffer2D->Unlock();
    setTechnique(effect, "TextureColor_Projector_2D_Tech");
    EnableAlphaBlend(1);
    m_device->SetStreamSource(0, m_buffer2D, 0, sizeof(Vertex2D));
    m_device->SetIndices(m_meshIndices);
    m_device->SetFVF(kFvf2D);
    runEffect(effect, D3DPT_TRIANGLELIST, kMeshTriangles, true);
    return true;
}
