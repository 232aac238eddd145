// The mixer's encode feed on a device of SDL's disk driver: stream getters
// and the encode target receive the device's blocks stamped in sample frames.
#include "PlaybackTestSupport.h"

#include "playback/CAudioMixer.h"
#include "sources/CMediaSample.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

using namespace PlaybackTest;

namespace {
// Records what the mixer hands an output; its picture time is set by the test.
class RecordingTarget final : public IOutputEncodeTarget {
public:
    struct Block {
        OutputEncodeEntry* entry;
        int64_t stamp;
        int frames;
        int rate;
        int channels;
    };
    int32_t EncodeAudio(OutputEncodeEntry* entry, void*, CMediaSample* sample) override
    {
        const AVFrame* frame = sample->frame();
        std::lock_guard<std::mutex> lock(m_lock);
        m_blocks.push_back({entry, frame->pts, frame->nb_samples, frame->sample_rate, frame->ch_layout.nb_channels});
        return 0;
    }
    int64_t GetLastVideoTime() override { return videoTime.load(); }

    std::vector<Block> blocks(OutputEncodeEntry* entry = nullptr)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<Block> out;
        for (const Block& b : m_blocks)
            if (!entry || b.entry == entry)
                out.push_back(b);
        return out;
    }
    size_t count(OutputEncodeEntry* entry = nullptr) { return blocks(entry).size(); }

    std::atomic<int64_t> videoTime{kNoTime};

private:
    std::mutex m_lock;
    std::vector<Block> m_blocks;
};

// Two distinct entry keys; the mixer never looks inside them.
OutputEncodeEntry* entryKey(int n)
{
    static char keys[2];
    return reinterpret_cast<OutputEncodeEntry*>(&keys[n]);
}

class MixerEncodeFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        audio = std::make_unique<SdlAudio>("disk", folder.filePath("device.raw").toStdString());
        ASSERT_TRUE(audio->ok());
        mixer = new CAudioMixer();
        ASSERT_TRUE(mixer->Open());
        ASSERT_EQ(mixer->OutputStreamOpen(0), 0);
    }
    // The mixer's thread feeds the targets until it is closed: they go after it.
    void TearDown() override
    {
        mixer->Close();
        mixer->Release();
        audio.reset();
    }
    // A target the mixer may be handed, owned here.
    RecordingTarget& newTarget() { return targets.emplace_back(); }

    QTemporaryDir folder;
    std::unique_ptr<SdlAudio> audio;
    CAudioMixer* mixer = nullptr;
    std::deque<RecordingTarget> targets;
};
} // namespace

TEST_F(MixerEncodeFeedTest, EveryGetterOfTheDeviceGetsEveryBlockWithItsOwnStamps)
{
    RecordingTarget& first = newTarget();
    RecordingTarget& second = newTarget();
    mixer->AddEncodeStreamGetter(&first, entryKey(0), 0);
    mixer->AddEncodeStreamGetter(&second, entryKey(1), 0);
    mixer->AddEncodeStreamGetter(&second, entryKey(1), 5);  // a device with no stream: never fed
    ASSERT_TRUE(waitUntil([&] { return first.count() >= 3 && second.count() >= 3; }));
    mixer->RemoveEncodeStreamGetter(&first, entryKey(0));
    mixer->RemoveEncodeStreamGetter(&second, entryKey(1));

    for (RecordingTarget* target : {&first, &second}) {
        const auto blocks = target->blocks();
        ASSERT_GE(blocks.size(), 3u);
        EXPECT_EQ(blocks[0].rate, 48000);
        EXPECT_EQ(blocks[0].channels, 2);
        EXPECT_EQ(blocks[0].stamp, 9600);  // 200 ms of sample frames
        for (size_t i = 1; i < blocks.size(); ++i)
            EXPECT_EQ(blocks[i].stamp, blocks[i - 1].stamp + blocks[i - 1].frames);
    }
    // Removed getters are fed no more.
    const size_t after = first.count();
    RecordingTarget& clock = newTarget();
    mixer->AddEncodeStreamGetter(&clock, entryKey(0), 0);
    ASSERT_TRUE(waitUntil([&] { return clock.count() >= 2; }));
    EXPECT_EQ(first.count(), after);
    mixer->RemoveEncodeStreamGetter(&clock, entryKey(0));
}

TEST_F(MixerEncodeFeedTest, LiveEncodeStopsAfterTheBlockThatCrossesItsLength)
{
    RecordingTarget& target = newTarget();
    RecordingTarget& clock = newTarget();
    EXPECT_FALSE(mixer->SetEncodeDevice(7));
    mixer->SetEncode(entryKey(0), &target);
    ASSERT_TRUE(mixer->SetEncodeDevice(0));
    mixer->AddEncodeStreamGetter(&clock, entryKey(1), 0);
    mixer->StartEncode(CAudioMixer::ENCODE_LIVE, 100);
    ASSERT_TRUE(waitUntil([&] { return clock.count() >= 8; }));
    mixer->EndEncode(CAudioMixer::ENCODE_LIVE);
    mixer->RemoveEncodeStreamGetter(&clock, entryKey(1));

    const auto blocks = target.blocks();
    ASSERT_FALSE(blocks.empty());
    int64_t fed = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].stamp, fed);
        // Only the block that crosses 4,800 frames (100 ms) goes beyond it.
        EXPECT_LE(fed, 4800) << i;
        fed += blocks[i].frames;
    }
    EXPECT_GT(fed, 4800);
    // After the end the target is cleared: nothing more arrives.
    const size_t ended = target.count();
    const size_t ticks = clock.count();
    RecordingTarget& later = newTarget();
    mixer->AddEncodeStreamGetter(&later, entryKey(1), 0);
    ASSERT_TRUE(waitUntil([&] { return later.count() >= 2; }));
    EXPECT_EQ(target.count(), ended);
    EXPECT_GE(clock.count(), ticks);
    mixer->RemoveEncodeStreamGetter(&later, entryKey(1));
}

TEST_F(MixerEncodeFeedTest, FrameSteppedSoundNeverRunsAheadOfThePicture)
{
    RecordingTarget& target = newTarget();
    mixer->SetEncode(entryKey(0), &target);
    ASSERT_TRUE(mixer->SetEncodeDevice(0));
    mixer->StartEncode(CAudioMixer::ENCODE_FRAME_STEPPED, 0);
    target.videoTime.store(200);
    ASSERT_TRUE(waitUntil([&] { return target.count() >= 1; }));
    // Blocks stop once the sound reaches the picture: every block starts before 200 ms.
    ASSERT_TRUE(waitUntil([&] {
        const auto blocks = target.blocks();
        const auto& last = blocks.back();
        return (last.stamp + last.frames) * 1000 / 48000 >= 200;
    }));
    const size_t atPicture = target.count();
    target.videoTime.store(400);
    ASSERT_TRUE(waitUntil([&] { return target.count() > atPicture; }));
    for (const auto& block : target.blocks())
        EXPECT_LT(block.stamp * 1000 / 48000, 400);
    // Ending the encode ends the wait for a picture at once.
    const auto start = std::chrono::steady_clock::now();
    mixer->EndEncode(CAudioMixer::ENCODE_FRAME_STEPPED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(CAudioMixer::kVideoWaitLimitMs));
    mixer->SetEncode(nullptr, nullptr);
}

namespace {
// How an encode takes device 0's sound.
enum class FeedWay { StreamGetter, LiveTarget, FrameSteppedTarget };

struct SharedDeviceCase {
    const char* name;
    FeedWay way;
    int64_t firstStamp;
};

void PrintTo(const SharedDeviceCase& feedCase, std::ostream* out)
{
    *out << feedCase.name;
}

// The blocks come from the stereo stream, then (if at all) from the mono one,
// on one running stamp. Returns the index of the first mono block.
size_t expectOneStreamThenTheNext(const std::vector<RecordingTarget::Block>& blocks, int64_t firstStamp)
{
    size_t handOver = 0;
    while (handOver < blocks.size() && blocks[handOver].channels == 2)
        ++handOver;
    EXPECT_FALSE(blocks.empty());
    if (blocks.empty())
        return 0;
    EXPECT_EQ(blocks[0].stamp, firstStamp);
    for (size_t i = 1; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].channels, i < handOver ? 2 : 1) << "block " << i;
        EXPECT_EQ(blocks[i].stamp, blocks[i - 1].stamp + blocks[i - 1].frames) << "block " << i;
    }
    return handOver;
}

// Device 0 carries the fixture's stereo stream and a mono one opened after it,
// so every block tells which of the two it came from.
class MixerSharedDeviceFeedTest : public MixerEncodeFeedTest,
                                  public ::testing::WithParamInterface<SharedDeviceCase> {
protected:
    void startFeed(RecordingTarget& target)
    {
        if (GetParam().way == FeedWay::StreamGetter) {
            mixer->AddEncodeStreamGetter(&target, entryKey(0), 0);
            return;
        }
        target.videoTime.store(int64_t{1} << 40);  // the picture is always ahead
        mixer->SetEncode(entryKey(0), &target);
        ASSERT_TRUE(mixer->SetEncodeDevice(0));
        mixer->StartEncode(GetParam().way == FeedWay::LiveTarget ? CAudioMixer::ENCODE_LIVE
                                                                 : CAudioMixer::ENCODE_FRAME_STEPPED,
                           0);
    }
    void stopFeed(RecordingTarget& target)
    {
        if (GetParam().way == FeedWay::StreamGetter) {
            mixer->RemoveEncodeStreamGetter(&target, entryKey(0));
            return;
        }
        mixer->EndEncode(CAudioMixer::ENCODE_LIVE);
        mixer->SetEncode(nullptr, nullptr);
    }
};
} // namespace

TEST_P(MixerSharedDeviceFeedTest, OneStreamFeedsAndTheNextTakesOverWithStampsGoingOn)
{
    ASSERT_EQ(mixer->OutputStreamOpenWithChannels(0, 1), 0);
    RecordingTarget& target = newTarget();
    startFeed(target);
    ASSERT_TRUE(waitUntil([&] { return target.count() >= 8; }));
    const size_t whileBothOpen = target.count();
    ASSERT_EQ(mixer->OutputStreamClose(0), 0);  // the first stream opened on the device
    ASSERT_TRUE(waitUntil([&] { return target.count() >= whileBothOpen + 8; }));
    stopFeed(target);

    const size_t handOver = expectOneStreamThenTheNext(target.blocks(), GetParam().firstStamp);
    EXPECT_GE(handOver, whileBothOpen) << "the second stream fed while the first was open";
    EXPECT_LT(handOver, target.count()) << "the second stream never took over";
}

// Closing the mixer with both streams open closes the first while the second
// still pulls: the hand-over then runs without a mixer thread.
TEST_F(MixerEncodeFeedTest, ClosingTheMixerHandsTheFeedOnWithoutARestart)
{
    ASSERT_EQ(mixer->OutputStreamOpenWithChannels(0, 1), 0);
    RecordingTarget& target = newTarget();
    mixer->AddEncodeStreamGetter(&target, entryKey(0), 0);
    ASSERT_TRUE(waitUntil([&] { return target.count() >= 4; }));
    mixer->Close();
    mixer->RemoveEncodeStreamGetter(&target, entryKey(0));
    expectOneStreamThenTheNext(target.blocks(), 9600);
}

// A host thread closing streams while the mixer closes: each stream is closed
// once, by one of them (the thread checker saw the two walk the streams at once).
TEST_F(MixerEncodeFeedTest, AStreamClosedWhileTheMixerClosesIsClosedOnce)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(mixer->OutputStreamOpenWithChannels(0, 1), 0);
    std::atomic<bool> closing{false};
    std::thread host([&] {
        while (!closing.load())
            std::this_thread::yield();
        for (int i = 0; i < 200; ++i)
            mixer->OutputStreamClose(0);
    });
    closing.store(true);
    mixer->Close();
    host.join();
    EXPECT_EQ(mixer->OutputStreamClose(0), 0);  // nothing left to close
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MixerSharedDeviceFeedTest,
    ::testing::Values(SharedDeviceCase{"StreamGetter", FeedWay::StreamGetter, 9600},
                      SharedDeviceCase{"LiveTarget", FeedWay::LiveTarget, 0},
                      SharedDeviceCase{"FrameSteppedTarget", FeedWay::FrameSteppedTarget, 0}),
    [](const ::testing::TestParamInfo<SharedDeviceCase>& info) { return std::string(info.param.name); });
