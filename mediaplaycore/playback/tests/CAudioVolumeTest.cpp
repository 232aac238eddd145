// The system mixer volume over a recording mixer backend: which line each
// kind reaches and the value it is given.
#include "playback/CAudioVolume.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {
using Line = SystemMixerBackend::Line;

class RecordingMixer final : public SystemMixerBackend {
public:
    bool Open() override
    {
        ++opens;
        return hasDevice;
    }
    bool FindVolume(Line line, Range* range) override
    {
        const auto found = lines.find(line);
        if (found == lines.end())
            return false;
        *range = found->second;
        return true;
    }
    bool SetVolume(Line line, long value) override
    {
        set[line] = value;
        return refuse ? false : true;
    }
    void Close() override { ++closes; }

    bool hasDevice = true;
    bool refuse = false;
    std::map<Line, Range> lines;
    std::map<Line, long> set;
    int opens = 0;
    int closes = 0;
};

struct VolumeCase {
    const char* name;
    int32_t kind;
    int32_t volume;
    Line line;
    SystemMixerBackend::Range range;
    bool result;
    long value;
};

const VolumeCase kCases[] = {
    {"speakers at half of 65535", 0, 50, SystemMixerBackend::LINE_SPEAKERS, {0, 65535}, true, 32767},
    {"wave output at full", 1, 100, SystemMixerBackend::LINE_WAVE, {0, 255}, true, 255},
    {"synthesizer", 2, 25, SystemMixerBackend::LINE_SYNTHESIZER, {0, 100}, true, 25},
    {"microphone", 3, 50, SystemMixerBackend::LINE_MICROPHONE, {0, 31}, true, 15},
    {"any other kind is the speakers", 7, 10, SystemMixerBackend::LINE_SPEAKERS, {0, 1000}, true, 100},
    {"a range below zero", 0, 50, SystemMixerBackend::LINE_SPEAKERS, {-6000, 0}, true, -3000},
    {"above full scale is full scale", 0, 150, SystemMixerBackend::LINE_SPEAKERS, {0, 100}, true, 100},
    {"below zero is zero", 0, -20, SystemMixerBackend::LINE_SPEAKERS, {0, 100}, true, 0},
};

class LineVolume : public ::testing::TestWithParam<VolumeCase> {};
} // namespace

TEST_P(LineVolume, SetsThePercentageOfTheLinesRange)
{
    const VolumeCase& c = GetParam();
    auto backend = std::make_unique<RecordingMixer>();
    RecordingMixer* mixer = backend.get();
    mixer->lines[c.line] = c.range;
    CAudioVolume volume(100, std::move(backend));
    EXPECT_EQ(volume.SetLineVolume(c.kind, c.volume), c.result);
    ASSERT_EQ(mixer->set.count(c.line), 1u);
    EXPECT_EQ(mixer->set[c.line], c.value);
    EXPECT_EQ(mixer->set.size(), 1u) << "no other line is touched";
    EXPECT_EQ(mixer->closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineVolume, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(CAudioVolume, FailuresAreAnsweredAndChangeNothing)
{
    {
        auto backend = std::make_unique<RecordingMixer>();
        RecordingMixer* mixer = backend.get();
        mixer->lines[SystemMixerBackend::LINE_SPEAKERS] = {0, 100};
        CAudioVolume volume(100, std::move(backend));
        EXPECT_FALSE(volume.SetLineVolume(3, 50)) << "no microphone on this mixer";
        EXPECT_TRUE(mixer->set.empty());
        EXPECT_EQ(mixer->closes, 1);
    }
    {
        auto backend = std::make_unique<RecordingMixer>();
        backend->hasDevice = false;
        RecordingMixer* mixer = backend.get();
        CAudioVolume volume(100, std::move(backend));
        EXPECT_FALSE(volume.SetLineVolume(0, 50)) << "no mixer device";
        EXPECT_TRUE(mixer->set.empty());
    }
    {
        auto backend = std::make_unique<RecordingMixer>();
        backend->refuse = true;
        backend->lines[SystemMixerBackend::LINE_SPEAKERS] = {0, 100};
        CAudioVolume volume(100, std::move(backend));
        EXPECT_FALSE(volume.SetLineVolume(0, 50)) << "the mixer refused the value";
    }
}
