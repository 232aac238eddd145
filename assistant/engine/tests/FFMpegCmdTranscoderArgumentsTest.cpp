// The command a transcoder gives ffmpeg: the log's text as the assistant has
// always written it, and the argument vector it really runs.
#include "engine/FFMpegCmdTranscoder.h"

#include <QDir>

#include <memory>

#include <gtest/gtest.h>

namespace TranscoderArguments {

struct Case
{
    const char *name;
    int codec;
    int quality;
    int bitRate;
    int width;
    int height;
    float frameRate;
    bool removeAudio;
    const char *middle; // between the input and the output
};

const Case kCases[] = {
    {"h264_crf", 1, 1, 0, 1920, 1080, 25, false,
     "-s 1920*1080 -r 25 -c:v h264 -pix_fmt yuv420p -crf 20 -c:a aac -f mp4"},
    {"vp9_bitrate", 3, 1, 4000, 1920, 1080, 25, false,
     "-s 1920*1080 -r 25 -c:v vp9 -pix_fmt yuv420p -b:v 4000K -c:a aac -f mp4"},
    {"vp9_crf", 3, 2, 0, 1920, 1080, 25, false,
     "-s 1920*1080 -r 25 -c:v vp9 -pix_fmt yuv420p -crf 25 -b:v 0 -c:a aac -f mp4"},
    {"hevc_best", 2, 0, 0, 1280, 720, 30, false, "-s 1280*720 -r 30 -c:v hevc -pix_fmt yuv420p -crf 15 -c:a aac -f mp4"},
    {"hap_is_quicktime", 4, 1, 0, 1920, 1080, 25, false, "-s 1920*1080 -r 25 -c:v hap -c:a aac -f mov"},
    {"copy_ignores_video_choices", 0, 1, 4000, 1920, 1080, 25, false, "-c:v copy -c:a aac -f mp4"},
    {"no_audio", 1, 1, 0, 1920, 1080, 25, true, "-s 1920*1080 -r 25 -c:v h264 -pix_fmt yuv420p -crf 20 -an -f mp4"},
    {"ntsc_rate", 1, 1, 0, 1920, 1080, 29.97f, false,
     "-s 1920*1080 -r 29.97 -c:v h264 -pix_fmt yuv420p -crf 20 -c:a aac -f mp4"},
    {"film_rate", 1, 1, 0, 1920, 1080, 23.976f, false,
     "-s 1920*1080 -r 23.976 -c:v h264 -pix_fmt yuv420p -crf 20 -c:a aac -f mp4"},
    {"zero_width_no_size", 1, 1, 0, 0, 1080, 25, false, "-r 25 -c:v h264 -pix_fmt yuv420p -crf 20 -c:a aac -f mp4"},
    {"zero_rate_no_rate", 1, 1, 0, 1920, 1080, 0, false,
     "-s 1920*1080 -c:v h264 -pix_fmt yuv420p -crf 20 -c:a aac -f mp4"},
};

class TranscoderArgumentsTest : public ::testing::TestWithParam<Case>
{
};

std::unique_ptr<MediaCodec::FFMpegCmdTranscoder> configured(const Case &c, const QString &input,
                                                            const QString &output)
{
    auto made = std::make_unique<MediaCodec::FFMpegCmdTranscoder>();
    MediaCodec::FFMpegCmdTranscoder &transcoder = *made;
    transcoder.setCodec(c.codec);
    if (c.bitRate)
        transcoder.setBitRate(c.bitRate);
    transcoder.setQuality(c.quality);
    transcoder.setSize(c.width, c.height);
    transcoder.setFrameRate(c.frameRate);
    transcoder.setRemoveAudio(c.removeAudio);
    transcoder.setInput(input);
    transcoder.setOutput(output);
    return made;
}

TEST_P(TranscoderArgumentsTest, LogTextAndVectorSayTheSame)
{
    const Case &c = GetParam();
    const auto made = configured(c, QStringLiteral("/in/clip.mov"), QStringLiteral("/out/clip.mp4"));
    const auto &transcoder = *made;
    const QString middle = QString::fromLatin1(c.middle);
    EXPECT_EQ(transcoder.logText().toStdString(),
              ("ffmepg -y -i \"/in/clip.mov\" " + middle + " \"/out/clip.mp4\"\n").toStdString());
    const QStringList expected = QStringList{"-y", "-i", "file:/in/clip.mov"} + middle.split(' ')
        + QStringList{"file:/out/clip.mp4"};
    EXPECT_EQ(transcoder.arguments(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TranscoderArgumentsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(TranscoderArgumentsNames, HostileNamesStayOneArgumentEach)
{
    const Case plain = kCases[0];
    const QString input = QStringLiteral("/media/-y \"-f null\" clip.mov");
    const auto made = configured(plain, input, QStringLiteral("-i.mp4"));
    const auto &transcoder = *made;
    const QStringList arguments = transcoder.arguments();
    EXPECT_EQ(arguments.at(2), QStringLiteral("file:") + input);
    EXPECT_EQ(arguments.last(), QStringLiteral("file:") + QDir::currentPath() + QStringLiteral("/-i.mp4"));
    // The names add no option of their own.
    EXPECT_EQ(arguments.count(QStringLiteral("-y")), 1);
    EXPECT_EQ(arguments.count(QStringLiteral("-i")), 1);
    EXPECT_EQ(arguments.count(QStringLiteral("-f")), 1);
    // The log shows the names as they are.
    EXPECT_TRUE(transcoder.logText().startsWith("ffmepg -y -i \"" + input + "\" "));
}

TEST(TranscoderArgumentsNames, UnknownIndexesFallBackToTheQueueDefaults)
{
    EXPECT_STREQ(MediaCodec::FFMpegCmdTranscoder::videoCodecName(9), "h264");
    EXPECT_STREQ(MediaCodec::FFMpegCmdTranscoder::audioCodecName(-1), "aac");
    EXPECT_STREQ(MediaCodec::FFMpegCmdTranscoder::crfValue(3), "20");
    EXPECT_STREQ(MediaCodec::FFMpegCmdTranscoder::audioCodecName(3), "opus");
}

} // namespace TranscoderArguments
