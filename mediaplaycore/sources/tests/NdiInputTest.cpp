// NDI input through the loopback backend: direct connection or discovery,
// pixel formats, audio, empty reads, and the stream player on an NDI name.
#include "MediaTestSupport.h"

#include "ndi/OvNdiApi.h"
#include "ndi/OvNdiLoopback.h"
#include "sources/FFPlayer.h"
#include "sources/NdiInputFormat.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace {
std::mutex g_ffmpegLogLock;
std::vector<std::string> g_ffmpegLog;

void recordFfmpegLog(void*, int level, const char* format, va_list args)
{
    if (level > AV_LOG_INFO)
        return;
    char line[1024];
    vsnprintf(line, sizeof line, format, args);
    std::lock_guard<std::mutex> lock(g_ffmpegLogLock);
    g_ffmpegLog.emplace_back(line);
}

int countLog(const std::string& text)
{
    std::lock_guard<std::mutex> lock(g_ffmpegLogLock);
    int count = 0;
    for (const std::string& line : g_ffmpegLog)
        count += line.find(text) != std::string::npos;
    return count;
}

constexpr int64_t kFrameTicks = 333667;  // 29.97 frames per second in 100 ns

using MediaTest::InputPtr;

class NdiInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OvNdiBackend::install(&loopback));
        {
            std::lock_guard<std::mutex> lock(g_ffmpegLogLock);
            g_ffmpegLog.clear();
        }
        av_log_set_callback(&recordFfmpegLog);
    }
    void TearDown() override
    {
        av_log_set_callback(&av_log_default_callback);
        EXPECT_EQ(OvNdiBackend::initialiseCount(), 0) << "every open was matched by a close";
        OvNdiBackend::install(nullptr);
    }
    // Publishes the source and queues frames in it.
    void pushVideo(const std::string& source, uint32_t fourCC, int frames, int64_t firstTick = 0)
    {
        loopback.publish(source, "127.0.0.1:5961");
        std::vector<uint8_t> pixels(64 * 2 * 32, 0x80);
        NDIlib_video_frame_v2_t video;
        video.xres = 64;
        video.yres = 32;
        video.FourCC = fourCC;
        video.line_stride_in_bytes = 64 * 2;
        video.p_data = pixels.data();
        for (int i = 0; i < frames; ++i) {
            video.timecode = firstTick + i * kFrameTicks;
            loopback.pushVideo(source, video);
        }
    }
    InputPtr open(const std::string& url, std::vector<std::pair<std::string, std::string>> options, int* result)
    {
        AVFormatContext* format = nullptr;
        AVDictionary* dictionary = nullptr;
        for (const auto& option : options)
            av_dict_set(&dictionary, option.first.c_str(), option.second.c_str(), 0);
        *result = avformat_open_input(&format, url.c_str(), NdiInputFormat(), &dictionary);
        av_dict_free(&dictionary);
        return InputPtr(format);
    }
    OvNdiLoopback loopback;
};
} // namespace

TEST_F(NdiInputTest, NameAndAddressConnectDirectlyWithoutDiscovery)
{
    pushVideo("CAM (A)", NDIlib_FourCC_type_UYVY, 1);
    int result = 0;
    InputPtr format
        = open("CAM (A)", {{"ndi_name", "CAM (A)"}, {"ndi_ip_address", "10.0.0.2:5961"}}, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(loopback.findersCreated(), 0);
    EXPECT_EQ(loopback.waitsForSources(), 0);
    EXPECT_EQ(loopback.lastConnectedAddress(), "10.0.0.2:5961");
    EXPECT_TRUE(loopback.lastTallyOnProgram());
    EXPECT_TRUE(loopback.lastAllowVideoFields());
    format.reset();
    EXPECT_EQ(loopback.receiversAlive(), 0);
}

TEST_F(NdiInputTest, OnlyOneOfNameAndAddressMeansDiscoveryAndTheLastSameNamedSourceWins)
{
    loopback.publish("CAM (A)", "10.0.0.2:5961");
    loopback.publish("CAM (B)", "10.0.0.3:5961");
    loopback.publish("CAM (A)", "10.0.0.4:5961");
    int result = 0;
    InputPtr format = open("CAM (A)", {{"ndi_name", "CAM (A)"}, {"wait_sources", "0.1"}}, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(loopback.findersCreated(), 1);
    EXPECT_GE(loopback.waitsForSources(), 2) << "waits until the list stops changing";
    EXPECT_EQ(loopback.lastConnectedAddress(), "10.0.0.4:5961");
    format.reset();

    format = open("CAM (Z)", {{"wait_sources", "0.1"}}, &result);
    EXPECT_EQ(result, AVERROR(ENODEV)) << "a source nobody publishes";
    EXPECT_FALSE(format);
}

TEST_F(NdiInputTest, FindSourcesListsThemAndEndsTheOpen)
{
    loopback.publish("CAM (A)", "10.0.0.2:5961");
    int result = 0;
    InputPtr format = open("", {{"find_sources", "1"}, {"wait_sources", "0.1"}}, &result);
    EXPECT_EQ(result, AVERROR_EXIT);
    EXPECT_FALSE(format);
    EXPECT_EQ(countLog("Found 1 NDI sources"), 1);
    EXPECT_EQ(countLog("'CAM (A)'"), 1);
}

TEST_F(NdiInputTest, FramesBecomePacketsAndUyvaLosesItsAlphaWithOneWarning)
{
    pushVideo("SRC", NDIlib_FourCC_type_UYVA, 2, 1000 * kFrameTicks);
    loopback.pushMetadata("SRC", "<ndi_tally/>", 0);  // never ends a read
    std::vector<float> planes(2 * 480, 0.5f);
    NDIlib_audio_frame_v2_t audio;
    audio.no_channels = 2;
    audio.no_samples = 480;
    audio.sample_rate = 48000;
    audio.p_data = planes.data();
    audio.channel_stride_in_bytes = 480 * sizeof(float);
    audio.timecode = 1000 * kFrameTicks;
    loopback.pushAudio("SRC", audio);

    int result = 0;
    InputPtr format = open("SRC", {{"ndi_name", "SRC"}, {"ndi_ip_address", "127.0.0.1"}}, &result);
    ASSERT_EQ(result, 0);
    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_read_frame(format.get(), packet), 0);
    ASSERT_EQ(format->nb_streams, 1u);
    const AVStream* video = format->streams[0];
    EXPECT_EQ(video->codecpar->codec_id, AV_CODEC_ID_RAWVIDEO);
    EXPECT_EQ(video->codecpar->format, AV_PIX_FMT_UYVY422);
    EXPECT_EQ(video->time_base.den, 10000000);
    EXPECT_EQ(packet->size, 64 * 2 * 32);
    EXPECT_EQ(packet->pts, 1000 * kFrameTicks);
    EXPECT_EQ(packet->duration, 333667);
    EXPECT_TRUE(packet->flags & AV_PKT_FLAG_KEY);
    av_packet_unref(packet);
    ASSERT_EQ(av_read_frame(format.get(), packet), 0);
    av_packet_unref(packet);
    EXPECT_EQ(countLog("Alpha channel ignored"), 1) << "one warning when the stream is made";

    ASSERT_EQ(av_read_frame(format.get(), packet), 0) << "the metadata frame is skipped";
    ASSERT_EQ(format->nb_streams, 2u);
    const AVStream* sound = format->streams[1];
    EXPECT_EQ(sound->codecpar->codec_id, AV_CODEC_ID_PCM_S16LE);
    EXPECT_EQ(sound->codecpar->ch_layout.nb_channels, 2);
    EXPECT_EQ(packet->size, 2 * 480 * 2);
    EXPECT_EQ(reinterpret_cast<const int16_t*>(packet->data)[1], 16384);
    av_packet_unref(packet);

    EXPECT_EQ(av_read_frame(format.get(), packet), AVERROR(EAGAIN)) << "nothing arrived: try again";
    av_packet_free(&packet);
    format.reset();
}

TEST_F(NdiInputTest, UnsupportedPixelLayoutsAndReceiveErrorsFailTheRead)
{
    pushVideo("SRC", OvNdiFourCC('N', 'V', '1', '2'), 1);
    loopback.pushError("SRC");
    int result = 0;
    InputPtr format = open("SRC", {{"ndi_name", "SRC"}, {"ndi_ip_address", "127.0.0.1"}}, &result);
    ASSERT_EQ(result, 0);
    AVPacket* packet = av_packet_alloc();
    EXPECT_EQ(av_read_frame(format.get(), packet), AVERROR(EINVAL));
    EXPECT_EQ(countLog("Unsupported video stream format"), 1);
    EXPECT_EQ(av_read_frame(format.get(), packet), AVERROR(EIO));
    av_packet_free(&packet);
    format.reset();
}

TEST_F(NdiInputTest, TwoReceiversShareOneInitialisation)
{
    pushVideo("SRC", NDIlib_FourCC_type_BGRA, 2);
    int result = 0;
    InputPtr first = open("SRC", {{"ndi_name", "SRC"}, {"ndi_ip_address", "a"}}, &result);
    ASSERT_EQ(result, 0);
    InputPtr second = open("SRC", {{"ndi_name", "SRC"}, {"ndi_ip_address", "a"}}, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(loopback.initialiseCalls(), 1);
    first.reset();
    EXPECT_EQ(loopback.destroyCalls(), 0) << "the other receiver keeps the library";
    AVPacket* packet = av_packet_alloc();
    EXPECT_EQ(av_read_frame(second.get(), packet), 0);
    av_packet_free(&packet);
    second.reset();
    EXPECT_EQ(loopback.destroyCalls(), 1);
}

TEST_F(NdiInputTest, WithoutTheRuntimeTheOpenFailsCleanly)
{
    OvNdiBackend::install(nullptr);
    int result = 0;
    InputPtr format = open("SRC", {{"ndi_name", "SRC"}, {"ndi_ip_address", "a"}}, &result);
    EXPECT_EQ(result, AVERROR_EXTERNAL);
    EXPECT_FALSE(format);
    EXPECT_EQ(countLog("NDIlib_initialize failed"), 1);
    ASSERT_TRUE(OvNdiBackend::install(&loopback));
}

TEST_F(NdiInputTest, TheStreamPlayerPlaysAnNdiName)
{
    // Enough frames for the stream probe to see five seconds of pictures.
    pushVideo("STUDIO (Cam 1)", NDIlib_FourCC_type_UYVY, 200);
    FFPlayer* player = new FFPlayer();
    ASSERT_TRUE(player->Open(L"NDI:STUDIO (Cam 1) , 127.0.0.1:5961"));
    EXPECT_EQ(loopback.findersCreated(), 0);
    EXPECT_EQ(loopback.lastConnectedName(), "STUDIO (Cam 1)");
    EXPECT_EQ(player->GetSourceKind(), SOURCE_KIND_LIVE_STREAM);
    int32_t format = -1, width = 0, height = 0;
    ASSERT_TRUE(player->GetVideoFormat(&format, &width, &height, nullptr));
    EXPECT_EQ(format, AV_PIX_FMT_UYVY422);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(player->GetAudioQueue(), nullptr);
    MediaTest::QueueRecorder video(player->GetVideoQueue());
    player->Play();
    EXPECT_TRUE(video.waitFor([](const std::vector<MediaTest::Seen>& seen) {
        int frames = 0;
        for (const MediaTest::Seen& s : seen)
            frames += s.frame && s.width == 64;
        return frames >= 10;
    }));
    video.stop();
    player->Close();
    player->Release();
}
