// The stream player over the reader and decoders, on files the test makes:
// sample timing, end markers, seeks, loops, stream choice and stream enabling.
#include "MediaTestSupport.h"

#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "sources/FFPlayer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

using MediaTest::QueueRecorder;
using MediaTest::Seen;

namespace {
struct PlayerDeleter {
    void operator()(FFPlayer* player) const
    {
        player->Close();
        player->Release();
    }
};
using PlayerPtr = std::unique_ptr<FFPlayer, PlayerDeleter>;

PlayerPtr openPlayer(const QString& path)
{
    PlayerPtr player(new FFPlayer());
    const std::wstring name = path.toStdWString();
    EXPECT_TRUE(player->Open(name.c_str())) << path.toStdString();
    return player;
}

std::vector<Seen> framesOf(const std::vector<Seen>& seen)
{
    std::vector<Seen> frames;
    for (const Seen& s : seen)
        if (s.frame)
            frames.push_back(s);
    return frames;
}

class FFPlayerTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(FFPlayerTest, FramesCarryTheirPositionsAndDurationsAndTheInputEndsWithEndMarkers)
{
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(file("clip.mp4"), 2));
    PlayerPtr player = openPlayer(file("clip.mp4"));
    EXPECT_EQ(player->GetState(), PS_OPENED);
    EXPECT_EQ(player->GetSourceKind(), SOURCE_KIND_LOCAL_FILE);
    EXPECT_NEAR(static_cast<double>(player->GetDuration()), 2000, 100);
    EXPECT_NEAR(static_cast<double>(player->PlayProperty().playtime), 2000, 100) << "open writes the play time";
    int32_t format = -1, width = 0, height = 0;
    float aspect = 0;
    ASSERT_TRUE(player->GetVideoFormat(&format, &width, &height, &aspect));
    EXPECT_EQ(format, AV_PIX_FMT_YUV420P);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    EXPECT_FLOAT_EQ(aspect, 1.0f);
    int32_t sampleFormat = -1, channels = 0, rate = 0;
    int64_t layout = 0;
    ASSERT_TRUE(player->GetAudioFormat(&sampleFormat, &layout, &channels, &rate));
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(channels, 1);
    EXPECT_NE(layout, 0) << "a missing layout is filled with the default for the channel count";

    ASSERT_NE(player->GetVideoQueue(), nullptr);
    ASSERT_NE(player->GetAudioQueue(), nullptr);
    EXPECT_EQ(player->GetVideoQueue()->Capacity(), 3) << "software decoding keeps three pictures";
    QueueRecorder video(player->GetVideoQueue());
    QueueRecorder audio(player->GetAudioQueue());
    player->Play();
    ASSERT_TRUE(video.waitFor(MediaTest::hasEnd));
    ASSERT_TRUE(audio.waitFor(MediaTest::hasEnd));

    const std::vector<Seen> pictures = video.seen();
    const std::vector<Seen> frames = framesOf(pictures);
    ASSERT_EQ(frames.size(), 50u);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].position, static_cast<int64_t>(i) * 40) << i;
        EXPECT_EQ(frames[i].duration, 40) << i;
    }
    EXPECT_TRUE(pictures.back().end);
    EXPECT_EQ(pictures.back().endCode, 0);

    const std::vector<Seen> sounds = audio.seen();
    const std::vector<Seen> blocks = framesOf(sounds);
    ASSERT_GT(blocks.size(), 80u);
    EXPECT_EQ(blocks[1].samples, 1024);
    EXPECT_EQ(blocks[1].duration, 21) << "1,024 samples at 48 kHz";
    for (size_t i = 1; i < blocks.size(); ++i)
        EXPECT_GE(blocks[i].position, blocks[i - 1].position);
    EXPECT_TRUE(sounds.back().end);
    EXPECT_EQ(sounds.back().endCode, 0);
    EXPECT_TRUE(player->IsEndOfStream());
}

TEST_F(FFPlayerTest, SeekDropsEverythingThatEndsBeforeTheTarget)
{
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(file("clip.mp4"), 4));
    PlayerPtr player = openPlayer(file("clip.mp4"));
    QueueRecorder video(player->GetVideoQueue());
    QueueRecorder audio(player->GetAudioQueue());
    player->Pause();  // the reader runs, the decoders wait
    player->Seek(2010);
    EXPECT_TRUE(player->IsSeekRequested());
    player->Play();
    auto markerThenFrame = [](const std::vector<Seen>& seen) {
        bool marker = false;
        for (const Seen& s : seen) {
            marker = marker || s.control;
            if (marker && s.frame)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(video.waitFor(markerThenFrame));
    ASSERT_TRUE(audio.waitFor(markerThenFrame));
    for (QueueRecorder* recorder : {&video, &audio}) {
        const std::vector<Seen> seen = recorder->seen();
        size_t marker = 0;
        while (!seen[marker].control)
            ++marker;
        EXPECT_TRUE(seen[marker].flush);
        EXPECT_EQ(seen[marker].controlValue, CONTROL_SEEK);
        for (size_t i = marker + 1; i < seen.size(); ++i) {
            if (seen[i].frame) {
                EXPECT_GE(seen[i].position + seen[i].duration, 2010) << "sample " << i;
            }
        }
    }
    const std::vector<Seen> frames = framesOf(video.seen());
    EXPECT_EQ(frames.front().position, 2000) << "the picture that covers the target comes first";
}

TEST_F(FFPlayerTest, EndlessLoopRestartsWithALoopMarkerThatKeepsTheQueues)
{
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(file("clip.mp4"), 1));
    PlayerPtr player = openPlayer(file("clip.mp4"));
    player->SetLoopCount(0);
    QueueRecorder video(player->GetVideoQueue());
    QueueRecorder audio(player->GetAudioQueue());
    player->Play();
    auto loopedOnce = [](const std::vector<Seen>& seen) {
        bool loop = false;
        for (const Seen& s : seen) {
            loop = loop || (s.control && s.controlValue == CONTROL_LOOP);
            if (loop && s.frame)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(video.waitFor(loopedOnce));
    const std::vector<Seen> seen = video.seen();
    size_t loop = 0;
    while (!(seen[loop].control && seen[loop].controlValue == CONTROL_LOOP))
        ++loop;
    EXPECT_FALSE(seen[loop].flush) << "a loop restart does not empty the queues";
    EXPECT_TRUE(seen[loop - 1].end) << "the pass ends with its end marker before the restart";
    EXPECT_EQ(seen[loop + 1].position, 0);
    EXPECT_FALSE(player->IsEndOfStream());
}

TEST_F(FFPlayerTest, SinglePassLeavesTheEndMarkersLast)
{
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(file("clip.mp4"), 1));
    PlayerPtr player = openPlayer(file("clip.mp4"));
    player->SetLoopCount(1);
    QueueRecorder video(player->GetVideoQueue());
    QueueRecorder audio(player->GetAudioQueue());
    player->Play();
    ASSERT_TRUE(video.waitFor(MediaTest::hasEnd));
    ASSERT_TRUE(audio.waitFor(MediaTest::hasEnd));
    // Nothing may follow the end: give the reader a few more passes of its loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(video.seen().back().end);
    EXPECT_TRUE(audio.seen().back().end);
    EXPECT_TRUE(player->IsEndOfStream());
}

TEST_F(FFPlayerTest, ChineseAudioIsChosenFirstAndAnotherStreamCanBeSwitchedTo)
{
    ASSERT_TRUE(MediaTest::makeMedia(
        // Long enough that the reader stops at its packet limit, well before the end, until playing.
        {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=6", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=48000:duration=6", "-f", "lavfi", "-i",
         "sine=frequency=880:sample_rate=44100:duration=6", "-map", "0", "-map", "1", "-map", "2", "-c:v", "libx264",
         "-preset", "ultrafast", "-c:a", "aac", "-metadata:s:a:0", "language=eng", "-metadata:s:a:1",
         "language=chi", file("languages.mkv")}));
    PlayerPtr player = openPlayer(file("languages.mkv"));
    int32_t videoIndex = -1, audioIndex = -1;
    player->GetStream(&videoIndex, &audioIndex);
    EXPECT_EQ(videoIndex, 0);
    EXPECT_EQ(audioIndex, 2) << "the stream tagged chi";
    int32_t rate = 0;
    player->GetAudioFormat(nullptr, nullptr, nullptr, &rate);
    EXPECT_EQ(rate, 44100);

    QueueRecorder video(player->GetVideoQueue());
    QueueRecorder audio(player->GetAudioQueue());
    player->Pause();
    EXPECT_EQ(player->SetStream(1), 0);
    player->Play();
    ASSERT_TRUE(audio.waitFor([](const std::vector<Seen>& seen) {
        for (const Seen& s : seen)
            if (s.frame && s.sampleRate == 48000)
                return true;
        return false;
    })) << "the English stream's sound arrives after the switch";
    player->GetStream(&videoIndex, &audioIndex);
    EXPECT_EQ(audioIndex, 1);
}

TEST_F(FFPlayerTest, MusicWithCoverArtOpensWithoutVideo)
{
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(Qt::red);
    ASSERT_TRUE(cover.save(file("cover.png")));
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "sine=duration=1", "-i", file("cover.png"), "-map", "0:a",
                                      "-map", "1:v", "-c:a", "libmp3lame", "-c:v", "png", "-disposition:v",
                                      "attached_pic", "-id3v2_version", "3", file("song.mp3")}));
    PlayerPtr player = openPlayer(file("song.mp3"));
    EXPECT_EQ(player->GetVideoQueue(), nullptr) << "the cover is not a video stream";
    EXPECT_NE(player->GetAudioQueue(), nullptr);
    int32_t width = -1;
    EXPECT_FALSE(player->GetVideoFormat(nullptr, &width, nullptr, nullptr));
    EXPECT_EQ(width, 0);
}

TEST_F(FFPlayerTest, DisabledVideoStaysDisabled)
{
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(file("clip.mp4"), 1));
    PlayerPtr player = openPlayer(file("clip.mp4"));
    ASSERT_NE(player->GetVideoQueue(), nullptr);
    player->EnableStream(false, true);
    EXPECT_EQ(player->GetVideoQueue(), nullptr);
    EXPECT_NE(player->GetAudioQueue(), nullptr);
    player->EnableStream(true, true);
    EXPECT_EQ(player->GetVideoQueue(), nullptr) << "a detached decoder is not attached again";
    QueueRecorder audio(player->GetAudioQueue());
    player->Play();
    EXPECT_TRUE(audio.waitFor(MediaTest::hasEnd)) << "sound plays on alone";
}

TEST_F(FFPlayerTest, UnopenedAndFailedSourcesReportNothing)
{
    PlayerPtr idle(new FFPlayer());
    EXPECT_EQ(idle->GetCurrentPosition(), 0);
    EXPECT_EQ(idle->GetDuration(), 0);
    EXPECT_EQ(idle->GetVideoQueue(), nullptr);
    EXPECT_EQ(idle->GetAudioQueue(), nullptr);

    PlayerPtr missing(new FFPlayer());
    const std::wstring name = file("missing.mp4").toStdWString();
    EXPECT_FALSE(missing->Open(name.c_str()));
    EXPECT_EQ(missing->GetState(), PS_OPEN_FAILED);
    EXPECT_FALSE(missing->IsOpened());
}

TEST_F(FFPlayerTest, AFileWhoseOnlyStreamCannotBeDecodedFailsWithItsName)
{
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "pcm_s16le", file("pcm.mkv")}));
    QFile mkv(file("pcm.mkv"));
    ASSERT_TRUE(mkv.open(QIODevice::ReadWrite));
    QByteArray bytes = mkv.readAll();
    const int at = bytes.indexOf("A_PCM/INT/LIT");
    ASSERT_GE(at, 0);
    bytes.replace(at, 13, "A_ZZZ/INT/LIT");  // a codec nobody knows
    mkv.seek(0);
    mkv.write(bytes);
    mkv.close();

    std::vector<std::wstring> lines;
    PlayerCoreLog::setDebuggerOutput([&](const std::wstring& line) { lines.push_back(line); });
    PlayerPtr player(new FFPlayer());
    const std::wstring name = file("pcm.mkv").toStdWString();
    EXPECT_FALSE(player->Open(name.c_str()));
    PlayerCoreLog::setDebuggerOutput(nullptr);
    bool named = false;
    for (const std::wstring& line : lines)
        named = named || line.find(L"Reader::Open file open failed!!!") != std::wstring::npos;
    EXPECT_TRUE(named);
}

TEST_F(FFPlayerTest, CloneOpensTheSameNameWithHookAndPlayProperty)
{
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(file("clip.mp4"), 1));
    PlayerPtr player = openPlayer(file("clip.mp4"));
    int hook = 0;
    player->SetHook(&hook);
    PLAY_PROPERTY property{};
    property.loop = 1;
    property.playtime = 777;
    player->SetPlayProperty(&property);
    PlayerPtr clone(static_cast<FFPlayer*>(player->Clone()));
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->IsOpened());
    EXPECT_EQ(clone->Name(), player->Name());
    EXPECT_EQ(clone->Hook(), &hook);
    EXPECT_EQ(clone->PlayProperty().playtime, 777);
    EXPECT_EQ(clone->PlayProperty().loop, 1);
}

TEST_F(FFPlayerTest, AWrongCallingThreadIsLoggedAndTheCallStillRuns)
{
    ASSERT_TRUE(MediaTest::makeVideoWithAudio(file("clip.mp4"), 1));
    PlayerPtr player(new FFPlayer());
    player->SetThreads(OvCurrentThreadId(), OvCurrentThreadId() + 1);
    const std::wstring name = file("clip.mp4").toStdWString();
    ASSERT_TRUE(player->Open(name.c_str()));
    QueueRecorder video(player->GetVideoQueue());
    player->Play();
    EXPECT_EQ(player->GetState(), PS_PLAYING);
    bool logged = false;
    for (const std::string& line : player->logLines())
        logged = logged || line.find("FFPlayer::Play: wrong calling thread") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(FFPlayerTest, HapPicturesDecodeInSoftwareEvenWhenHardwareIsAskedFor)
{
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=128x64:rate=25:duration=1", "-c:v", "hap",
                                      "-format", "hap_alpha", file("hap.mov")}));
    PlayerPtr player(new FFPlayer());
    player->SetHardwareDecoding(1);
    const std::wstring name = file("hap.mov").toStdWString();
    ASSERT_TRUE(player->Open(name.c_str()));
    ASSERT_NE(player->GetVideoQueue(), nullptr);
    EXPECT_EQ(player->GetVideoQueue()->Capacity(), 3);
    CQueue* queue = player->GetVideoQueue();
    player->Play();
    SamplePtr first = queue->Pop();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->isFrame());
    EXPECT_EQ(first->frame()->format, AV_PIX_FMT_RGBA) << "decoded pixels, not a compressed texture";
    EXPECT_EQ(first->frame()->width, 128);
}
