#pragma once
// The glyphs of one font file at one pixel height, rasterised on first use
// into one-channel atlas textures (pages of 1024 x 1024). Metrics follow the
// cell height: ascent and descent together make the height asked for. A
// character the file lacks comes from an installed font that has it, at the
// same height, on the same baseline.
// Render thread only, with a context of the renderer current.
#include "paint/GlFontFile.h"

#include <GL/glew.h>

#include <map>
#include <memory>
#include <vector>

class GlGlyphAtlas {
public:
    struct Glyph {
        int page = -1;      // -1: nothing to draw (a space)
        int x = 0, y = 0;   // place in the page
        int width = 0, height = 0;
        int left = 0;       // from the pen position to the bitmap's left edge
        int top = 0;        // from the baseline up to the bitmap's top edge
        int advance = 0;
    };

    GlGlyphAtlas(std::shared_ptr<GlFontFile> file, int pixelHeight, bool syntheticBold);
    ~GlGlyphAtlas();
    GlGlyphAtlas(const GlGlyphAtlas&) = delete;
    GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;

    const Glyph& glyph(uint32_t codepoint);
    int ascent() const { return m_ascent; }
    int lineHeight() const { return m_lineHeight; }
    bool syntheticBold() const { return m_bold; }
    GLuint pageTexture(int page) const { return page >= 0 && page < int(m_pages.size()) ? m_pages[size_t(page)] : 0; }
    static constexpr int kPageSize = 1024;
    // Deletes the pages (the next glyph asked for starts a new one).
    void releaseTextures();
    // Forgets the pages without a GL call (their context is gone).
    void abandonTextures();

private:
    bool place(int width, int height, int* page, int* x, int* y);

    // The file that draws the character and its scale.
    const GlFontFile& sourceFor(uint32_t codepoint, float* scale);

    std::shared_ptr<GlFontFile> m_file;
    float m_scale = 1.0f;
    int m_pixelHeight = 0;
    std::vector<std::pair<std::shared_ptr<GlFontFile>, float>> m_fallbacks;
    int m_ascent = 0;
    int m_lineHeight = 0;
    bool m_bold = false;
    std::map<uint32_t, Glyph> m_glyphs;
    std::vector<GLuint> m_pages;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};
