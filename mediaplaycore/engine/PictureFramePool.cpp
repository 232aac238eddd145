#include "engine/PictureFramePool.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
}

#include <sys/mman.h>

namespace {
constexpr int kDefaultAlignment = 64;
// From this size a buffer is a mapping of its own (huge pages are 2 MB).
constexpr size_t kMappedBytes = size_t(2) << 20;

// FFmpeg's converters read whole vectors and may read a little past a
// picture's last byte (its own buffers carry a padded tail for that). A
// mapping of its own ends on a page boundary when the picture's size is a
// whole number of pages (1280x720 RGB is), and a read past it faults when
// the next page is not mapped: every buffer carries this tail.
constexpr size_t kTailPadding = 64;

void unmapBuffer(void* mapped, uint8_t* data)
{
    munmap(data, reinterpret_cast<size_t>(mapped));
}

AVBufferRef* newBuffer(size_t bytes)
{
    const size_t padded = bytes + kTailPadding;
    if (bytes < kMappedBytes)
        return av_buffer_alloc(padded);
    void* data = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        return av_buffer_alloc(padded);
#ifdef MADV_HUGEPAGE
    madvise(data, padded, MADV_HUGEPAGE);  // a refusal leaves small pages
#endif
    AVBufferRef* buffer = av_buffer_create(static_cast<uint8_t*>(data), padded, unmapBuffer,
                                           reinterpret_cast<void*>(padded), 0);
    if (!buffer)
        munmap(data, padded);
    return buffer;
}

AVBufferRef* newPoolBuffer(void*, size_t bytes)
{
    return newBuffer(bytes);
}

int bufferBytes(int width, int height, int alignment, AVPixelFormat format)
{
    return width > 0 && height > 0 ? av_image_get_buffer_size(format, width, height, alignment) : -1;
}

// The frame's planes laid out in the buffer, which it takes over; null on failure.
AVFrame* frameOver(AVBufferRef* buffer, int width, int height, int alignment, AVPixelFormat format)
{
    AVFrame* frame = buffer ? av_frame_alloc() : nullptr;
    if (!frame) {
        av_buffer_unref(&buffer);
        return nullptr;
    }
    frame->buf[0] = buffer;
    frame->width = width;
    frame->height = height;
    frame->format = format;
    if (av_image_fill_arrays(frame->data, frame->linesize, buffer->data, format, width, height, alignment) < 0)
        av_frame_free(&frame);
    return frame;
}
} // namespace

PictureFramePool::~PictureFramePool()
{
    // Buffers still held by frames free themselves when those go.
    av_buffer_pool_uninit(&m_pool);
}

AVFrame* PictureFramePool::allocate(int width, int height, int alignment, AVPixelFormat format)
{
    const int align = alignment > 0 ? alignment : kDefaultAlignment;
    const int bytes = bufferBytes(width, height, align, format);
    if (bytes <= 0)
        return nullptr;
    AVBufferRef* buffer = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pool && m_bytes != bytes)
            av_buffer_pool_uninit(&m_pool);
        if (!m_pool) {
            m_pool = av_buffer_pool_init2(size_t(bytes), nullptr, newPoolBuffer, nullptr);
            m_bytes = bytes;
        }
        buffer = m_pool ? av_buffer_pool_get(m_pool) : nullptr;
    }
    return frameOver(buffer, width, height, align, format);
}

AVFrame* PictureFramePool::allocateOnce(int width, int height, int alignment, AVPixelFormat format)
{
    const int align = alignment > 0 ? alignment : kDefaultAlignment;
    const int bytes = bufferBytes(width, height, align, format);
    return bytes > 0 ? frameOver(newBuffer(size_t(bytes)), width, height, align, format) : nullptr;
}
