// Item drawing of the OpenGL renderer: the main program with the item's
// properties (technique "low", "middle" or "high"), a named technique of the
// main program, or a named effect with its parameter table.
#include "paint/COpenGlPaint.h"

#include "paint/GlEffectSources.h"

#include "paint/GlErrorCheck.h"
#include "paint/GlPathGeometry.h"
#include "paint/GlTextureRecord.h"
#include "paint/GlVectorPainter.h"

#include "interfaces/RenderParamText.h"
#include "interfaces/RenderQuadFit.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace {

std::array<GLfloat, 4> colorVector(uint32_t argb)
{
    return {float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f, float(argb & 255) / 255.0f,
            float(argb >> 24) / 255.0f};
}

bool neutralFlags(const DrawProperties& p)
{
    const VIDEO_PROPERTY& v = p.videoProperty;
    return v.clipLeft == 0 && v.clipRight == 0 && v.clipTop == 0 && v.clipBottom == 0 && !p.matteEnabled
        && !p.maskEnabled && !p.mapEnabled && v.cornerRounding == 0 && !p.mirrorHorizontal && !p.mirrorVertical
        && !p.fourCorner && !p.darkCompensate;
}

void setFloat(CELLEffectMgr& e, const char* name, float value)
{
    e.setFloats(name, 1, &value);
}

void setColor(CELLEffectMgr& e, const char* name, uint32_t argb)
{
    const std::array<GLfloat, 4> c = colorVector(argb);
    e.setFloats(name, 4, c.data());
}

} // namespace

// The colour adjustment's brightness, saturation and contrast around 0.5
// (0.5 leaves the colour unchanged); HDR pictures shown as SDR take fixed ones.
static void adjustmentValues(const DrawProperties& p, float* b, float* s, float* k)
{
    const VIDEO_PROPERTY& v = p.videoProperty;
    float brightness = v.brightness, contrast = v.contrast, saturation = v.saturation;
    if (p.hdrToSdr) {
        brightness = 0.08f;
        contrast = 0.5f;
        saturation = 0.6f;
    }
    *b = 0.5f + brightness * 0.5f;
    *s = 0.5f + saturation * 0.5f;
    *k = 0.5f + contrast * 0.5f;
}

// What the main program would otherwise work out on every fragment: the
// video levels and the colour adjustment folded into one scale of the
// colour, one of its grey and an offset.
static std::array<GLfloat, 4> colourTerms(const DrawProperties& p)
{
    float b = 0, s = 0, k = 0;
    adjustmentValues(p, &b, &s, &k);
    const float levelScale = p.ycStretch ? 255.0f / 219.0f : 1.0f;
    const float levelOffset = p.ycStretch ? -16.0f / 219.0f : 0.0f;
    const float scale = 8.0f * b * s * k;
    const float greyScale = 2.0f * k * (1.0f - 2.0f * s);
    const float offset = 0.5f - k;
    return {levelScale * scale, levelScale * greyScale, levelOffset * (scale + greyScale) + offset, 0.0f};
}

// The main program's form for a draw: without the grey and offset terms
// when both are 0, and with the file's alpha as it is when the item's is 1.
static std::string mainDefines(const DrawProperties& p)
{
    const std::array<GLfloat, 4> terms = colourTerms(p);
    std::string defines = terms[1] == 0.0f && terms[2] == 0.0f ? "#define COLOUR_SCALE_ONLY\n" : "";
    if (p.alphaChannel != 0 && p.videoProperty.alpha == 1.0f)
        defines += "#define FILE_ALPHA_ONLY\n";
    if (p.videoProperty.feather > 0)
        defines += "#define FEATHERED\n";
    return defines;
}

// The technique of the main program for an item's properties: the cheapest
// that covers them.
static const char* itemTechnique(const DrawProperties& p, int kind)
{
    const VIDEO_PROPERTY& v = p.videoProperty;
    const bool colourUnchanged = v.alpha == 1.0f && v.brightness == 0 && v.contrast == 0 && v.saturation == 0
        && !p.ycStretch && !p.hdrToSdr;
    if (neutralFlags(p) && p.alphaChannel && v.feather == 0 && colourUnchanged
        && (kind == GL_KIND_BGRA || kind == GL_KIND_RGBA))
        return "TextureColor_2D_Tech";
    // Without its alpha and unchanged, a picture needs neither the colour
    // pass of "middle" nor blending: it is copied.
    if (neutralFlags(p) && !p.alphaChannel && v.feather == 0 && colourUnchanged
        && (kind == GL_KIND_BGRA || kind == GL_KIND_RGBA))
        return "TextureOpaque";
    if (neutralFlags(p) && p.alphaChannel && v.feather == 0)
        return "low";
    if (neutralFlags(p))
        return "middle";
    return "high";
}

// The effect's programs of the current target's context: a swap chain's
// own, or the main context's for texture targets.
CELLEffectMgr* COpenGlPaint::effectFor(const std::string& name)
{
    SwapChain* chain = m_targetKind == RENDER_TARGET_DISPLAY ? swapChain(m_targetId) : nullptr;
    std::map<std::string, std::unique_ptr<CELLEffectMgr>>& table = chain ? chain->effects : m_effects;
    auto it = table.find(name);
    if (it != table.end())
        return it->second.get();
    std::string text = GlEffectSources::effectText(name);
    if (text.empty())
        return nullptr;
    auto effect = std::make_unique<CELLEffectMgr>(name, std::move(text));
    CELLEffectMgr* result = effect.get();
    table.emplace(name, std::move(effect));
    return result;
}

bool COpenGlPaint::DrawTexture(RenderObjectId id, const PointRect* sourceIn, const PointRect* destIn,
                               const DrawRequest* request)
{
    if (!request || !destIn || !onRenderThread("DrawTexture"))
        return false;
    GlTextureRecord* record = texture(id);
    // A texture without a picture yet draws nothing (rather than a red quad).
    if (!record || record->kind == GL_KIND_NONE)
        return false;
    s_drawCount.fetch_add(1);
    if (request->properties && request->properties->warpEnabled) {
        m_log.warnOnce("warp", "", "GlPaint: projector warps are not available with the OpenGL renderer");
        return false;
    }
    Target target;
    if (!currentTarget(&target))
        return false;
    CELLEffectMgr* effect = effectFor(request->effect);
    if (!effect)
        return false;
    const PointRect source = sourceIn ? *sourceIn : PointRect{};
    targetWritten();
    return drawItem(*record, source, *destIn, *request, *effect);
}

bool COpenGlPaint::drawItem(GlTextureRecord& record, PointRect source, PointRect dest, const DrawRequest& request,
                            CELLEffectMgr& effect)
{
    const bool isMain = request.effect == "main";
    const DrawProperties* p = request.properties;
    if (isMain && request.technique == "auto") {
        if (!p)
            return false;
        if (p->aspectMode == 1) {
            const double textureAspect = double(record.width) * record.pixelAspect / double(std::max(1, record.height));
            const std::vector<PointRect> bars = RenderQuadFit::fitWithBars(&dest, p->ratio, textureAspect);
            if (!p->noBars)
                fillQuadsOpaque(bars, p->barColor);
        } else if (p->aspectMode == 2) {
            RenderQuadFit::fitOneToOne(&source, &dest, record.width, record.height);
        }
        const bool mesh = p->meshEnabled && p->meshData && p->meshWidth == kDeformMeshSize
            && p->meshHeight == kDeformMeshSize;
        effect.useTechnique(mesh ? "projector" : itemTechnique(*p, record.kind), record.kind,
                            mesh ? std::string() : mainDefines(*p));
        if (effect.active()->isBuilt())
            setItemUniforms(effect, record, *p, source, dest);
        if (mesh) {
            m_lastTechnique = "projector";
            return drawMesh(effect, record, dest, *p);
        }
    } else if (isMain) {
        effect.useTechnique(request.technique.c_str(), record.kind);
    } else {
        effect.useTechnique(request.technique.c_str(), record.kind);
        if (effect.active()->isBuilt())
            setParameterTable(effect, request);
    }
    m_lastTechnique = effect.active()->technique();
    if (!effect.active()->isBuilt()) {
        // Logged with the compiler's message when the technique was built.
        effect.end();
        return false;
    }
    drawQuad(effect, record, source, dest);
    return true;
}

// Besides the colour terms: the alpha as a factor of the file's alpha and a
// constant, and the feather ramp's steepness.
void COpenGlPaint::setDerivedTerms(CELLEffectMgr& e, const DrawProperties& p)
{
    const VIDEO_PROPERTY& v = p.videoProperty;
    e.setFloats("g_vColourTerms", 4, colourTerms(p).data());
    const bool fileAlpha = p.alphaChannel != 0;
    const GLfloat alpha[2] = {fileAlpha ? v.alpha : 0.0f, fileAlpha ? 0.0f : v.alpha};
    e.setFloats("g_vAlphaTerms", 2, alpha);
    setFloat(e, "g_fFeatherEdge", v.feather > 0 ? 2.0f / v.feather : 0.0f);
}

void COpenGlPaint::setItemUniforms(CELLEffectMgr& e, const GlTextureRecord& record, const DrawProperties& p,
                                   const PointRect& source, const PointRect& dest)
{
    const VIDEO_PROPERTY& v = p.videoProperty;
    const float tw = record.width != 0 ? float(record.width) : 1.0f;
    const float th = record.height != 0 ? float(record.height) : 1.0f;
    setFloat(e, "g_fLeftClip", v.clipLeft / tw);
    setFloat(e, "g_fRightClip", v.clipRight / tw);
    setFloat(e, "g_fUpClip", v.clipTop / th);
    setFloat(e, "g_fDownClip", v.clipBottom / th);
    float b = 0, s = 0, k = 0;
    adjustmentValues(p, &b, &s, &k);
    setFloat(e, "g_fAlpha", v.alpha);
    setFloat(e, "g_fBrightness", b);
    setFloat(e, "g_fContrast", k);
    setFloat(e, "g_fSaturation", s);
    setFloat(e, "g_fFeather", v.feather);
    setDerivedTerms(e, p);
    setFloat(e, "g_fCircleCorner", v.cornerRounding);
    // Corner rounding measures in the destination's pixels.
    setFloat(e, "g_fLong", float(RenderQuadFit::edgeLength(dest.pt[0], dest.pt[1])));
    setFloat(e, "g_fWide", float(RenderQuadFit::edgeLength(dest.pt[0], dest.pt[2])));
    e.setBool("g_bEnableFileAlpha", p.alphaChannel != 0);
    e.setBool("g_bEnable16_235To0_255", p.ycStretch != 0);
    e.setBool("g_bHorMirror", p.mirrorHorizontal != 0);
    e.setBool("g_bVerMirror", p.mirrorVertical != 0);
    e.setBool("g_bClipStretch", p.clipStretch != 0);
    e.setBool("g_bEnableMatte", p.matteEnabled != 0);
    setColor(e, "g_MatteColor", p.matteColor);
    setFloat(e, "g_fMatteRange", p.matteRange);
    e.setBool("g_bDarkCompensate", p.darkCompensate != 0);
    setColor(e, "g_DarkCompColor", p.darkColor);
    e.setBool("g_bEnableForeColor", p.foreColorEnabled != 0);
    setColor(e, "g_ForeColor", p.foreColor);
    const GlTextureRecord* cover = p.maskEnabled ? texture(p.maskTexture) : nullptr;
    e.setBool("g_bEnableCover", cover && cover->kind != GL_KIND_NONE);
    if (cover && cover->kind != GL_KIND_NONE) {
        e.setBool("g_bCoverReverse", p.maskReversed != 0);
        e.setTexture("_textureCover", *cover);
    }
    const GlTextureRecord* map = p.mapEnabled ? texture(p.mapTexture) : nullptr;
    e.setBool("g_bEnableMap", map && map->kind != GL_KIND_NONE);
    if (map && map->kind != GL_KIND_NONE)
        e.setTexture("_textureMap", *map);
    e.setBool("g_bFourSample", p.fourCorner != 0);
    if (p.fourCorner) {
        DPOINT s[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        if (!RenderQuadFit::isWholeTexture(&source)) {
            const double refW = p.referenceWidth != 0 ? p.referenceWidth : 1;
            const double refH = p.referenceHeight != 0 ? p.referenceHeight : 1;
            for (int i = 0; i < 4; ++i)
                s[i] = {source.pt[i].x / refW, source.pt[i].y / refH};
        }
        float inverse[16];
        if (RenderQuadFit::fourCornerMatrix(dest, inverse))
            e.setMatrix("g_matFourSample", 4, inverse);
        const int order[4] = {0, 1, 3, 2};
        float u[4], w[4];
        for (int i = 0; i < 4; ++i) {
            u[i] = float(s[order[i]].x);
            w[i] = float(s[order[i]].y);
        }
        e.setFloats("g_vecFourSampleU", 4, u);
        e.setFloats("g_vecFourSampleV", 4, w);
    }
}

void COpenGlPaint::setParameterTable(CELLEffectMgr& e, const DrawRequest& request)
{
    for (const auto& [key, param] : request.params) {
        if (param.type == "FLOAT") {
            setFloat(e, param.name.c_str(), float(RenderParamText::toDouble(param.value)));
        } else if (param.type == "INT") {
            const GLint value = RenderParamText::toInt(param.value);
            e.setInts(param.name, 1, &value);
        } else if (param.type == "BOOL") {
            e.setBool(param.name, RenderParamText::toBool(param.value));
        } else if (param.type == "TEXTURE") {
            const GlTextureRecord* record = texture(RenderObjectId(RenderParamText::toInt64(param.value)));
            if (record && record->kind != GL_KIND_NONE)
                e.setTexture(param.name, *record);
        } else if (param.type == "FLOAT4") {
            setColor(e, param.name.c_str(), uint32_t(RenderParamText::toInt64(param.value)));
        } else {
            m_log.warnOnce("parameter", param.name + "/" + param.type,
                           "GlPaint: effect parameter " + param.name + " has unknown type \"" + param.type + "\"");
        }
    }
}

// True when a packed picture lands texel for pixel on the target (2D, axis
// aligned, same size) through a technique that samples where it draws:
// filtering would change nothing then.
bool COpenGlPaint::drawnOneToOne(const GlTextureRecord& record, const PointRect& source, const PointRect& dest,
                                 const std::string& technique) const
{
    if (m_drawMode != DRAW_MODE_2D || (record.kind != GL_KIND_BGRA && record.kind != GL_KIND_RGBA)
        || (technique != "TextureColor_2D_Tech" && technique != "NoEffect" && technique != "low"
            && technique != "middle" && technique != "TextureOpaque"))
        return false;
    auto rounded = [](double v) { return std::floor(v + 0.5); };
    const DPOINT* d = dest.pt;
    const double x0 = rounded(d[0].x), x1 = rounded(d[1].x), y0 = rounded(d[0].y), y2 = rounded(d[2].y);
    if (rounded(d[2].x) != x0 || rounded(d[3].x) != x1 || rounded(d[1].y) != y0 || rounded(d[3].y) != y2)
        return false;
    if (!RenderQuadFit::isWholeTexture(&source))
        return false;
    return record.width == record.storageWidth && record.height == record.storageHeight
        && x1 - x0 == record.storageWidth && y2 - y0 == record.storageHeight;
}

// A texture drawn without its alpha, one texel to one pixel, over the whole
// of a window (a window's real texture during a cut or fade) is copied onto
// it by the driver rather than drawn: with both held in BGRA order that is
// a copy of rows, where a drawn quad is a fragment program run for every
// pixel (on a software rasterizer, the largest part of such a frame). The
// window then holds the texture's alpha too, which is what it would hold had
// the canvas been drawn onto it directly: the texture starts from the
// window's background. Not for a multisampled window, which cannot be
// copied into, nor where the scissor is smaller than the window.
bool COpenGlPaint::copyWholeOntoWindow(const GlTextureRecord& record, const PointRect& source, const PointRect& dest,
                                       const std::string& technique)
{
    if (m_targetKind != RENDER_TARGET_DISPLAY || technique != "TextureOpaque" || record.kind != GL_KIND_BGRA)
        return false;
    SwapChain* chain = swapChain(m_targetId);
    if (!chain || chain->multisampled || record.storageWidth != chain->width || record.storageHeight != chain->height
        || std::floor(dest.pt[0].x + 0.5) != 0 || std::floor(dest.pt[0].y + 0.5) != 0
        || !drawnOneToOne(record, source, dest, technique))
        return false;
    if (m_viewportSet
        && (m_viewport.x > 0 || m_viewport.y > 0 || m_viewport.x + m_viewport.width < chain->width
            || m_viewport.y + m_viewport.height < chain->height))
        return false;
    if (!chain->copyFramebuffer)
        GL_CALL(glGenFramebuffers(1, &chain->copyFramebuffer));
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, chain->copyFramebuffer));
    GL_CALL(glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, record.textures[0], 0));
    GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
    GL_CALL(glDisable(GL_SCISSOR_TEST));
    // The texture's top row first; the window's is its last in GL terms.
    GL_CALL(glBlitFramebuffer(0, 0, chain->width, chain->height, 0, chain->height, chain->width, 0, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST));
    GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    applyViewport();
    return true;
}

void COpenGlPaint::drawQuad(CELLEffectMgr& e, const GlTextureRecord& record, const PointRect& source,
                            const PointRect& dest)
{
    CELLEffectProgram* program = e.active();
    if (copyWholeOntoWindow(record, source, dest, program->technique())) {
        e.end();
        return;
    }
    const GLuint pictureUnit = GLuint(e.nextTextureUnit());
    e.setTexture("_texture", record);
    const bool nearest = drawnOneToOne(record, source, dest, program->technique());
    if (nearest)
        GL_CALL(glBindSampler(pictureUnit, m_nearestSampler));
    setFloat(e, "g_TexWidth", float(record.width));
    setFloat(e, "g_TexHeight", float(record.height));
    const std::array<float, 16> mvp = drawMatrix().toFloats();
    if (program->mvpLocation() >= 0)
        GL_CALL(glUniformMatrix4fv(program->mvpLocation(), 1, GL_FALSE, mvp.data()));
    // Four vertices from memory (top-left, top-right, bottom-left,
    // bottom-right) as a strip; corners land on whole pixels.
    GLfloat positions[12];
    GLfloat uvs[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    const bool whole = RenderQuadFit::isWholeTexture(&source);
    for (int i = 0; i < 4; ++i) {
        const DPOINT& d = dest.pt[i];
        positions[i * 3] = float(std::floor(d.x + 0.5));
        positions[i * 3 + 1] = float(std::floor(d.y + 0.5));
        positions[i * 3 + 2] = 0.0f;
        if (!whole) {
            uvs[i * 2] = float(source.pt[i].x / std::max(1, record.width));
            uvs[i * 2 + 1] = float(source.pt[i].y / std::max(1, record.height));
        }
    }
    if (program->positionLocation() >= 0)
        GL_CALL(glVertexAttribPointer(GLuint(program->positionLocation()), 3, GL_FLOAT, GL_FALSE, 0, positions));
    if (program->uvLocation() >= 0)
        GL_CALL(glVertexAttribPointer(GLuint(program->uvLocation()), 2, GL_FLOAT, GL_FALSE, 0, uvs));
    // Fragments of alpha 1 blended over give themselves: the destination
    // need not be read.
    const bool opaque = m_blendEnabled && program->technique() == "TextureOpaque";
    if (opaque)
        GL_CALL(glDisable(GL_BLEND));
    GL_CALL(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
    if (opaque)
        applyBlendState();
    if (nearest)
        GL_CALL(glBindSampler(pictureUnit, 0));
    e.end();
}

bool COpenGlPaint::drawMesh(CELLEffectMgr& e, const GlTextureRecord& record, const PointRect& dest,
                            const DrawProperties& p)
{
    CELLEffectProgram* program = e.active();
    if (!program->isBuilt()) {
        e.end();
        return false;
    }
    constexpr int kSide = kDeformMeshSize;
    constexpr int kCells = kSide - 1;
    std::vector<GLfloat> positions(size_t(kSide) * kSide * 3);
    std::vector<GLfloat> uvs(size_t(kSide) * kSide * 2);
    const DPOINT* c = dest.pt;
    const float x0 = float(std::floor(c[0].x + 0.5)), y0 = float(std::floor(c[0].y + 0.5));
    const float width = float(c[1].x - c[0].x), height = float(c[3].y - c[1].y);
    for (int i = 0; i < kSide; ++i)
        for (int k = 0; k < kSide; ++k) {
            float g[2];
            std::memcpy(g, p.meshData + (size_t(i) * kSide + k) * sizeof g, sizeof g);
            const size_t n = size_t(i) * kSide + k;
            positions[n * 3] = x0 + width * g[0];
            positions[n * 3 + 1] = y0 + height * g[1];
            positions[n * 3 + 2] = 0.0f;
            uvs[n * 2] = float(k) / float(kCells);
            uvs[n * 2 + 1] = float(i) / float(kCells);
        }
    std::vector<GLuint> indices;
    indices.reserve(size_t(kCells) * kCells * 6);
    for (GLuint r = 0; r < GLuint(kCells); ++r)
        for (GLuint k = 0; k < GLuint(kCells); ++k) {
            const GLuint t = r * kSide + k;
            indices.insert(indices.end(), {t, t + kSide + 1, t + kSide, t, t + 1, t + kSide + 1});
        }
    e.setTexture("_texture", record);
    const std::array<float, 16> mvp = targetProjection().toFloats();
    if (program->mvpLocation() >= 0)
        GL_CALL(glUniformMatrix4fv(program->mvpLocation(), 1, GL_FALSE, mvp.data()));
    if (program->positionLocation() >= 0)
        GL_CALL(glVertexAttribPointer(GLuint(program->positionLocation()), 3, GL_FLOAT, GL_FALSE, 0, positions.data()));
    if (program->uvLocation() >= 0)
        GL_CALL(glVertexAttribPointer(GLuint(program->uvLocation()), 2, GL_FLOAT, GL_FALSE, 0, uvs.data()));
    GL_CALL(glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, indices.data()));
    e.end();
    return true;
}
