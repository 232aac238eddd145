// The source base: what a source that keeps the base bodies reports, seeks
// that are only recorded, and a reset that keeps the renderer.
#include "sources/CBaseInputSource.h"

#include "support/OvRecordingVideoRender.h"

#include <gtest/gtest.h>

namespace {
class BareSource : public CBaseInputSource {
public:
    bool Reset() override
    {
        ResetState();
        return true;
    }
    void Uninit() override {}
    CBaseInputSource* Clone() override { return nullptr; }
    void Close() override {}
    void Play() override {}
    void Pause() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    int64_t GetDuration() override { return 0; }
    int32_t GetSourceKind() override { return SOURCE_KIND_LIVE; }
    CQueue* GetVideoQueue() override { return nullptr; }
    CQueue* GetAudioQueue() override { return nullptr; }
    bool GetVideoFormat(int32_t*, int32_t*, int32_t*, float*) override { return false; }
    bool GetAudioFormat(int32_t*, int64_t*, int32_t*, int32_t*) override { return false; }
    bool GetFileInfo(FILE_INFO*) override { return false; }
};
} // namespace

TEST(CBaseInputSource, BaseBodiesAnswerTheirDefaults)
{
    BareSource source;
    int32_t video = 0, audio = 0;
    source.GetBufferedBytes(&video, &audio);
    EXPECT_EQ(video, -1);
    EXPECT_EQ(audio, -1);
    EXPECT_FALSE(source.IsBufferReady());
    EXPECT_FALSE(source.IsStarved());
    EXPECT_FALSE(source.IsOpened());
    int32_t videoIndex = 7, audioIndex = 7;
    EXPECT_EQ(source.GetStream(&videoIndex, &audioIndex), 0);
    EXPECT_EQ(videoIndex, 0);
    EXPECT_EQ(audioIndex, -1);
    EXPECT_EQ(source.SetStream(3), 0);
    EXPECT_TRUE(source.GetStatistics().empty());
    EXPECT_TRUE(source.HardwareDecoding());
    EXPECT_TRUE(source.ShouldRun());
    source.Abort();
    EXPECT_FALSE(source.ShouldRun());
}

TEST(CBaseInputSource, SeekOnlyRecordsTheRequest)
{
    BareSource source;
    source.Seek(12345);
    EXPECT_TRUE(source.IsSeekRequested());
    EXPECT_EQ(source.SeekPosition(), 12345);
    EXPECT_EQ(source.GetCurrentPosition(), 0);
    const auto lines = source.logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("CBaseInputSource::Seek 12345"), std::string::npos) << lines.back();
}

TEST(CBaseInputSource, ResetClearsEverythingButTheRenderer)
{
    BareSource source;
    auto renderer = std::make_shared<OvRecordingVideoRender>();
    source.SetRenderer(renderer);
    int owner = 0, hook = 0;
    source.SetOwner(&owner);
    source.SetHook(&hook);
    PLAY_PROPERTY property{};
    property.playtime = 5000;
    source.SetPlayProperty(&property);
    source.SetHardwareDecoding(2);
    EXPECT_TRUE(source.HardwareDecoding());
    source.SetHardwareDecoding(0);
    source.SetThreads(11, 12);
    source.Seek(10);
    source.Abort();

    ASSERT_TRUE(source.Reset());
    EXPECT_EQ(source.GetOwner(), nullptr);
    EXPECT_EQ(source.Hook(), nullptr);
    EXPECT_EQ(source.PlayProperty().playtime, 0);
    EXPECT_TRUE(source.HardwareDecoding());
    EXPECT_FALSE(source.IsSeekRequested());
    EXPECT_TRUE(source.ShouldRun());
    EXPECT_EQ(source.GetState(), PS_READY);
    EXPECT_EQ(source.Renderer(), renderer);
}
