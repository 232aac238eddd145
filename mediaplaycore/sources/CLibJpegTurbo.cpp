#include "sources/CLibJpegTurbo.h"

#include "engine/PlayerCoreLog.h"
#include "sources/MediaFrames.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>

// jpeglib.h expects size_t and FILE to be declared before it.
#include <jpeglib.h>

namespace {
struct JpegHeaderError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jumpOnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegHeaderError*>(info->err)->jump, 1);
}

void ignoreJpegMessage(j_common_ptr) {}

struct JpegHeader {
    int width = 0;
    int height = 0;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
};

// Reads the header through libjpeg's standard file source. Kept free of
// objects with destructors, because a library error jumps back into it.
bool readJpegHeader(std::FILE* file, JpegHeader* header)
{
    jpeg_decompress_struct info{};
    JpegHeaderError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnJpegError;
    error.manager.output_message = ignoreJpegMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    const int result = jpeg_read_header(&info, TRUE);
    header->width = static_cast<int>(info.image_width);
    header->height = static_cast<int>(info.image_height);
    header->colourSpace = info.jpeg_color_space;
    jpeg_destroy_decompress(&info);
    return result == JPEG_HEADER_OK;
}

struct TurboHandle {
    tjhandle handle = tjInitDecompress();
    ~TurboHandle()
    {
        if (handle)
            tjDestroy(handle);
    }
};

AVPixelFormat outputFormat(bool sizeKept, int colourSpace, int subsampling)
{
    if (!sizeKept || colourSpace != TJCS_YCbCr)
        return AV_PIX_FMT_RGB24;
    switch (subsampling) {
    case TJSAMP_420:
        return AV_PIX_FMT_YUV420P;
    case TJSAMP_422:
        return AV_PIX_FMT_YUV422P;
    case TJSAMP_444:
        return AV_PIX_FMT_YUV444P;
    default:
        return AV_PIX_FMT_RGB24;
    }
}

// The smallest of TurboJPEG's scaling factors whose picture still covers the
// fitted size, so the final resize only ever shrinks.
tjscalingfactor coveringFactor(int width, int height, const PictureSize& fitted)
{
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 1};
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (TJSCALED(width, f) < fitted.width || TJSCALED(height, f) < fitted.height)
            continue;
        if (TJSCALED(width, f) < TJSCALED(width, best))
            best = f;
    }
    return best;
}

bool scaleRgb(const uint8_t* source, int width, int height, AVFrame* frame)
{
    SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, frame->width, frame->height,
                                        AV_PIX_FMT_RGB24, SWS_AREA, nullptr, nullptr, nullptr);
    if (!scaler)
        return false;
    const uint8_t* planes[1] = {source};
    const int strides[1] = {width * 3};
    const int rows = sws_scale(scaler, planes, strides, 0, height, frame->data, frame->linesize);
    sws_freeContext(scaler);
    return rows == frame->height;
}

// Packed RGB of the fitted size: straight into the frame when a scaling factor
// gives that size, else at the covering factor and resized.
int decompressRgb(tjhandle handle, const uint8_t* jpeg, size_t size, int width, int height, AVFrame* frame)
{
    const PictureSize fitted{frame->width, frame->height};
    const tjscalingfactor factor = coveringFactor(width, height, fitted);
    const int scaledWidth = TJSCALED(width, factor);
    const int scaledHeight = TJSCALED(height, factor);
    if (scaledWidth == fitted.width && scaledHeight == fitted.height)
        return tjDecompress2(handle, jpeg, size, frame->data[0], scaledWidth, frame->linesize[0], scaledHeight,
                             TJPF_RGB, 0);
    std::unique_ptr<uint8_t[]> scaled(new (std::nothrow) uint8_t[size_t(scaledWidth) * 3 * size_t(scaledHeight)]);
    if (!scaled)
        return -1;
    int result = tjDecompress2(handle, jpeg, size, scaled.get(), scaledWidth, scaledWidth * 3, scaledHeight,
                               TJPF_RGB, 0);
    if (result == 0 || tjGetErrorCode(handle) == TJERR_WARNING)
        result = scaleRgb(scaled.get(), scaledWidth, scaledHeight, frame) ? result : -2;
    return result;
}
} // namespace

// The size a scaling factor decodes to when a target smaller than the fitted
// size was asked for: the smallest factor covering the target, when its size
// still fits the fitted one. 0 by 0 when the picture is decoded as before.
PictureSize CLibJpegTurbo::targetScaledSize(int width, int height, const PictureSize& fitted) const
{
    if (m_targetSize.width <= 0 || m_targetSize.height <= 0
        || (m_targetSize.width >= fitted.width && m_targetSize.height >= fitted.height))
        return {};
    const PictureSize wanted{std::min(m_targetSize.width, fitted.width), std::min(m_targetSize.height, fitted.height)};
    const tjscalingfactor factor = coveringFactor(width, height, wanted);
    const PictureSize scaled{TJSCALED(width, factor), TJSCALED(height, factor)};
    if (scaled.width > fitted.width || scaled.height > fitted.height)
        return {};
    return scaled;
}

bool CLibJpegTurbo::Open(const char* path)
{
    if (m_opened)
        Close();
    m_path = path ? path : "";
    if (!m_file.open(m_path))
        return false;
    JpegHeader header;
    // CMYK pictures are left to the general decoder, which converts them.
    const bool readable = readJpegHeader(m_file.handle(), &header) && header.colourSpace != JCS_CMYK
                          && header.colourSpace != JCS_YCCK;
    if (!readable || !m_file.hasPictureSize() || header.width <= 0 || header.height <= 0) {
        m_file.close();
        return false;
    }
    m_width = static_cast<uint32_t>(header.width);
    m_height = static_cast<uint32_t>(header.height);
    m_opened = true;
    return true;
}

int32_t CLibJpegTurbo::InfoPixelFormat() const
{
    return AV_PIX_FMT_YUV420P;
}

bool CLibJpegTurbo::Load()
{
    if (m_file.hasBuffer())
        return true;
    return m_opened && m_file.readAll();
}

bool CLibJpegTurbo::Decode(AVFrame** out)
{
    if (!out || !m_opened || !m_file.hasBuffer() || m_file.bufferSize() == 0)
        return false;
    TurboHandle turbo;
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    if (!turbo.handle
        || tjDecompressHeader3(turbo.handle, m_file.data(), m_file.bufferSize(), &width, &height, &subsampling,
                               &colourSpace) != 0
        || width <= 0 || height <= 0) {
        PlayerCoreLog::debugLog("CLibJpegTurbo %s: %s", m_path.c_str(), tjGetErrorStr2(turbo.handle));
        return false;
    }
    const PictureSize fitted = fitToMaxTexture(width, height);
    const PictureSize scaled = targetScaledSize(width, height, fitted);
    const bool atScale = scaled.width > 0;
    const PictureSize size = atScale ? scaled : fitted;
    const AVPixelFormat format =
        outputFormat(atScale || (fitted.width == width && fitted.height == height), colourSpace, subsampling);
    AVFrame* frame = newFrame(size.width, size.height, 16, format);
    if (!frame)
        return false;
    // TurboJPEG decodes at a scaling factor when given that factor's size.
    const int result = format == AV_PIX_FMT_RGB24
                           ? decompressRgb(turbo.handle, m_file.data(), m_file.bufferSize(), width, height, frame)
                           : tjDecompressToYUVPlanes(turbo.handle, m_file.data(), m_file.bufferSize(), frame->data,
                                                     size.width, frame->linesize, size.height, 0);
    if (result != 0) {
        // A warning (a truncated scan, say) still leaves a whole picture; an error leaves garbage.
        const bool fatal = result < -1 || tjGetErrorCode(turbo.handle) != TJERR_WARNING;
        PlayerCoreLog::debugLog("CLibJpegTurbo %s %s: %s", m_path.c_str(), fatal ? "failed" : "warned",
                                result < -1 ? "resize failed" : tjGetErrorStr2(turbo.handle));
        if (fatal) {
            av_frame_free(&frame);
            return false;
        }
    }
    frame->pts = m_pts;
    *out = frame;
    return true;
}

void CLibJpegTurbo::Close()
{
    m_file.close();
    m_opened = false;
}
