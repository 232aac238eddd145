#include "sources/MediaFrames.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
}

namespace {
AVFrame* frameOfSize(int width, int height, AVPixelFormat format)
{
    AVFrame* frame = av_frame_alloc();
    if (frame) {
        frame->width = width;
        frame->height = height;
        frame->format = format;
    }
    return frame;
}
} // namespace

AVFrame* allocVideoFrame(int width, int height, int alignment, AVPixelFormat format)
{
    AVFrame* frame = frameOfSize(width, height, format);
    if (!frame)
        return nullptr;
    if (av_frame_get_buffer(frame, alignment) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    return frame;
}

bool allocFrameBuffer(AVFrame* frame, int size)
{
    if (!frame || size <= 0)
        return false;
    auto* block = static_cast<uint8_t*>(av_mallocz(static_cast<size_t>(size)));
    if (!block)
        return false;
    AVBufferRef* ref = av_buffer_create(block, static_cast<size_t>(size), av_buffer_default_free, nullptr,
                                        AV_BUFFER_FLAG_READONLY);
    if (!ref) {
        av_free(block);
        return false;
    }
    av_buffer_unref(&frame->buf[0]);
    frame->buf[0] = ref;
    frame->data[0] = block;
    frame->linesize[0] = size;
    return true;
}

AVFrame* allocFrameWithBuffer(int size)
{
    AVFrame* frame = av_frame_alloc();
    if (frame && !allocFrameBuffer(frame, size))
        av_frame_free(&frame);
    return frame;
}

AVFrame* wrapFrameArrays(const uint8_t* buffer, int width, int height, AVPixelFormat format, int alignment,
                         int64_t timestamp)
{
    if (!buffer)
        return nullptr;
    AVFrame* frame = frameOfSize(width, height, format);
    if (!frame)
        return nullptr;
    frame->pts = timestamp;
    if (av_image_fill_arrays(frame->data, frame->linesize, buffer, format, width, height, alignment) < 0)
        av_frame_free(&frame);
    return frame;
}

AVPixelFormat pixelFormatOfColourType(int32_t type)
{
    switch (type) {
    case HOST_COLOUR_BGR0:
        return AV_PIX_FMT_BGR0;
    case HOST_COLOUR_BGRA:
        return AV_PIX_FMT_BGRA;
    case HOST_COLOUR_BGR24:
        return AV_PIX_FMT_BGR24;
    default:
        return AV_PIX_FMT_NONE;
    }
}

int32_t bytesPerPixelOfColourType(int32_t type)
{
    switch (type) {
    case HOST_COLOUR_BGR0:
    case HOST_COLOUR_BGRA:
        return 4;
    case HOST_COLOUR_BGR24:
        return 3;
    default:
        return type < 0 ? 4 : 0;
    }
}
