#include "paint/GlFontFile.h"

#include <stb_truetype.h>

#include <QFile>

namespace {
// Font files above this size are not read (the biggest CJK collections are
// about 30 MB).
constexpr qint64 kLargestFontFile = 64 * 1024 * 1024;
} // namespace

GlFontFile::~GlFontFile() = default;

std::shared_ptr<GlFontFile> GlFontFile::load(const std::string& path, int index)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > kLargestFontFile)
        return nullptr;
    std::shared_ptr<GlFontFile> font(new GlFontFile);
    font->m_path = path;
    font->m_data.resize(size_t(file.size()));
    if (file.read(reinterpret_cast<char*>(font->m_data.data()), file.size()) != file.size())
        return nullptr;
    const unsigned char* data = font->m_data.data();
    const int fonts = stbtt_GetNumberOfFonts(data);
    if (fonts <= 0 || index < 0 || index >= fonts)
        return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(data, index);
    font->m_info = std::make_unique<stbtt_fontinfo>();
    if (offset < 0 || !stbtt_InitFont(font->m_info.get(), data, offset))
        return nullptr;
    return font;
}

bool GlFontFile::hasGlyph(uint32_t codepoint) const
{
    return stbtt_FindGlyphIndex(m_info.get(), int(codepoint)) != 0;
}
