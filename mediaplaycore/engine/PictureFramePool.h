#pragma once
// Frame buffers reused across the pictures of a sequence (or the cover
// masks an effect is handed on every move of a drag): its frames have one
// size, and a decoded frame's buffer returns here once the frame is
// shown and freed, so the next picture decodes into memory already mapped
// instead of a fresh block (and its page faults) per frame. A new size
// starts a new set; buffers of the old size go when their frames do.
// Any thread may allocate. Buffers of large pictures are mappings of their
// own offered huge pages: a 4K picture is then a few page faults instead of
// thousands, which is most of the cost of decoding into fresh memory.
#include <mutex>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVBufferPool;
struct AVFrame;

class PictureFramePool {
public:
    PictureFramePool() = default;
    ~PictureFramePool();
    PictureFramePool(const PictureFramePool&) = delete;
    PictureFramePool& operator=(const PictureFramePool&) = delete;

    // A frame of that size and format whose planes lie in one pooled buffer,
    // rows aligned to `alignment` (0: 64); null when it cannot be had.
    AVFrame* allocate(int width, int height, int alignment, AVPixelFormat format);

    // The same frame outside any pool (a picture decoded on its own).
    static AVFrame* allocateOnce(int width, int height, int alignment, AVPixelFormat format);

private:
    std::mutex m_mutex;
    AVBufferPool* m_pool = nullptr;
    int m_bytes = 0;
};
