#include "engine/OvPicture.h"

#include "engine/PictureFramePool.h"
#include "engine/PlayerCoreLog.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <cstring>

HRESULT OvPictureCopy::copyFrom(const MEMORY_IMAGE_INFO& info, int32_t bytesPerPixel,
                                const char* what, OvPicture* out)
{
    // Emptied, not freed: a picture of the size it held before is copied
    // into the same storage.
    out->width = out->height = out->bytesPerPixel = 0;
    out->pixels.clear();
    if (!info.data)
        return S_OK;
    if (info.width <= 0 || info.height <= 0 || info.width > kMaxSide || info.height > kMaxSide) {
        qCWarning(lcPlayerCore, "%s picture refused: size %d x %d", what, info.width, info.height);
        return E_INVALIDARG;
    }
    // Both sides are at most 16384, so the product fits comfortably in 64 bits.
    const uint64_t bytes = static_cast<uint64_t>(info.width) * static_cast<uint64_t>(info.height)
        * static_cast<uint64_t>(bytesPerPixel);
    if (info.dataSize < 0 || (info.dataSize > 0 && static_cast<uint64_t>(info.dataSize) < bytes)) {
        qCWarning(lcPlayerCore, "%s picture refused: %d bytes given, %llu needed", what,
                  info.dataSize, static_cast<unsigned long long>(bytes));
        return E_INVALIDARG;
    }
    out->width = info.width;
    out->height = info.height;
    out->bytesPerPixel = bytesPerPixel;
    out->pixels.assign(info.data, info.data + bytes);
    return S_OK;
}

AVFrame* OvPictureCopy::makeFrame(const OvPicture& picture)
{
    if (picture.empty())
        return nullptr;
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->buf[0] = av_buffer_alloc(picture.pixels.size());
    if (!frame->buf[0]) {
        av_frame_free(&frame);
        return nullptr;
    }
    std::memcpy(frame->buf[0]->data, picture.pixels.data(), picture.pixels.size());
    frame->data[0] = frame->buf[0]->data;
    frame->linesize[0] = picture.width * picture.bytesPerPixel;
    frame->width = picture.width;
    frame->height = picture.height;
    // Two-float maps travel without a pixel format.
    frame->format = picture.bytesPerPixel == 4 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_NONE;
    return frame;
}

AVFrame* OvPictureCopy::makeFrame(const OvPicture& picture, PictureFramePool* pool)
{
    if (picture.bytesPerPixel != 4 || !pool)
        return makeFrame(picture);
    // Rows packed (alignment 1), as the picture holds them.
    AVFrame* frame = picture.empty() ? nullptr : pool->allocate(picture.width, picture.height, 1, AV_PIX_FMT_BGRA);
    if (frame)
        std::memcpy(frame->data[0], picture.pixels.data(), picture.pixels.size());
    return frame;
}
