// Samples and the queues between the threads of a playing media item.
#include "sources/CQueue.h"
#include "sources/MediaFrames.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

namespace {
SamplePtr videoFrame(int width, int height, int64_t durationMs = 40)
{
    AVFrame* frame = allocVideoFrame(width, height, 32, AV_PIX_FMT_YUV420P);
    SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_VIDEO);
    av_frame_free(&frame);
    sample->duration = durationMs;
    return sample;
}

bool pushesWithin(CQueue& queue, SamplePtr sample, int ms)
{
    auto pushed = std::async(std::launch::async, [&queue, s = std::move(sample)]() mutable {
        return queue.Push(std::move(s));
    });
    return pushed.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}
} // namespace

TEST(CMediaSample, FrameSampleTakesOverTheReferencesAndReportsItsSize)
{
    AVFrame* frame = allocVideoFrame(1920, 1080, 32, AV_PIX_FMT_YUV420P);
    SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_VIDEO);
    ASSERT_TRUE(sample);
    EXPECT_EQ(frame->data[0], nullptr) << "the caller's frame is left empty";
    av_frame_free(&frame);
    EXPECT_TRUE(sample->isFrame());
    EXPECT_EQ(sample->payloadSize(), 3110400);

    AVFrame* audio = av_frame_alloc();
    audio->format = AV_SAMPLE_FMT_S16;
    audio->nb_samples = 1024;
    av_channel_layout_default(&audio->ch_layout, 2);
    ASSERT_EQ(av_frame_get_buffer(audio, 0), 0);
    SamplePtr sound = CMediaSample::fromFrame(audio, SAMPLE_AUDIO);
    av_frame_free(&audio);
    EXPECT_EQ(sound->payloadSize(), 4096);

    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_new_packet(packet, 333), 0);
    SamplePtr compressed = CMediaSample::fromPacket(packet, SAMPLE_VIDEO);
    av_packet_free(&packet);
    EXPECT_FALSE(compressed->isFrame());
    EXPECT_EQ(compressed->payloadSize(), 333);

    SamplePtr marker = CMediaSample::controlMarker(true, CONTROL_SEEK, 99);
    EXPECT_EQ(marker->payloadSize(), 0);
    EXPECT_EQ(marker->kind, SAMPLE_NONE);
    EXPECT_EQ(marker->newStreamIndex, -1);

    sample->swap(*marker);
    EXPECT_TRUE(marker->isFrame());
    EXPECT_TRUE(sample->control);
    EXPECT_EQ(sample->seekPosition, 99);
}

TEST(CMediaSample, HostPicturesAreCopiedRowByRowOrHandedOutToFill)
{
    // Two rows of 3 BGRA pixels with 4 bytes of padding behind each row.
    uint8_t pixels[2 * 16];
    for (int i = 0; i < 32; ++i)
        pixels[i] = static_cast<uint8_t>(i);
    CMediaSample sample;
    ASSERT_TRUE(sample.CreateFromPixels(3, 16, 2, HOST_COLOUR_BGRA, pixels));
    AVFrame* frame = sample.frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->format, AV_PIX_FMT_BGRA);
    EXPECT_EQ(frame->data[0][11], 11);
    EXPECT_EQ(frame->data[0][frame->linesize[0]], 16) << "the source steps by its stride";
    EXPECT_FALSE(sample.CreateFromPixels(3, 16, 2, 7, pixels)) << "unknown colour type";
    EXPECT_FALSE(sample.CreateFromPixels(8, 16, 2, HOST_COLOUR_BGRA, pixels)) << "stride shorter than a row";

    int32_t lineSize = 0;
    uint8_t* plane = nullptr;
    const int32_t type = HOST_COLOUR_BGR24;
    ASSERT_TRUE(sample.AllocatePixels(5, &lineSize, 4, &type, &plane));
    EXPECT_GE(lineSize, 15);
    EXPECT_EQ(plane, sample.frame()->data[0]);
}

TEST(CQueue, FullQueueBlocksFramesButNotMarkers)
{
    CQueue queue;
    ASSERT_TRUE(queue.Init("VideoRenderInput", 3));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(queue.Push(videoFrame(16, 16)), 1);
    EXPECT_TRUE(pushesWithin(queue, CMediaSample::endMarker(0), 2000));
    EXPECT_TRUE(pushesWithin(queue, CMediaSample::controlMarker(true, CONTROL_SEEK, 0), 2000));
    EXPECT_EQ(queue.Count(), 5);
    EXPECT_EQ(queue.Counted(), 3);

    auto blocked = std::async(std::launch::async, [&] { return queue.Push(videoFrame(16, 16)); });
    EXPECT_EQ(blocked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    SamplePtr head = queue.Pop();
    ASSERT_TRUE(head);
    EXPECT_EQ(blocked.get(), 1) << "taking one frame makes room";
}

TEST(CQueue, PopWaitsForAPushOrAnAbort)
{
    CQueue queue;
    queue.Init("AudioRenderInput", 200);
    auto waiting = std::async(std::launch::async, [&] { return queue.Pop(); });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
    queue.Push(CMediaSample::endMarker(-5));
    SamplePtr got = waiting.get();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->endCode, -5);

    auto aborted = std::async(std::launch::async, [&] { return queue.Pop(); });
    queue.Abort();
    EXPECT_EQ(aborted.get(), nullptr);
    EXPECT_EQ(queue.Push(videoFrame(8, 8)), 0) << "an aborted queue refuses";
    SamplePtr none;
    EXPECT_FALSE(queue.TryPop(&none));
    queue.Start();
    EXPECT_EQ(queue.Push(videoFrame(8, 8)), 1) << "Start makes it usable again";
    EXPECT_TRUE(queue.TryPop(&none));
}

TEST(CQueue, WaitForSamplesWakesOnEnoughSamplesAnEndOrAnAbort)
{
    constexpr int kLong = 20000;  // a bound, never reached when the test passes
    CQueue queue;
    queue.Init("VideoRenderInput", 5);
    EXPECT_FALSE(queue.WaitForSamples(1, 10)) << "an empty queue times out";
    queue.Push(videoFrame(8, 8));
    EXPECT_TRUE(queue.WaitForSamples(1, 0));
    auto second = std::async(std::launch::async, [&] { return queue.WaitForSamples(2, kLong); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
    queue.Push(videoFrame(8, 8));
    EXPECT_TRUE(second.get());

    auto ending = std::async(std::launch::async, [&] { return queue.WaitForSamples(4, kLong); });
    queue.Push(CMediaSample::endMarker(0));
    EXPECT_TRUE(ending.get()) << "an end marker ends the wait: nothing more will come";

    CQueue idle;
    idle.Init("VideoRenderInput", 5);
    auto aborted = std::async(std::launch::async, [&] { return idle.WaitForSamples(1, kLong); });
    EXPECT_EQ(aborted.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
    idle.Abort();
    EXPECT_FALSE(aborted.get());
}

TEST(CQueue, PeekFlushAndTotals)
{
    CQueue queue;
    queue.Init("VideoDecoderInput", CQueue::kUnbounded);
    CMediaSample* first = nullptr;
    CMediaSample* second = nullptr;
    EXPECT_FALSE(queue.Peek(&first, &second));
    queue.Push(videoFrame(1920, 1080, 40));
    ASSERT_TRUE(queue.Peek(&first, &second));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    queue.Push(videoFrame(1920, 1080, 40));
    ASSERT_TRUE(queue.Peek(&first, &second));
    EXPECT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(queue.Bytes(), 2 * 3110400);
    EXPECT_EQ(queue.DurationTotal(), 80);
    queue.Flush();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Counted(), 0);
    EXPECT_EQ(queue.Bytes(), 0);
    EXPECT_EQ(queue.DurationTotal(), 0);
}

TEST(CQueue, SecondInitKeepsTheFirstNameAndCapacityAndCloseNeedsANewInit)
{
    CQueue queue;
    EXPECT_EQ(queue.Capacity(), -1);
    EXPECT_EQ(queue.Push(videoFrame(8, 8)), 0) << "not initialised: refused, never blocks";
    queue.Init("first", 3);
    queue.Init("second", 9);
    EXPECT_EQ(queue.Name(), "first");
    EXPECT_EQ(queue.Capacity(), 3);
    queue.Push(videoFrame(8, 8));
    queue.Close();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Push(videoFrame(8, 8)), 0);
    queue.Init("again", 5);
    EXPECT_EQ(queue.Name(), "again");
    EXPECT_EQ(queue.Push(videoFrame(8, 8)), 1);
}
