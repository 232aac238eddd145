#include "paint/GlGlyphAtlas.h"

#include "paint/GlErrorCheck.h"
#include "paint/GlFontResolver.h"

#include <stb_truetype.h>

#include <cmath>

namespace {
constexpr int kPadding = 1;
} // namespace

GlGlyphAtlas::GlGlyphAtlas(std::shared_ptr<GlFontFile> file, int pixelHeight, bool syntheticBold)
    : m_file(std::move(file)), m_pixelHeight(pixelHeight), m_bold(syntheticBold)
{
    const stbtt_fontinfo& info = m_file->info();
    m_scale = stbtt_ScaleForPixelHeight(&info, float(pixelHeight));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_ascent = int(std::ceil(float(ascent) * m_scale));
    m_lineHeight = pixelHeight;
}

GlGlyphAtlas::~GlGlyphAtlas()
{
    releaseTextures();
}

void GlGlyphAtlas::releaseTextures()
{
    if (!m_pages.empty())
        GL_CALL(glDeleteTextures(GLsizei(m_pages.size()), m_pages.data()));
    abandonTextures();
}

void GlGlyphAtlas::abandonTextures()
{
    m_pages.clear();
    m_glyphs.clear();
    m_shelfX = m_shelfY = m_shelfHeight = 0;
}

bool GlGlyphAtlas::place(int width, int height, int* page, int* x, int* y)
{
    if (width + kPadding > kPageSize || height + kPadding > kPageSize)
        return false;
    if (m_pages.empty() || m_shelfX + width + kPadding > kPageSize) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (m_pages.empty() || m_shelfY + height + kPadding > kPageSize) {
        GLuint texture = 0;
        GL_CALL(glGenTextures(1, &texture));
        GL_CALL(glBindTexture(GL_TEXTURE_2D, texture));
        GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        // Empty pages read as no coverage.
        const std::vector<unsigned char> zeros(size_t(kPageSize) * kPageSize, 0);
        GL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
        GL_CALL(glPixelStorei(GL_UNPACK_ROW_LENGTH, 0));
        GL_CALL(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageSize, kPageSize, GL_RED, GL_UNSIGNED_BYTE, zeros.data()));
        GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
        m_pages.push_back(texture);
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    *page = int(m_pages.size()) - 1;
    *x = m_shelfX;
    *y = m_shelfY;
    m_shelfX += width + kPadding;
    m_shelfHeight = std::max(m_shelfHeight, height + kPadding);
    return true;
}

const GlFontFile& GlGlyphAtlas::sourceFor(uint32_t codepoint, float* scale)
{
    *scale = m_scale;
    if (codepoint == ' ' || m_file->hasGlyph(codepoint))
        return *m_file;
    for (const auto& [fallback, fallbackScale] : m_fallbacks)
        if (fallback->hasGlyph(codepoint)) {
            *scale = fallbackScale;
            return *fallback;
        }
    std::shared_ptr<GlFontFile> found = GlFontResolver::resolveFor(codepoint, m_bold);
    if (!found)
        return *m_file;
    *scale = stbtt_ScaleForPixelHeight(&found->info(), float(m_pixelHeight));
    m_fallbacks.emplace_back(found, *scale);
    return *found;
}

const GlGlyphAtlas::Glyph& GlGlyphAtlas::glyph(uint32_t codepoint)
{
    auto it = m_glyphs.find(codepoint);
    if (it != m_glyphs.end())
        return it->second;
    float scale = m_scale;
    const stbtt_fontinfo& info = sourceFor(codepoint, &scale).info();
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, int(codepoint), &advance, &bearing);
    g.advance = int(std::lround(float(advance) * scale)) + (m_bold ? 1 : 0);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0, height = y1 - y0;
    if (width > 0 && height > 0 && place(width, height, &g.page, &g.x, &g.y)) {
        std::vector<unsigned char> bitmap(size_t(width) * height);
        stbtt_MakeCodepointBitmap(&info, bitmap.data(), width, height, width, scale, scale, int(codepoint));
        GL_CALL(glBindTexture(GL_TEXTURE_2D, m_pages[size_t(g.page)]));
        GL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
        GL_CALL(glPixelStorei(GL_UNPACK_ROW_LENGTH, 0));
        GL_CALL(glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, width, height, GL_RED, GL_UNSIGNED_BYTE, bitmap.data()));
        GL_CALL(glBindTexture(GL_TEXTURE_2D, 0));
        g.width = width;
        g.height = height;
        g.left = x0;
        g.top = -y0;
    }
    return m_glyphs.emplace(codepoint, g).first->second;
}
