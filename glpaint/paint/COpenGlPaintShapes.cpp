// Filled rectangles, outlines, polylines, fonts and text of the OpenGL
// renderer, through its vector layer.
#include "paint/COpenGlPaint.h"

#include "paint/GlErrorCheck.h"
#include "paint/GlFontResolver.h"
#include "paint/GlGlyphAtlas.h"
#include "paint/GlPathGeometry.h"
#include "paint/GlVectorPainter.h"

#include "interfaces/RenderQuadFit.h"

#include "comlite/OvTextLines.h"

#include <QString>

#include <algorithm>
#include <cwchar>

GlVectorPainter* COpenGlPaint::currentVector()
{
    SwapChain* chain = m_targetKind == RENDER_TARGET_DISPLAY ? swapChain(m_targetId) : nullptr;
    if (!chain)
        return m_vector.get();
    if (!chain->vector) {
        auto painter = std::make_unique<GlVectorPainter>();
        std::string log;
        if (!painter->create(&log)) {
            m_log.warnOnce("chain-vector", log, "GlPaint: a window's vector layer does not build: " + log);
            return nullptr;
        }
        chain->vector = std::move(painter);
    }
    return chain->vector.get();
}

bool COpenGlPaint::vectorReady(const char* operation)
{
    Target target;
    if (!onRenderThread(operation) || !currentTarget(&target))
        return false;
    GlVectorPainter* vector = currentVector();
    if (!vector || !vector->isReady())
        return false;
    targetWritten();
    return true;
}

bool COpenGlPaint::fillQuadsOpaque(const std::vector<PointRect>& quads, uint32_t argb)
{
    if (!vectorReady("DrawShape"))
        return false;
    GlPathGeometry::Triangles triangles;
    for (const PointRect& q : quads) {
        const GlPathGeometry::Triangles one = GlPathGeometry::filledQuad(q);
        triangles.insert(triangles.end(), one.begin(), one.end());
    }
    // Filled shapes replace what is below them, alpha included; they go
    // through the camera in 3D draw mode, as items do.
    currentVector()->drawTriangles(drawMatrix().toFloats(), triangles, argb, 0, GlVectorPainter::Blend::Replace);
    applyBlendState();
    return true;
}

bool COpenGlPaint::FillRects(const FillRect* rects, int32_t count, uint32_t argb)
{
    if (count < 0 || (!rects && count > 0) || !vectorReady("FillRects"))
        return false;
    currentVector()->drawTriangles(targetProjection().toFloats(), GlPathGeometry::rects(rects, count), argb, 0,
                            GlVectorPainter::Blend::Replace);
    applyBlendState();
    return true;
}

bool COpenGlPaint::DrawShape(const PointRect* quad, const ShapeStyle* style)
{
    if (!quad || !style || !vectorReady("DrawShape"))
        return false;
    if (style->mode == 3 || style->mode == 4)
        return fillQuadsOpaque({*quad}, style->color);
    if (style->mode != 1 && style->mode != 2)
        return true;
    const GlPathGeometry::Triangles outline =
        GlPathGeometry::polyline(RenderQuadFit::outlinePath(*quad), int(style->width), style->mode == 2);
    // Outlines are written as they are (no blending), as filled shapes are.
    currentVector()->drawTriangles(targetProjection().toFloats(), outline, style->color, 0, GlVectorPainter::Blend::Replace);
    applyBlendState();
    return true;
}

bool COpenGlPaint::DrawPolygon(const PointList* points, const LineStyle* style)
{
    if (!points || !style || points->size() < 2 || !vectorReady("DrawPolygon"))
        return false;
    const std::vector<DPOINT> path(points->begin(), points->end());
    currentVector()->drawTriangles(targetProjection().toFloats(), GlPathGeometry::polyline(path, int(style->width), false),
                            style->color, 0, GlVectorPainter::Blend::SourceOver);
    applyBlendState();
    return true;
}

bool COpenGlPaint::CreateFont(const wchar_t* face, int32_t height, int32_t bold, RenderObjectId* id)
{
    if (!face || height <= 0 || !id || !onRenderThread("CreateFont"))
        return false;
    const std::string family = QString::fromWCharArray(face).toStdString();
    const bool wantBold = (bold & 0xFF) != 0;
    bool boldFace = false;
    std::shared_ptr<GlFontFile> file = GlFontResolver::resolve(family, wantBold, &boldFace);
    if (!file) {
        m_log.warnOnce("font", family, "GlPaint: no installed font for \"" + family + "\"");
        return false;
    }
    // Faces are loaded once; fonts of one file and height share their glyphs.
    const std::tuple<std::string, int, bool> key{file->path(), height, wantBold};
    std::shared_ptr<GlGlyphAtlas> atlas = m_atlases[key].lock();
    if (!atlas) {
        // A face without a bold cut of its own is drawn twice, a pixel apart.
        atlas = std::make_shared<GlGlyphAtlas>(file, height, wantBold && !boldFace);
        m_atlases[key] = atlas;
    }
    Font font;
    font.face = face;
    font.height = height;
    font.atlas = std::move(atlas);
    *id = ++m_fontCounter;
    m_fonts.emplace(*id, std::move(font));
    return true;
}

bool COpenGlPaint::ReleaseFont(RenderObjectId id)
{
    auto it = m_fonts.find(id);
    if (it == m_fonts.end())
        return false;
    if (!onRenderThread("ReleaseFont"))
        it->second.atlas->abandonTextures();
    m_fonts.erase(it);
    return true;
}

bool COpenGlPaint::DrawText(RenderObjectId fontId, const wchar_t* text, const TextPlacement* placement)
{
    if (!text || !*text || !placement)
        return false;
    auto it = m_fonts.find(fontId);
    if (it == m_fonts.end() || !vectorReady("DrawText"))
        return false;
    GlGlyphAtlas& atlas = *it->second.atlas;
    const int count = int(std::wcslen(text));
    const std::vector<OvTextLine> lines = OvSplitTextLines(text, count);
    const int left = int(placement->area.pt[0].x), top = int(placement->area.pt[0].y);
    const int right = int(placement->area.pt[3].x), bottom = int(placement->area.pt[3].y);
    const int blockHeight = int(lines.size()) * atlas.lineHeight();
    int y = top;
    if (placement->vAlign == 5)
        y = bottom - blockHeight;
    else if (placement->vAlign != 4)
        y = top + (bottom - top - blockHeight) / 2;
    // Glyph quads per atlas page, placed on whole pixels.
    std::map<int, GlPathGeometry::Triangles> pages;
    const float page = float(GlGlyphAtlas::kPageSize);
    for (size_t n = 0; n < lines.size(); ++n) {
        const OvTextLine& line = lines[n];
        int width = 0;
        for (int i = 0; i < line.length; ++i)
            width += atlas.glyph(uint32_t(line.begin[i])).advance;
        int pen = left;
        if (placement->hAlign == 2)
            pen = right - width;
        else if (placement->hAlign != 1)
            pen = left + (right - left - width) / 2;
        const int baseline = y + int(n) * atlas.lineHeight() + atlas.ascent();
        for (int i = 0; i < line.length; ++i) {
            const GlGlyphAtlas::Glyph& g = atlas.glyph(uint32_t(line.begin[i]));
            if (g.page >= 0) {
                for (int pass = 0; pass < (atlas.syntheticBold() ? 2 : 1); ++pass) {
                    const float x0 = float(pen + g.left + pass), y0 = float(baseline - g.top);
                    GlPathGeometry::addRect(pages[g.page], x0, y0, x0 + float(g.width), y0 + float(g.height),
                                            float(g.x) / page, float(g.y) / page, float(g.x + g.width) / page,
                                            float(g.y + g.height) / page);
                }
            }
            pen += g.advance;
        }
    }
    // The text stays inside its area (and the viewport).
    Target target;
    currentTarget(&target);
    GLint box[4] = {0, 0, 0, 0};
    GL_CALL(glGetIntegerv(GL_SCISSOR_BOX, box));
    const int clipLeft = std::max(left, box[0]), clipRight = std::min(right, box[0] + box[2]);
    const int boxTop = target.texture ? box[1] : target.height - box[1] - box[3];
    const int clipTop = std::max(top, boxTop), clipBottom = std::min(bottom, boxTop + box[3]);
    if (clipRight > clipLeft && clipBottom > clipTop) {
        const int glY = target.texture ? clipTop : target.height - clipBottom;
        GL_CALL(glScissor(clipLeft, glY, clipRight - clipLeft, clipBottom - clipTop));
        const std::array<float, 16> mvp = targetProjection().toFloats();
        for (const auto& [index, triangles] : pages)
            currentVector()->drawTriangles(mvp, triangles, placement->color, atlas.pageTexture(index),
                                    GlVectorPainter::Blend::SourceOver);
        GL_CALL(glScissor(box[0], box[1], box[2], box[3]));
    }
    applyBlendState();
    return true;
}
