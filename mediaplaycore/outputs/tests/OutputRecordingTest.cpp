// An MP4 recording of the composed picture and the mixed sound, read back by ffprobe.
#include "OutputTestSupport.h"

#include "support/OvStandInFileRender.h"

#include "outputs/FFMediaAudioEncoder.h"
#include "outputs/OutputParams.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
constexpr int64_t kFrameMs = 33;
// The time of picture i at 30 fps, as the engine's frame clock gives it.
int64_t frameTime(int i)
{
    return (i * 1000 + 15) / 30;
}
} // namespace

class OutputRecordingTest : public OutputFixture {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(name); }
};

TEST_F(OutputRecordingTest, Mp4HoldsMainProfileH264WithoutBFramesAndAac)
{
    const QString file = path("recording.mp4");
    makeOutput(file.toStdWString(), 320, 240, 30.0, -1);
    ASSERT_EQ(output->Start(), S_OK);
    int64_t audioStamp = 0;
    for (int i = 0; i < 110; ++i) {
        pushPicture(frameTime(i), 0xff000000u | static_cast<uint32_t>(i * 2));
        while (audioStamp * 1000 / 48000 < frameTime(i + 1)) {
            auto block = makeSineBlock(1024, audioStamp);
            EXPECT_GE(output->EncodeAudio(output->AudioEntry(), nullptr, block.get()), 0);
            audioStamp += 1024;
        }
    }
    waitForQueueEmpty();
    ASSERT_EQ(output->Stop(), S_OK);

    const QJsonObject probed = probe(file);
    const QJsonObject video = streamOfType(probed, "video");
    EXPECT_EQ(video["codec_name"].toString(), "h264");
    EXPECT_EQ(video["profile"].toString(), "Main");
    EXPECT_EQ(video["has_b_frames"].toInt(), 0);
    EXPECT_EQ(video["width"].toInt(), 320);
    EXPECT_EQ(video["height"].toInt(), 240);
    EXPECT_EQ(video["nb_frames"].toString().toInt(), 110);

    QProcess keys;
    keys.start("ffprobe", {"-v", "error", "-select_streams", "v", "-show_entries", "packet=flags", "-of", "csv=p=0",
                           file});
    keys.waitForFinished(30000);
    const QStringList flags = QString(keys.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(flags.size(), 110);
    EXPECT_TRUE(flags[0].startsWith('K'));
    EXPECT_TRUE(flags[100].startsWith('K'));  // a picture group of 100
    EXPECT_EQ(flags.mid(1, 99).filter(QRegularExpression("^K")).size(), 0);

    const QJsonObject audio = streamOfType(probed, "audio");
    EXPECT_EQ(audio["codec_name"].toString(), "aac");
    EXPECT_EQ(audio["sample_rate"].toString(), "48000");
    EXPECT_EQ(audio["channels"].toInt(), 2);
}

TEST_F(OutputRecordingTest, AacStreamIs48kStereo)
{
    const QString file = path("sound.mp4");
    makeOutput(file.toStdWString(), 160, 120, 30.0, -1);
    ASSERT_EQ(output->Start(), S_OK);
    for (int64_t stamp = 0; stamp < 48000; stamp += 1000) {
        auto block = makeSineBlock(1000, stamp);  // blocks that are not the encoder's frame size
        EXPECT_GE(output->EncodeAudio(output->AudioEntry(), nullptr, block.get()), 0);
    }
    pushPicture(0, 0xff202020u);
    waitForQueueEmpty();
    ASSERT_EQ(output->Stop(), S_OK);
    const QJsonObject audio = streamOfType(probe(file), "audio");
    EXPECT_EQ(audio["codec_name"].toString(), "aac");
    EXPECT_EQ(audio["sample_rate"].toString(), "48000");
    EXPECT_EQ(audio["channels"].toInt(), 2);
    EXPECT_GT(audio["nb_frames"].toString().toInt(), 40);
}

TEST_F(OutputRecordingTest, Mp3TakesItsOwnFrameSize)
{
    const QString file = path("sound.mp4");
    makeOutput(file.toStdWString(), 160, 120, 30.0, -1);
    ASSERT_EQ(output->SetAudioEncodeCodec(FFMediaAudioEncoder::kCodecMp3), S_OK);
    ASSERT_EQ(output->Start(), S_OK);
    for (int64_t stamp = 0; stamp < 48000; stamp += 1024) {
        auto block = makeSineBlock(1024, stamp);
        EXPECT_GE(output->EncodeAudio(output->AudioEntry(), nullptr, block.get()), 0);
    }
    pushPicture(0, 0xff202020u);
    waitForQueueEmpty();
    ASSERT_EQ(output->Stop(), S_OK);
    const QJsonObject audio = streamOfType(probe(file), "audio");
    EXPECT_EQ(audio["codec_name"].toString(), "mp3");
    EXPECT_GT(audio["nb_frames"].toString().toInt(), 30);
}

TEST_F(OutputRecordingTest, CodecFollowsThePictureSize)
{
    struct Case {
        int w, h;
        const char* codec;
    };
    for (const Case& c : {Case{3840, 2160, "hevc"}, Case{3838, 2158, "h264"}}) {
        SCOPED_TRACE(c.codec);
        const QString file = path(c.codec) + ".mp4";
        makeOutput(file.toStdWString(), c.w, c.h, 30.0);
        ASSERT_EQ(output->Start(), S_OK);
        pushPicture(0, 0xff406080u);
        waitForQueueEmpty();
        output->Stop();
        output->Release();
        output = nullptr;
        EXPECT_EQ(streamOfType(probe(file), "video")["codec_name"].toString(), c.codec);
    }
}

TEST_F(OutputRecordingTest, SourceClockJumpsKeepEncodedTimesRising)
{
    const QString file = path("jumps.mp4");
    makeOutput(file.toStdWString(), 160, 120, 30.0);
    ASSERT_EQ(output->Start(), S_OK);
    // 60 goes back 40 ms (dropped); 20 goes back 113 ms (a new time base).
    const int64_t times[] = {0, 33, 66, 100, 60, 133, 20, 53, 86};
    std::vector<int64_t> encodeTimes;
    for (int64_t t : times) {
        const int64_t handled = output->PicturesHandled();
        pushPicture(t, 0xff808080u);
        ASSERT_TRUE(waitUntil([&] { return output->PicturesHandled() > handled; }));
        encodeTimes.push_back(output->GetLastVideoTime());
    }
    ASSERT_EQ(output->Stop(), S_OK);
    EXPECT_EQ(encodeTimes[4], encodeTimes[3]);  // the dropped picture changed nothing
    for (size_t i = 1; i < encodeTimes.size(); ++i)
        if (i != 4) {
            EXPECT_GT(encodeTimes[i], encodeTimes[i - 1]) << i;
        }
    EXPECT_EQ(streamOfType(probe(file), "video")["nb_frames"].toString().toInt(), 8);
}

TEST_F(OutputRecordingTest, RefusesWhatItCannotDo)
{
    makeOutput(path("refused.mp4").toStdWString(), 320, 240, 30.0);
    EXPECT_EQ(output->SetVideoEncodeParam(0, 15361, 240, 30.0, 1000), E_FAIL);
    EXPECT_EQ(output->SetVideoEncodeParam(0, 320, 15361, 30.0, 1000), E_FAIL);
    EXPECT_EQ(output->SetVideoInput(nullptr, nullptr, nullptr, 1), E_FAIL);
    IOrvaneRenderObject* many[33] = {};
    PointRect placements[33] = {};
    EXPECT_EQ(output->SetVideoInput(many, placements, placements, 33), E_FAIL);
    // Bit rates in units of 1,024 bit/s: 128 is the default, 131072 is not a rate.
    EXPECT_EQ(output->SetAudioEncodeParam(0, 2, 16, 48000, 131072), E_FAIL);
    EXPECT_EQ(output->SetAudioEncodeParam(0, 0, 16, 48000, 128), S_OK);

    ASSERT_EQ(output->Start(), S_OK);
    EXPECT_EQ(output->ActiveParams().audioBitRate, 128);
    EXPECT_EQ(output->ActiveParams().channels, 2);
    EXPECT_EQ(output->Start(), E_FAIL);  // a second start
    EXPECT_EQ(output->SetVideoEncodeParam(0, 640, 480, 30.0, 1000), E_FAIL);  // a new size while running
    EXPECT_EQ(output->SetVideoEncodeParam(0, 321, 241, 25.0, 1000), S_OK);  // rounds down to the running size
    EXPECT_EQ(output->Stop(), S_OK);
    EXPECT_EQ(output->SetVideoEncodeParam(0, 641, 481, 30.0, 1000), S_OK);
    ASSERT_EQ(output->Start(), S_OK);
    EXPECT_EQ(output->ActiveParams().width, 640);
    EXPECT_EQ(output->ActiveParams().height, 480);
}

TEST_F(OutputRecordingTest, StartFailsWithoutAnythingToEncodeOrWithATooLongTcpAddress)
{
    output = new COutput(renderer, nullptr);
    EXPECT_EQ(output->SetAudioCaptureDeviceIndex(-2), S_OK);
    EXPECT_EQ(output->Start(), E_FAIL);
    EXPECT_FALSE(output->IsStarted());
    output->Release();
    output = nullptr;

    makeOutput(L"tcp://127.0.0.1:40000/an-address-that-is-far-too-long-to-listen-on", 160, 120, 30.0);
    EXPECT_EQ(output->Start(), E_FAIL);
    EXPECT_FALSE(output->IsStarted());
}

TEST_F(OutputRecordingTest, AudioAtOrAfterTheEncodeDurationEndsTheStream)
{
    makeOutput(path("short.mp4").toStdWString(), 160, 120, 30.0, -1);
    ASSERT_EQ(output->SetEncodeDuration(1000), S_OK);
    ASSERT_EQ(output->Start(), S_OK);
    auto early = makeSineBlock(1024, 0);
    auto late = makeSineBlock(1024, 48000);
    EXPECT_GE(output->EncodeAudio(output->AudioEntry(), nullptr, early.get()), 0);
    EXPECT_EQ(output->EncodeAudio(output->AudioEntry(), nullptr, late.get()), AVERROR_EOF);
    EXPECT_EQ(output->EncodeAudio(nullptr, nullptr, early.get()), -1);
}

TEST_F(OutputRecordingTest, ListenUrlIsTheSameOnEveryCall)
{
    output = new COutput(renderer, nullptr);
    BSTR first = nullptr, second = nullptr;
    ASSERT_EQ(output->GetListenUrl(L"127.0.0.1", &first), S_OK);
    ASSERT_EQ(output->GetListenUrl(L"127.0.0.1", &second), S_OK);
    const QString text = QString::fromWCharArray(first);
    EXPECT_TRUE(text.startsWith("tcp://127.0.0.1:")) << text.toStdString();
    EXPECT_EQ(text, QString::fromWCharArray(second));
    SysFreeString(first);
    SysFreeString(second);
}

TEST_F(OutputRecordingTest, WhatTheRenderThreadReadsOutlivesASettingsChange)
{
    makeOutput(L"/tmp/unused.mp4", 320, 180, 30);
    auto* reference = new OvStandInFileRender();
    output->SetReferFile(reference);
    output->ApplyPendingSettings();
    const std::vector<OUTPUT_REGION> regions = output->Regions();
    std::shared_ptr<IOrvaneMedia> media;
    output->GetEncodeParams(&media, nullptr, nullptr);
    ASSERT_EQ(regions.size(), 1u);
    const int canvasRefs = canvas.refs.load();

    // Another thread replaces the inputs and the reference and the settings are taken over.
    StandInCanvas other;
    IOrvaneRenderObject* inputs[] = {&other};
    PointRect placement{};
    ASSERT_EQ(output->SetVideoInput(inputs, &placement, &placement, 1), S_OK);
    output->SetReferFile(nullptr);
    output->ApplyPendingSettings();
    EXPECT_LT(canvas.refs.load(), canvasRefs) << "the output let go";
    EXPECT_EQ(canvas.refs.load(), 2) << "the test's own and the render thread's region";
    EXPECT_EQ(reference->refCount(), 2) << "and the reference media";
    EXPECT_EQ(media.get(), static_cast<IOrvaneMedia*>(reference));
    media.reset();
    EXPECT_EQ(reference->refCount(), 1);
    reference->Release();
    output->Release();  // before the stand-ins on this stack go
    output = nullptr;
}

// On GlPaint the output's thread reads the memory copy the render thread
// downloaded: every picture is encoded, and the recording shows its colour.
TEST_F(OutputRecordingTest, RecordsThePicturesDrawnOnGlPaint)
{
    QString why;
    if (!switchToGlPaint(&why))
        GTEST_SKIP() << "no GL context: " << qPrintable(why);
    const QString file = path("gl.mp4");
    makeOutput(file.toStdWString(), 160, 120, 30.0);
    ASSERT_EQ(output->Start(), S_OK);
    for (int i = 0; i < 20; ++i)
        pushPicture(frameTime(i), 0xff2060c0u);
    waitForQueueEmpty();
    EXPECT_TRUE(waitUntil([&] { return output->VideoFramesEncoded() == 20; })) << output->VideoFramesEncoded();
    ASSERT_EQ(output->Stop(), S_OK);
    EXPECT_EQ(streamOfType(probe(file), "video")["nb_frames"].toString().toInt(), 20);

    QProcess decode;
    decode.start("ffmpeg", {"-v", "error", "-i", file, "-vf", "select=eq(n\\,10)", "-frames:v", "1", "-f", "rawvideo",
                            "-pix_fmt", "rgb24", "-"});
    ASSERT_TRUE(decode.waitForFinished(30000));
    const QByteArray rgb = decode.readAllStandardOutput();
    ASSERT_EQ(rgb.size(), 160 * 120 * 3);
    const auto* centre = reinterpret_cast<const uint8_t*>(rgb.constData()) + (60 * 160 + 80) * 3;
    const int want[] = {0x20, 0x60, 0xc0};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(centre[c], want[c], 12) << "channel " << c;
}
