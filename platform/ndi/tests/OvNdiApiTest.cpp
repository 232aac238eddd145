// The NDI receive functions: refusal without a runtime, reference-counted
// initialisation, discovery and frame delivery through the loopback backend.
#include "ndi/OvNdiApi.h"
#include "ndi/OvNdiLoopback.h"

#include "support/OvLogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class NdiLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OvNdiBackend::install(&loopback)); }
    void TearDown() override
    {
        while (OvNdiBackend::initialiseCount() > 0)
            NDIlib_destroy();
        OvNdiBackend::install(nullptr);
    }
    // A receiver of the source "SRC" at the address the tests publish it under.
    static NDIlib_recv_instance_t receiverOfSource()
    {
        NDIlib_recv_create_t settings;
        settings.source_to_connect_to = {"SRC", "127.0.0.1:5961"};
        return NDIlib_recv_create(&settings);
    }
    OvNdiLoopback loopback;
};
} // namespace

TEST(NdiApi, WithoutARuntimeInitialisingFailsAndSaysWhy)
{
    ASSERT_TRUE(OvNdiBackend::install(nullptr));
    OvTest::LogCapture capture;
    EXPECT_FALSE(NDIlib_initialize());
    EXPECT_EQ(capture.linesContaining(QStringLiteral("NDI runtime not available")).size(), 1);
    EXPECT_EQ(NDIlib_find_create2(nullptr), nullptr);
    NDIlib_recv_create_t settings;
    EXPECT_EQ(NDIlib_recv_create(&settings), nullptr);
    EXPECT_EQ(NDIlib_recv_capture(nullptr, nullptr, nullptr, nullptr, 0), NDIlib_frame_type_error);
}

TEST_F(NdiLoopbackTest, InitialisationIsCountedSoOneCloseKeepsTheOtherUserAlive)
{
    ASSERT_TRUE(NDIlib_initialize());
    ASSERT_TRUE(NDIlib_initialize());
    EXPECT_EQ(loopback.initialiseCalls(), 1);
    EXPECT_FALSE(OvNdiBackend::install(nullptr)) << "no backend swap under a user";
    NDIlib_destroy();
    EXPECT_EQ(loopback.destroyCalls(), 0);
    NDIlib_find_instance_t finder = NDIlib_find_create2(nullptr);
    EXPECT_NE(finder, nullptr) << "the second user still works";
    NDIlib_find_destroy(finder);
    NDIlib_destroy();
    EXPECT_EQ(loopback.destroyCalls(), 1);
    NDIlib_destroy();  // one too many is harmless
    EXPECT_EQ(loopback.destroyCalls(), 1);
}

TEST_F(NdiLoopbackTest, FinderSeesPublishedSourcesAndReportsNoChangeAfterwards)
{
    ASSERT_TRUE(NDIlib_initialize());
    loopback.publish("CAM (A)", "10.0.0.2:5961");
    loopback.publish("CAM (B)", "10.0.0.3:5961");
    NDIlib_find_instance_t finder = NDIlib_find_create2(nullptr);
    EXPECT_TRUE(NDIlib_find_wait_for_sources(finder, 10));
    EXPECT_FALSE(NDIlib_find_wait_for_sources(finder, 10));
    uint32_t count = 0;
    const NDIlib_source_t* sources = NDIlib_find_get_current_sources(finder, &count);
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(sources[0].p_ndi_name, "CAM (A)");
    EXPECT_STREQ(sources[1].p_url_address, "10.0.0.3:5961");
    NDIlib_find_destroy(finder);
}

TEST_F(NdiLoopbackTest, ReceiverTakesFramesInOrderAndTimesOutWhenNoneCome)
{
    ASSERT_TRUE(NDIlib_initialize());
    loopback.publish("SRC", "127.0.0.1:5961");
    std::vector<uint8_t> pixels(4 * 2 * 2, 0x7f);
    NDIlib_video_frame_v2_t video;
    video.xres = 4;
    video.yres = 2;
    video.line_stride_in_bytes = 8;
    video.p_data = pixels.data();
    video.timecode = 1234;
    loopback.pushVideo("SRC", video);
    loopback.pushMetadata("SRC", "<tally/>", 5);

    NDIlib_recv_instance_t receiver = receiverOfSource();
    ASSERT_NE(receiver, nullptr);
    NDIlib_video_frame_v2_t got;
    NDIlib_audio_frame_v2_t audio;
    NDIlib_metadata_frame_t metadata;
    ASSERT_EQ(NDIlib_recv_capture(receiver, &got, &audio, &metadata, 100), NDIlib_frame_type_video);
    EXPECT_EQ(got.timecode, 1234);
    EXPECT_EQ(got.p_data[15], 0x7f);
    NDIlib_recv_free_video(receiver, &got);
    ASSERT_EQ(NDIlib_recv_capture(receiver, &got, &audio, &metadata, 100), NDIlib_frame_type_metadata);
    EXPECT_STREQ(metadata.p_data, "<tally/>");
    NDIlib_recv_free_metadata(receiver, &metadata);
    EXPECT_EQ(NDIlib_recv_capture(receiver, &got, &audio, &metadata, 20), NDIlib_frame_type_none);
    NDIlib_recv_destroy(receiver);
    EXPECT_EQ(loopback.receiversAlive(), 0);
}

TEST(NdiApi, PlanarFloatAudioBecomesInterleavedSixteenBit)
{
    // Two channels, three samples: full scale, silence, clipped and negative.
    std::vector<float> planes = {1.0f, 0.0f, 2.0f, -1.0f, 0.5f, -3.0f};
    NDIlib_audio_frame_v2_t source;
    source.no_channels = 2;
    source.no_samples = 3;
    source.sample_rate = 48000;
    source.p_data = planes.data();
    source.channel_stride_in_bytes = 3 * sizeof(float);
    std::vector<int16_t> out(6);
    NDIlib_audio_frame_interleaved_16s_t destination;
    destination.p_data = out.data();
    NDIlib_util_audio_to_interleaved_16s(&source, &destination);
    EXPECT_EQ(out, (std::vector<int16_t>{32767, -32767, 0, 16384, 32767, -32768}));
    EXPECT_EQ(destination.no_samples, 3);
}

TEST_F(NdiLoopbackTest, AudioFrameOfNoSamplesArrivesEmpty)
{
    ASSERT_TRUE(NDIlib_initialize());
    loopback.publish("SRC", "127.0.0.1:5961");
    std::vector<float> sound(1, 0.5f);
    NDIlib_audio_frame_v2_t audio;
    audio.no_channels = 2;
    audio.no_samples = 0;
    audio.sample_rate = 48000;
    audio.p_data = sound.data();
    loopback.pushAudio("SRC", audio);

    NDIlib_recv_instance_t receiver = receiverOfSource();
    ASSERT_NE(receiver, nullptr);
    NDIlib_video_frame_v2_t video;
    NDIlib_audio_frame_v2_t got;
    NDIlib_metadata_frame_t metadata;
    ASSERT_EQ(NDIlib_recv_capture(receiver, &video, &got, &metadata, 100), NDIlib_frame_type_audio);
    EXPECT_EQ(got.no_samples, 0);
    EXPECT_EQ(got.no_channels, 2);
    NDIlib_recv_free_audio(receiver, &got);
    NDIlib_recv_destroy(receiver);
}

TEST_F(NdiLoopbackTest, SenderPublishesItsSourceAndItsFramesReachAReceiver)
{
    NDIlib_send_create_t nameless;
    EXPECT_EQ(NDIlib_send_create(&nameless), nullptr) << "no runtime yet, and no name";
    ASSERT_TRUE(NDIlib_initialize());
    EXPECT_EQ(NDIlib_send_create(&nameless), nullptr) << "a source needs a name";
    NDIlib_send_create_t settings;
    settings.p_ndi_name = "Stage Out";
    NDIlib_send_instance_t sender = NDIlib_send_create(&settings);
    ASSERT_NE(sender, nullptr);
    EXPECT_TRUE(loopback.lastSenderClocksVideo());

    NDIlib_find_instance_t finder = NDIlib_find_create2(nullptr);
    uint32_t count = 0;
    const NDIlib_source_t* sources = NDIlib_find_get_current_sources(finder, &count);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(sources[0].p_ndi_name, "Stage Out");

    NDIlib_recv_create_t receiving;
    receiving.source_to_connect_to = sources[0];
    NDIlib_recv_instance_t receiver = NDIlib_recv_create(&receiving);
    // 3 x 2 BGRX pixels with the stride left to the library (width x 4).
    std::vector<uint8_t> pixels(3 * 2 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i);
    NDIlib_video_frame_v2_t frame;
    frame.xres = 3;
    frame.yres = 2;
    frame.FourCC = NDIlib_FourCC_type_BGRX;
    frame.line_stride_in_bytes = 0;
    frame.p_data = pixels.data();
    NDIlib_send_send_video_v2(sender, &frame);

    NDIlib_video_frame_v2_t got;
    ASSERT_EQ(NDIlib_recv_capture(receiver, &got, nullptr, nullptr, 5000), NDIlib_frame_type_video);
    EXPECT_EQ(got.FourCC, NDIlib_FourCC_type_BGRX);
    EXPECT_EQ(got.line_stride_in_bytes, 12);
    EXPECT_EQ(std::vector<uint8_t>(got.p_data, got.p_data + 24), pixels);
    NDIlib_recv_free_video(receiver, &got);

    NDIlib_send_destroy(sender);
    EXPECT_EQ(loopback.sendersAlive(), 0);
    NDIlib_find_get_current_sources(finder, &count);
    EXPECT_EQ(count, 0u) << "the source leaves with its sender";
    NDIlib_recv_destroy(receiver);
    NDIlib_find_destroy(finder);
}
