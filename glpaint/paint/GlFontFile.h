#pragma once
// One font file read once and shared by every size drawn from it; glyph
// outlines and metrics come from stb_truetype.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

class GlFontFile {
public:
    // Reads the face index of a font file (a collection may hold several);
    // null when the file is missing or not a font stb_truetype reads.
    static std::shared_ptr<GlFontFile> load(const std::string& path, int index);
    ~GlFontFile();

    const stbtt_fontinfo& info() const { return *m_info; }
    const std::string& path() const { return m_path; }
    bool hasGlyph(uint32_t codepoint) const;

private:
    GlFontFile() = default;
    std::string m_path;
    std::vector<unsigned char> m_data;
    std::unique_ptr<stbtt_fontinfo> m_info;
};
