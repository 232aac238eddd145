#include "sources/LibpngDecoder.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/MaxTextureSize.h"
#include "sources/MediaFrames.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr png_uint_32 kMaxHeight = 0x1fffffff;

void reportPngError(png_structp png, png_const_charp message)
{
    PlayerCoreLog::debugLog("libpng error: %s", message);
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

// Each chunk's CRC covers every stored byte of the compressed picture, so a
// file damaged on disk or on its way still fails its decode. The stream's
// own Adler-32 runs over the decompressed rows instead, tens of megabytes for
// a 4K picture, and took a fifth of the decode: it only catches a faulty
// compressor, which the CRCs, written after it, would not.
void skipStreamChecksum(png_structp png)
{
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    if (png)
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#else
    (void)png;
#endif
}

int32_t formatOfColourType(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return AV_PIX_FMT_GRAY8;
    case PNG_COLOR_TYPE_RGB:
        return AV_PIX_FMT_RGB24;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return AV_PIX_FMT_YA8;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return AV_PIX_FMT_RGBA;
    default:
        return AV_PIX_FMT_NONE;
    }
}
} // namespace

bool LibpngDecoder::Open(const char* path)
{
    Close();
    m_path = path ? path : "";
    if (!m_file.open(m_path) || m_file.size() == 0 || m_file.size() > kMaxFileBytes) {
        m_file.close();
        return false;
    }
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, reportPngError, ignorePngWarning);
    skipStreamChecksum(m_png);
    m_info = m_png ? png_create_info_struct(m_png) : nullptr;
    if (!m_info || !readHeader()) {
        destroyStructures();
        m_file.close();
        return false;
    }
    m_opened = true;
    return true;
}

// Kept free of objects with destructors: a library error jumps back into it.
bool LibpngDecoder::readHeader()
{
    if (setjmp(png_jmpbuf(m_png)))
        return false;
    png_init_io(m_png, m_file.handle());
    png_read_info(m_png, m_info);
    m_width = png_get_image_width(m_png, m_info);
    m_height = png_get_image_height(m_png, m_info);
    if (m_height > kMaxHeight)
        png_error(m_png, "Image is too high to process with libpng");
    const int colourType = png_get_color_type(m_png, m_info);
    m_format = formatOfColourType(colourType);
    char message[64];
    if (m_format == AV_PIX_FMT_NONE) {
        std::snprintf(message, sizeof message, "unsupport pixel type %d", colourType);
        png_error(m_png, message);
    }
    // These would widen the rows beyond the frame's format; the general decoder takes them.
    if (png_get_bit_depth(m_png, m_info) > 8 || png_get_valid(m_png, m_info, PNG_INFO_tRNS))
        png_error(m_png, "16-bit samples or a transparency chunk are left to the general decoder");
    if (m_width == 0 || m_height == 0 || m_width > uint32_t(MaxTextureSize::width())
        || m_height > uint32_t(MaxTextureSize::height())) {
        std::snprintf(message, sizeof message, "picture size %ux%u is not supported", m_width, m_height);
        png_error(m_png, message);
    }
    return true;
}

bool LibpngDecoder::Load()
{
    if (m_file.hasBuffer())
        return true;
    m_readOffset = 0;
    return m_opened && m_file.readRest();
}

void LibpngDecoder::readFromBuffer(png_structp png, png_bytep data, size_t length)
{
    auto* self = static_cast<LibpngDecoder*>(png_get_io_ptr(png));
    if (length > self->m_file.bufferSize() - self->m_readOffset)
        png_error(png, "Read Error");
    std::memcpy(data, self->m_file.data() + self->m_readOffset, length);
    self->m_readOffset += length;
}

bool LibpngDecoder::Decode(AVFrame** out)
{
    if (!out || !m_opened || !m_file.hasBuffer())
        return false;
    const auto format = static_cast<AVPixelFormat>(m_format);
    m_decoding = newFrame(static_cast<int>(m_width), static_cast<int>(m_height), 0, format);
    if (!m_decoding) {
        PlayerCoreLog::debugLog("libpng create avframe failed,w=%d h=%d format=%s", static_cast<int>(m_width),
                                static_cast<int>(m_height), av_get_pix_fmt_name(format));
        return false;
    }
    const bool decoded = decodeRows();
    std::free(m_rows);
    m_rows = nullptr;
    if (!decoded) {
        av_frame_free(&m_decoding);
        PlayerCoreLog::debugLog("libpng decode %s failed", m_path.c_str());
        return false;
    }
    m_decoding->pts = m_pts;
    *out = m_decoding;
    m_decoding = nullptr;
    return true;
}

// Kept free of objects with destructors: a library error jumps back into it.
bool LibpngDecoder::decodeRows()
{
    if (setjmp(png_jmpbuf(m_png)))
        return false;
    png_set_read_fn(m_png, this, readFromBuffer);
    png_set_expand(m_png);
    png_set_interlace_handling(m_png);
    png_read_update_info(m_png, m_info);
    m_rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * m_height));
    if (!m_rows)
        png_error(m_png, "malloc failed with libpng");
    if (size_t(m_decoding->linesize[0]) < png_get_rowbytes(m_png, m_info))
        png_error(m_png, "Image is too high to process with libpng");
    for (uint32_t row = 0; row < m_height; ++row)
        m_rows[row] = m_decoding->data[0] + size_t(row) * size_t(m_decoding->linesize[0]);
    png_read_image(m_png, m_rows);
    png_read_end(m_png, nullptr);
    return true;
}

void LibpngDecoder::destroyStructures()
{
    if (m_png)
        png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    m_png = nullptr;
    m_info = nullptr;
}

void LibpngDecoder::Close()
{
    destroyStructures();
    m_file.close();
    m_readOffset = 0;
    m_opened = false;
}
