// The player engine's building blocks on their own: packet queues with
// serials, keep-last frame queues, clocks and the picture timing rule.
#include "player/VideoState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

AVPacket* packetOfSize(int size, int64_t duration)
{
    AVPacket* packet = av_packet_alloc();
    EXPECT_EQ(av_new_packet(packet, size), 0);
    packet->duration = duration;
    return packet;
}

TEST(PlayerPacketQueue, SerialsMarkWhatCameBeforeAFlush)
{
    PlayerPacketQueue queue;
    ASSERT_EQ(queue.init(), 0);
    AVPacket* packet = packetOfSize(10, 3);
    EXPECT_EQ(queue.put(packet), -1) << "a new queue is aborted";
    av_packet_free(&packet);

    queue.start();  // the flush marker: serial 1
    EXPECT_EQ(queue.serial(), 1);
    packet = packetOfSize(100, 5);
    ASSERT_EQ(queue.put(packet), 0);
    av_packet_free(&packet);
    EXPECT_EQ(queue.packetCount(), 2);
    EXPECT_EQ(queue.byteSize(), 0 + 100 + 2 * PlayerPacketQueue::kNodeOverhead);
    EXPECT_EQ(queue.duration(), 5);

    AVPacket* taken = nullptr;
    int serial = 0;
    ASSERT_EQ(queue.get(&taken, false, &serial), 1);
    EXPECT_TRUE(PlayerPacketQueue::isFlushMarker(taken));
    EXPECT_EQ(taken->data, reinterpret_cast<uint8_t*>(taken));
    EXPECT_EQ(serial, 1);
    ASSERT_EQ(queue.get(&taken, false, &serial), 1);
    EXPECT_EQ(taken->size, 100);
    EXPECT_EQ(serial, 1);
    av_packet_free(&taken);
    EXPECT_EQ(queue.get(&taken, false, &serial), 0) << "empty";

    packet = packetOfSize(7, 1);
    ASSERT_EQ(queue.put(packet), 0);
    av_packet_free(&packet);
    queue.flush();
    EXPECT_EQ(queue.packetCount(), 0);
    EXPECT_EQ(queue.byteSize(), 0);
    EXPECT_EQ(queue.serial(), 1) << "a flush alone keeps the serial";
    ASSERT_EQ(queue.put(PlayerPacketQueue::flushMarker()), 0);
    EXPECT_EQ(queue.serial(), 2);
}

TEST(PlayerPacketQueue, AbortWakesAWaitingReader)
{
    PlayerPacketQueue queue;
    ASSERT_EQ(queue.init(), 0);
    queue.start();
    AVPacket* taken = nullptr;
    ASSERT_EQ(queue.get(&taken, true, nullptr), 1);  // the marker
    std::atomic<int> result{2};
    std::thread reader([&] {
        AVPacket* packet = nullptr;
        result = queue.get(&packet, true, nullptr);
    });
    queue.abort();
    reader.join();
    EXPECT_EQ(result.load(), -1);
}

TEST(PlayerFrameQueue, KeepLastLeavesTheShownFrameInPlace)
{
    PlayerPacketQueue packets;
    ASSERT_EQ(packets.init(), 0);
    packets.start();
    PlayerFrameQueue frames;
    ASSERT_EQ(frames.init(&packets, 3, true), 0);
    for (int i = 0; i < 3; ++i) {
        PlayerFrame* slot = frames.peekWritable();
        ASSERT_NE(slot, nullptr);
        slot->pts = i;
        frames.push();
    }
    EXPECT_EQ(frames.remaining(), 3);
    EXPECT_EQ(frames.peekReadable()->pts, 0);
    frames.next();  // shown, kept
    EXPECT_TRUE(frames.hasShown());
    EXPECT_EQ(frames.remaining(), 2);
    EXPECT_EQ(frames.peekLast()->pts, 0);
    EXPECT_EQ(frames.peek()->pts, 1);
    EXPECT_EQ(frames.peekNext()->pts, 2);
    frames.next();
    EXPECT_EQ(frames.peekLast()->pts, 1);
    EXPECT_EQ(frames.remaining(), 1);
    // A writer waiting on a full queue returns once the packets are aborted.
    PlayerFrame* slot = frames.peekWritable();
    ASSERT_NE(slot, nullptr);
    frames.push();
    std::atomic<bool> gotNull{false};
    std::thread writer([&] { gotNull = frames.peekWritable() == nullptr; });
    packets.abort();
    frames.signal();
    writer.join();
    EXPECT_TRUE(gotNull.load());
}

TEST(PlayerClock, ReadsUnknownOnceItsQueueMovesOn)
{
    std::atomic<int> queueSerial{1};
    PlayerClock clock;
    clock.init(&queueSerial);
    EXPECT_TRUE(std::isnan(clock.get()));
    clock.set(5.0, 1);
    EXPECT_EQ(clock.get(), 5.0) << "paused clocks hold their pts";
    clock.setPaused(false);
    EXPECT_GE(clock.get(), 5.0);
    queueSerial = 2;
    EXPECT_TRUE(std::isnan(clock.get()));

    PlayerClock external;
    external.init(nullptr);
    external.set(1.0, 0);
    clock.setPaused(true);
    queueSerial = 1;
    external.syncTo(clock);  // 4 s apart: kept
    EXPECT_EQ(external.get(), 1.0);
    clock.set(20.0, 1);
    external.syncTo(clock);  // more than 10 s apart: jumps
    EXPECT_EQ(external.get(), 20.0);
}

// At speed 0 a running clock reads its value's drift plus its setting time,
// which is the value itself only when both come from the same setting.
TEST(PlayerClock, ReadsEachSettingWhole)
{
    PlayerClock clock;
    clock.init(nullptr);
    clock.setPaused(false);
    clock.setSpeed(0.0);
    clock.setAt(100.0, 0, 1000.0);
    std::atomic<bool> done{false};
    // Settings as fast as a thread makes them, with a breath between two so
    // that the reader is not starved.
    std::thread writer([&] {
        for (int i = 0; !done; ++i) {
            clock.setAt(100.0, 0, i % 2 ? 1000.0 : 2000.0);
            for (volatile int breath = 0; breath < 20; breath = breath + 1) {
            }
        }
    });
    double worst = 0;
    for (int i = 0; i < 200000; ++i)
        worst = std::max(worst, std::fabs(clock.get() - 100.0));
    done = true;
    writer.join();
    EXPECT_LT(worst, 1e-6) << "a reading mixed two settings";
}

TEST(PlayerPictureTiming, DelayFollowsTheAudioMaster)
{
    VideoState is;
    is.videoq.init();
    is.audioq.init();
    is.vidclk.init(is.videoq.serialAddress());
    is.audclk.init(is.audioq.serialAddress());
    is.maxFrameDuration = 10.0;
    AVStream audio{};
    is.audioSt = &audio;  // an audio stream makes the audio clock the master
    const struct {
        double video, audio, nominal, delay;
    } cases[] = {
        {10.00, 10.05, 0.04, 0.0},    // behind by more than the threshold: shortened, not below 0
        {10.00, 10.02, 0.04, 0.04},   // inside the threshold: unchanged
        {10.05, 10.00, 0.04, 0.08},   // ahead: doubled
        {10.15, 10.00, 0.20, 0.35},   // ahead with a long picture: the difference added
        {10.00, 10.15, 0.20, 0.05},   // behind with a long picture (threshold 0.1)
        {30.00, 10.00, 0.04, 0.04},   // too far apart to correct
    };
    for (const auto& c : cases) {
        is.vidclk.set(c.video, 0);
        is.audclk.set(c.audio, 0);
        EXPECT_NEAR(PlayerEngine::computeTargetDelay(&is, c.nominal), c.delay, 1e-9)
            << c.video << " / " << c.audio << " / " << c.nominal;
        EXPECT_NEAR(engine_av_difference(&is), c.audio - c.video, 1e-9);
    }
    is.audioSt = nullptr;
}

TEST(PlayerEngineControls, StreamChoicesAndAreaAreStored)
{
    VideoState* engine = engine_create();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine_state(engine), ENGINE_IDLE);
    EXPECT_EQ(engine->paused, 1);
    engine_set_streams(engine, 0, 1, 0);
    EXPECT_EQ(engine->displayDisabled, 1);
    EXPECT_EQ(engine->audioDisabled, 0);
    EXPECT_EQ(engine->subtitleDisabled, 1);
    engine_set_rect(engine, 1, 2, 3, 4);
    EXPECT_EQ(engine->rectX + engine->rectY + engine->rectWidth + engine->rectHeight, 10);
    // Not opened: no position, no duration, and a seek is not taken.
    EXPECT_EQ(engine_position_ms(engine), 0);
    EXPECT_EQ(engine_duration_ms(engine), 0);
    engine_seek_ms(engine, 1000);
    EXPECT_EQ(engine->seekRequest, 0);
    engine_free(engine);
}

} // namespace
