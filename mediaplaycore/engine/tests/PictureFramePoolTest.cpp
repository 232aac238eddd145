#include "engine/PictureFramePool.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

struct PooledFrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using PooledFramePtr = std::unique_ptr<AVFrame, PooledFrameDeleter>;

// The planes must be laid out as FFmpeg lays out a buffer of that alignment,
// each writable end to end without touching the next.
void expectPooledLayout(const AVFrame* frame, int width, int height, int alignment, AVPixelFormat format)
{
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, width);
    EXPECT_EQ(frame->height, height);
    EXPECT_EQ(frame->format, format);
    uint8_t* data[4] = {};
    int linesize[4] = {};
    ASSERT_GE(av_image_fill_arrays(data, linesize, frame->buf[0]->data, format, width, height, alignment), 0);
    for (int plane = 0; plane < 4; ++plane) {
        EXPECT_EQ(frame->data[plane], data[plane]) << "plane " << plane;
        EXPECT_EQ(frame->linesize[plane], linesize[plane]) << "plane " << plane;
        EXPECT_EQ(frame->linesize[plane] % alignment, 0) << "plane " << plane;
    }
    EXPECT_GE(frame->buf[0]->size, size_t(av_image_get_buffer_size(format, width, height, alignment)));
}

TEST(PictureFramePool, FramesOfOneSizeReuseTheBuffersTheirPredecessorsLeft)
{
    PictureFramePool pool;
    PooledFramePtr first(pool.allocate(1920, 1080, 16, AV_PIX_FMT_YUV420P));
    expectPooledLayout(first.get(), 1920, 1080, 16, AV_PIX_FMT_YUV420P);
    std::memset(first->data[2], 0x7f, size_t(first->linesize[2]) * 540);  // the last plane, end to end
    const uint8_t* firstBuffer = first->buf[0]->data;
    PooledFramePtr held(pool.allocate(1920, 1080, 16, AV_PIX_FMT_YUV420P));
    EXPECT_NE(held->buf[0]->data, firstBuffer) << "a buffer in use is not handed out twice";
    first.reset();
    PooledFramePtr next(pool.allocate(1920, 1080, 16, AV_PIX_FMT_YUV420P));
    EXPECT_EQ(next->buf[0]->data, firstBuffer) << "the released buffer comes back";

    // Another size (or format of another size) starts afresh; frames of the old size stay valid.
    PooledFramePtr other(pool.allocate(1280, 720, 0, AV_PIX_FMT_RGB24));
    expectPooledLayout(other.get(), 1280, 720, 64, AV_PIX_FMT_RGB24);
    std::memset(held->data[0], 1, size_t(held->linesize[0]) * 1080);
}

TEST(PictureFramePool, FramesOnTheirOwnHaveTheLayoutOfTheirFormat)
{
    struct Case {
        int width, height, alignment;
        AVPixelFormat format;
    };
    for (const Case& c : {Case{3840, 2160, 16, AV_PIX_FMT_YUV420P}, Case{3840, 2160, 0, AV_PIX_FMT_RGBA},
                          Case{33, 17, 16, AV_PIX_FMT_BGR24}, Case{7, 5, 0, AV_PIX_FMT_GRAY8}}) {
        PooledFramePtr frame(PictureFramePool::allocateOnce(c.width, c.height, c.alignment, c.format));
        const int alignment = c.alignment > 0 ? c.alignment : 64;
        expectPooledLayout(frame.get(), c.width, c.height, alignment, c.format);
        std::memset(frame->buf[0]->data, 0xff, frame->buf[0]->size);
    }
    EXPECT_EQ(PictureFramePool::allocateOnce(0, 10, 16, AV_PIX_FMT_RGB24), nullptr);
    PictureFramePool pool;
    EXPECT_EQ(pool.allocate(10, -1, 16, AV_PIX_FMT_RGB24), nullptr);
}

// FFmpeg's converters may read a vector past a picture's last byte; a
// picture of whole pages (1280x720 RGB) would otherwise end its mapping
// exactly there.
TEST(PictureFramePool, EveryPictureBufferCarriesATailPastItsLastByte)
{
    for (const bool pooled : {true, false}) {
        PictureFramePool pool;
        PooledFramePtr frame(pooled ? pool.allocate(1280, 720, 0, AV_PIX_FMT_RGB24)
                                    : PictureFramePool::allocateOnce(1280, 720, 0, AV_PIX_FMT_RGB24));
        ASSERT_NE(frame, nullptr);
        const size_t picture = size_t(av_image_get_buffer_size(AV_PIX_FMT_RGB24, 1280, 720, 64));
        ASSERT_EQ(picture % 4096, 0u) << "the case is a picture of whole pages";
        EXPECT_GE(frame->buf[0]->size, picture + 64) << (pooled ? "pooled" : "on its own");
        // The tail is readable memory of the buffer.
        volatile uint8_t last = frame->buf[0]->data[picture + 63];
        (void)last;
    }
}

} // namespace

