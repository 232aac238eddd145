#include "d3d9/ID3DXFont.h"

#include "comlite/OvFontMatch.h"
#include "comlite/OvTextLines.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::mutex& fontconfigMutex()
{
    static std::mutex m;
    return m;
}

// The file and face index fontconfig chooses for a family name and weight,
// or (with a character) for a face that has the character.
bool matchFontFile(const std::string& family, bool bold, FT_ULong character, std::string* file, int* index)
{
    std::lock_guard<std::mutex> lock(fontconfigMutex());
    OvFontMatch match;
    if (!OvMatchFont(family, bold, uint32_t(character), &match))
        return false;
    *file = match.file;
    *index = match.index;
    return true;
}

}

struct ID3DXFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool bold = false;
    bool synthesiseBold = false;
    int ascent = 0;
    int lineHeight = 0;
    FT_Size_RequestRec request{};
    // Faces found for characters the matched face lacks (Chinese in an
    // "Arial" label, for one), sized alike; and the files already opened and
    // the characters no face has, so each is looked up once.
    std::vector<FT_Face> fallbacks;
    std::vector<std::string> fallbackFiles;
    std::vector<FT_ULong> missing;
    // Rendered glyphs by character: a label drawn every frame (thousands of
    // frame names on an editor's canvas) must not render its glyphs again.
    struct Glyph {
        bool loaded = false;
        int left = 0, top = 0, advance = 0;
        int width = 0, rows = 0;
        std::vector<uint8_t> coverage;  // rows x width
    };
    std::unordered_map<wchar_t, Glyph> glyphs;
    std::mutex glyphMutex;

    const Glyph& glyph(wchar_t c)
    {
        std::lock_guard<std::mutex> lock(glyphMutex);
        auto found = glyphs.find(c);
        if (found != glyphs.end())
            return found->second;
        Glyph& g = glyphs[c];
        FT_Face drawn = faceFor(c);
        if (FT_Load_Char(drawn, FT_ULong(c), FT_LOAD_RENDER) != 0)
            return g;
        const FT_Bitmap& bitmap = drawn->glyph->bitmap;
        g.loaded = true;
        g.left = drawn->glyph->bitmap_left;
        g.top = drawn->glyph->bitmap_top;
        g.advance = int((drawn->glyph->advance.x + 32) >> 6) + (synthesiseBold ? 1 : 0);
        g.width = int(bitmap.width);
        g.rows = int(bitmap.rows);
        g.coverage.resize(size_t(g.width) * size_t(g.rows));
        for (int row = 0; row < g.rows; ++row)
            std::memcpy(g.coverage.data() + size_t(row) * g.width, bitmap.buffer + row * bitmap.pitch, size_t(g.width));
        return g;
    }

    ~Face()
    {
        for (FT_Face fallback : fallbacks)
            FT_Done_Face(fallback);
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    // The face that draws the character: the matched one when it has it.
    FT_Face faceFor(wchar_t c)
    {
        const FT_ULong character = FT_ULong(c);
        if (FT_Get_Char_Index(face, character) != 0 || c == L' ')
            return face;
        for (FT_Face fallback : fallbacks)
            if (FT_Get_Char_Index(fallback, character) != 0)
                return fallback;
        if (std::find(missing.begin(), missing.end(), character) != missing.end())
            return face;
        std::string file;
        int index = 0;
        FT_Face found = nullptr;
        if (matchFontFile("sans-serif", bold, character, &file, &index)) {
            const std::string key = file + '#' + std::to_string(index);
            if (std::find(fallbackFiles.begin(), fallbackFiles.end(), key) == fallbackFiles.end()
                && FT_New_Face(library, file.c_str(), index, &found) == 0) {
                if (FT_Request_Size(found, &request) == 0 && FT_Get_Char_Index(found, character) != 0) {
                    fallbacks.push_back(found);
                    fallbackFiles.push_back(key);
                    return found;
                }
                FT_Done_Face(found);
            }
        }
        missing.push_back(character);
        return face;
    }
    int advance(wchar_t c)
    {
        const Glyph& g = glyph(c);
        return g.loaded ? g.advance : 0;
    }
    int lineWidth(const OvTextLine& line)
    {
        int w = 0;
        for (int i = 0; i < line.length; ++i)
            w += advance(line.begin[i]);
        return w;
    }
};

HRESULT D3DXCreateFontW(IDirect3DDevice9* device, int32_t height, uint32_t, uint32_t weight, uint32_t, bool,
                        uint32_t, uint32_t, uint32_t, uint32_t, const wchar_t* faceName, ID3DXFont** font)
{
    if (!device || !font || height == 0)
        return D3DERR_INVALIDCALL;
    *font = nullptr;
    const bool bold = weight >= 600;
    const std::string family = faceName ? QString::fromWCharArray(faceName).toStdString() : std::string("sans-serif");
    std::string file;
    int index = 0;
    if (!matchFontFile(family.empty() ? "sans-serif" : family, bold, 0, &file, &index))
        return D3DERR_NOTAVAILABLE;
    auto face = std::make_unique<ID3DXFont::Face>();
    if (FT_Init_FreeType(&face->library) != 0 || FT_New_Face(face->library, file.c_str(), index, &face->face) != 0)
        return D3DERR_NOTAVAILABLE;
    FT_Size_RequestRec& request = face->request;
    request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_REAL_DIM : FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = FT_Long(std::abs(height)) * 64;
    if (FT_Request_Size(face->face, &request) != 0)
        return D3DERR_NOTAVAILABLE;
    face->bold = bold;
    face->synthesiseBold = bold && !(face->face->style_flags & FT_STYLE_FLAG_BOLD);
    face->ascent = int((face->face->size->metrics.ascender + 63) >> 6);
    const int descent = int((-face->face->size->metrics.descender + 63) >> 6);
    face->lineHeight = height > 0 ? height : face->ascent + descent;
    auto* f = new ID3DXFont(device);
    f->m_face = std::move(face);
    *font = f;
    return S_OK;
}

ID3DXFont::ID3DXFont(IDirect3DDevice9* device) : m_device(device)
{
    m_device->AddRef();
}

ID3DXFont::~ID3DXFont()
{
    m_face.reset();
    m_device->Release();
}

bool ID3DXFont::measure(const wchar_t* text, int32_t count, int32_t* width, int32_t* height)
{
    if (!text)
        return false;
    if (count < 0)
        count = int32_t(std::wcslen(text));
    const std::vector<OvTextLine> lines = OvSplitTextLines(text, count);
    int w = 0;
    for (const OvTextLine& line : lines)
        w = std::max(w, m_face->lineWidth(line));
    if (width)
        *width = w;
    if (height)
        *height = int32_t(lines.size()) * m_face->lineHeight;
    return true;
}

int32_t ID3DXFont::DrawTextW(void*, const wchar_t* text, int32_t count, const D3D9Rect* rect, uint32_t format,
                             uint32_t argb)
{
    IDirect3DSurface9* target = m_device->currentTarget();
    if (!text || !rect || !target)
        return 0;
    if (count < 0)
        count = int32_t(std::wcslen(text));
    const std::vector<OvTextLine> lines = OvSplitTextLines(text, count);
    const int blockHeight = int(lines.size()) * m_face->lineHeight;
    int top = rect->top;
    if (format & DT_BOTTOM)
        top = rect->bottom - blockHeight;
    else if (format & DT_VCENTER)
        top = rect->top + (rect->height() - blockHeight) / 2;
    D3D9Rect clip = m_device->clipRect();
    clip.left = std::max(clip.left, rect->left);
    clip.top = std::max(clip.top, rect->top);
    clip.right = std::min(clip.right, rect->right);
    clip.bottom = std::min(clip.bottom, rect->bottom);
    const D3D9Color base = D3D9Color::fromArgb(argb);
    D3D9BlendState blend;
    blend.enabled = true;
    blend.source = D3DBLEND_SRCALPHA;
    blend.destination = D3DBLEND_INVSRCALPHA;
    std::vector<D3D9Color> run;
    for (size_t n = 0; n < lines.size(); ++n) {
        const OvTextLine& line = lines[n];
        const int width = m_face->lineWidth(line);
        int penX = rect->left;
        if (format & DT_RIGHT)
            penX = rect->right - width;
        else if (format & DT_CENTER)
            penX = rect->left + (rect->width() - width) / 2;
        const int baseline = top + int(n) * m_face->lineHeight + m_face->ascent;
        for (int i = 0; i < line.length; ++i) {
            const Face::Glyph& glyph = m_face->glyph(line.begin[i]);
            if (!glyph.loaded)
                continue;
            const int gx = penX + glyph.left;
            const int gy = baseline - glyph.top;
            const int passes = m_face->synthesiseBold ? 2 : 1;
            for (int pass = 0; pass < passes; ++pass) {
                for (int row = 0; row < glyph.rows; ++row) {
                    const int y = gy + row;
                    if (y < clip.top || y >= clip.bottom)
                        continue;
                    const uint8_t* coverage = glyph.coverage.data() + size_t(row) * glyph.width;
                    // Each run of covered pixels inside the clip is written at once.
                    int col = 0;
                    while (col < glyph.width) {
                        const int x = gx + col + pass;
                        if (x < clip.left || x >= clip.right || coverage[col] == 0) {
                            ++col;
                            continue;
                        }
                        run.clear();
                        const int first = x;
                        while (col < glyph.width && coverage[col] != 0 && gx + col + pass < clip.right) {
                            D3D9Color c = base;
                            c.a *= float(coverage[col]) / 255.0f;
                            run.push_back(c);
                            ++col;
                        }
                        D3D9Rasterizer::writeColors(target, first, y, int(run.size()), run.data(), blend);
                    }
                }
            }
            penX += glyph.advance;
        }
    }
    return blockHeight;
}
