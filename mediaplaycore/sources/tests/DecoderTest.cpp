// The decoders and the reader driven directly: hardware requests without a
// usable render node, markers passing through, stream switches, seek
// requests, byte seeks without a duration, and an abort of a blocked open.
#include "MediaTestSupport.h"

#include "engine/PlayerCoreLog.h"
#include "sources/CAudioDecoder.h"
#include "sources/CReader.h"
#include "sources/CVideoDecoder.h"
#include "sources/ContinueReadSignal.h"
#include "sources/DecoderThreadPlan.h"
#include "sources/DecoderThreadShare.h"
#include "sources/FFPlayer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <limits>
#include <memory>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/cpu.h>
}

namespace {
using MediaTest::InputPtr;

InputPtr openInput(const QString& path)
{
    AVFormatContext* format = nullptr;
    const QByteArray name = path.toUtf8();
    if (avformat_open_input(&format, name.constData(), nullptr, nullptr) < 0)
        return nullptr;
    avformat_find_stream_info(format, nullptr);
    return InputPtr(format);
}

// Feeds the first packets of a stream into a decoder's input.
int feedPackets(AVFormatContext* format, int stream, CQueue* input, int count)
{
    AVPacket* packet = av_packet_alloc();
    int fed = 0;
    while (fed < count && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream) {
            input->Push(CMediaSample::fromPacket(packet, SAMPLE_VIDEO));
            ++fed;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return fed;
}

// A video decoder opened on the first video stream of a file, idle until played.
struct OpenedVideoDecoder {
    explicit OpenedVideoDecoder(const QString& path, int threads = 0,
                                double lightPixelRate = DecoderThreadPlan::kLightPixelRate)
        : format(openInput(path))
    {
        if (!format)
            return;
        stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        output.Init("VideoRenderInput", 5);
        decoder.SetOutputQueue(&output);
        decoder.SetDecoderThreads(threads);
        decoder.SetLightPixelRate(lightPixelRate);
        opened = decoder.Open(format.get(), stream, &signal);
    }
    InputPtr format;
    int stream = -1;
    ContinueReadSignal signal;
    CQueue output;
    CVideoDecoder decoder;
    bool opened = false;
};

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(MediaTest::makeVideoWithAudio(dir.filePath("clip.mp4"), 2)); }
    void TearDown() override { CVideoDecoder::SetRenderNodeFolder("/dev/dri"); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(DecoderTest, HardwareRequestWithoutAUsableRenderNodeDecodesInSoftware)
{
    // A folder with a render node name that is no device, then one with none.
    QTemporaryDir nodes;
    QFile fake(nodes.filePath("renderD128"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.close();
    QTemporaryDir empty;
    for (const QString& folder : {nodes.path(), empty.path()}) {
        CVideoDecoder::SetRenderNodeFolder(folder.toStdString());
        auto* player = new FFPlayer();
        player->SetHardwareDecoding(1);
        const std::wstring name = dir.filePath("clip.mp4").toStdWString();
        ASSERT_TRUE(player->Open(name.c_str()));
        ASSERT_NE(player->GetVideoQueue(), nullptr);
        EXPECT_EQ(player->GetVideoQueue()->Capacity(), 3) << "software depth after the fall-back";
        MediaTest::QueueRecorder video(player->GetVideoQueue());
        MediaTest::QueueRecorder audio(player->GetAudioQueue());
        player->Play();
        EXPECT_TRUE(video.waitFor(MediaTest::hasEnd));
        int frames = 0;
        for (const MediaTest::Seen& s : video.seen())
            frames += s.frame;
        EXPECT_EQ(frames, 50);
        video.stop();
        audio.stop();
        player->Close();
        player->Release();
    }
}

TEST(DecoderThreads, DecodersOpenAtOnceShareTheProcessorsWithinBounds)
{
    struct Case {
        int processors, others, threads;
    };
    // As many decoders as one alone would get threads keep the processors
    // busy on one thread each: frame threads would only add their own cost.
    for (const Case& c : {Case{8, 0, 9}, Case{8, 1, 5}, Case{8, 3, 3}, Case{8, 7, 2}, Case{8, 8, 1}, Case{8, 100, 1},
                          Case{1, 0, 1}, Case{1, 5, 1}, Case{2, 0, 3}, Case{2, 1, 2}, Case{2, 2, 1}, Case{2, 8, 1},
                          Case{64, 0, 16}, Case{64, 3, 4}, Case{64, 15, 1}})
        EXPECT_EQ(DecoderThreadShare::threadsFor(c.processors, c.others), c.threads)
            << c.processors << " processors, " << c.others << " others";
}

TEST_F(DecoderTest, SoftwareDecodersShareThreadsWhileOpenAndGiveThemBackWhenClosed)
{
    // Light streams start on one thread: every stream counts as heavy here.
    constexpr double kAllHeavy = 0;
    const int before = DecoderThreadShare::openDecoders();
    const int alone = DecoderThreadShare::threadsFor(av_cpu_count(), before);
    {
        std::vector<std::unique_ptr<OpenedVideoDecoder>> layers;
        for (int i = 0; i < 4; ++i) {
            layers.push_back(std::make_unique<OpenedVideoDecoder>(dir.filePath("clip.mp4"), 0, kAllHeavy));
            ASSERT_TRUE(layers.back()->opened);
            EXPECT_EQ(layers.back()->decoder.ThreadCount(), DecoderThreadShare::threadsFor(av_cpu_count(), before + i));
        }
        EXPECT_EQ(layers.front()->decoder.ThreadCount(), alone);
        EXPECT_EQ(DecoderThreadShare::openDecoders(), before + 4);
        layers[1]->decoder.Close();
        EXPECT_EQ(layers[1]->decoder.ThreadCount(), 0);
        EXPECT_EQ(DecoderThreadShare::openDecoders(), before + 3);
    }
    EXPECT_EQ(DecoderThreadShare::openDecoders(), before);
    OpenedVideoDecoder later(dir.filePath("clip.mp4"), 0, kAllHeavy);
    ASSERT_TRUE(later.opened);
    EXPECT_EQ(later.decoder.ThreadCount(), alone) << "closed decoders no longer take a share";
    OpenedVideoDecoder fixed(dir.filePath("clip.mp4"), 1);
    ASSERT_TRUE(fixed.opened);
    EXPECT_EQ(fixed.decoder.ThreadCount(), 1);
    EXPECT_EQ(DecoderThreadShare::openDecoders(), before + 1) << "a decoder given its thread count takes no share";
    OpenedVideoDecoder light(dir.filePath("clip.mp4"));
    ASSERT_TRUE(light.opened);
    EXPECT_EQ(light.decoder.ThreadCount(), 1) << "a light stream starts on one thread";
    EXPECT_EQ(DecoderThreadShare::openDecoders(), before + 2) << "and still counts among the sharers";
}

TEST(DecoderThreads, ALightStreamStaysOnOneThreadUntilMeasuredBusy)
{
    constexpr double kLight = DecoderThreadPlan::kLightPixelRate;
    struct Case {
        const char* what;
        double pixelRate;
        bool reopenable;
        double cpuPerFrame;  // seconds, at 25 frames a second
        int frames;
        int share, threads;
    };
    for (const Case& c : {
             Case{"light, idle", kLight / 2, true, 0.004, 100, 3, 1},
             Case{"full HD at 30, just under half busy", kLight, true, 0.0199, 100, 3, 1},
             Case{"busy, but not yet a whole measure", kLight, true, 0.03, DecoderThreadPlan::kFramesMeasured - 1, 3, 1},
             Case{"busy over a measure", kLight, true, 0.03, DecoderThreadPlan::kFramesMeasured, 3, 3},
             Case{"busy, sharing", kLight, true, 0.03, 50, 2, 2},
             Case{"heavy", kLight * 2, true, 0.0, 0, 3, 3},
             Case{"not reopenable", kLight / 2, false, 0.0, 0, 3, 3},
             Case{"rate unknown", 0, true, 0.0, 0, 3, 3},
             Case{"share of one", kLight * 2, true, 0.0, 0, 1, 1},
         }) {
        DecoderThreadPlan plan;
        plan.start(c.pixelRate, c.reopenable);
        for (int i = 0; i < c.frames; ++i)
            plan.noteFrame(c.cpuPerFrame, 0.04);
        EXPECT_EQ(plan.threadsWanted(c.share), c.threads) << c.what;
    }
    struct Behind {
        double cpuPerFrame;
        bool busy, behind;
    };
    for (const Behind& b : {Behind{0.019, false, false}, Behind{0.03, true, false}, Behind{0.037, true, true}}) {
        DecoderThreadPlan plan;
        plan.start(kLight, true);
        for (int i = 0; i < DecoderThreadPlan::kFramesMeasured; ++i)
            plan.noteFrame(b.cpuPerFrame, 0.04);
        EXPECT_EQ(!plan.onOneThread(), b.busy) << b.cpuPerFrame;
        EXPECT_EQ(plan.fallingBehind(), b.behind) << b.cpuPerFrame;
    }
    DecoderThreadPlan restarted;
    restarted.start(kLight, true);
    for (int i = 0; i < DecoderThreadPlan::kFramesMeasured; ++i)
        restarted.noteFrame(0.03, 0.04);
    restarted.start(kLight, true);
    EXPECT_EQ(restarted.threadsWanted(3), 1) << "a new stream is measured afresh";
}

TEST(DecoderThreads, AFrameLastsTheStepFromThePreviousFrameWherePlausible)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double frame, previous, guessed, step;
    };
    for (const Case& c : {
             Case{"steady 25 fps", 1.04, 1.0, 0.05, 0.04},
             Case{"header guessed 1 fps", 1.04, 1.0, 1.0, 0.04},
             Case{"first frame", 0.0, nan, 0.05, 0.05},
             Case{"time unknown", nan, 1.0, 0.05, 0.05},
             Case{"same time twice", 1.0, 1.0, 0.05, 0.05},
             Case{"backwards after a seek", 0.5, 10.0, 0.05, 0.05},
             Case{"a gap of more than a second", 12.0, 10.0, 0.05, 0.05},
             Case{"exactly a second", 11.0, 10.0, 0.05, 1.0},
         })
        EXPECT_NEAR(DecoderThreadPlan::frameStep(c.frame, c.previous, c.guessed), c.step, 1e-9) << c.what;

    // A header that guesses 1 fps for a 25 fps stream: measured by the steps
    // between frames, the busy stream asks for more threads by its second measure.
    DecoderThreadPlan plan;
    plan.start(DecoderThreadPlan::kLightPixelRate / 25, true);
    double previous = nan;
    for (int i = 0; i < 2 * DecoderThreadPlan::kFramesMeasured; ++i) {
        const double time = i * 0.04;
        plan.noteFrame(0.03, DecoderThreadPlan::frameStep(time, previous, 1.0));
        previous = time;
    }
    EXPECT_EQ(plan.threadsWanted(3), 3);
}

namespace {
struct ReopenCase {
    const char* what;
    QStringList encoding;
    double lightPixelRate;
    int others;  // heavy decoders opened beside it
    bool reopens;
    int lostAtMost = 0;  // leading pictures of an open group, reopened there
};

// Decodes the whole clip, running `betweenGroups` once the decoder took the
// first packets (past the first key frame), and checks every frame came out
// once, in order.
void expectEveryFrameInOrder(OpenedVideoDecoder& opened, int frames, const std::function<void()>& betweenGroups,
                             int lostAtMost = 0)
{
    constexpr int kFirstPackets = 2;
    CQueue* input = opened.decoder.InputQueue();
    MediaTest::QueueRecorder recorder(&opened.output);
    ASSERT_EQ(feedPackets(opened.format.get(), opened.stream, input, kFirstPackets), kFirstPackets);
    opened.decoder.Play();
    for (int i = 0; i < 5000 && input->Count() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(input->Count(), 0);
    betweenGroups();
    ASSERT_EQ(feedPackets(opened.format.get(), opened.stream, input, frames), frames - kFirstPackets);
    input->Push(CMediaSample::endMarker(0));
    ASSERT_TRUE(recorder.waitFor(MediaTest::hasEnd));
    recorder.stop();
    std::vector<int64_t> positions;
    for (const MediaTest::Seen& s : recorder.seen())
        if (s.frame)
            positions.push_back(s.position);
    ASSERT_LE(static_cast<int>(positions.size()), frames);
    ASSERT_GE(static_cast<int>(positions.size()), frames - lostAtMost);
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GT(positions[i], positions[i - 1]) << "frame " << i;
}
} // namespace

TEST_F(DecoderTest, ADecoderTakesItsNewThreadsAtAClosedKeyFrameOrAtAnyKeyFrameWhenFallingBehind)
{
    const int before = DecoderThreadShare::openDecoders();
    const int alone = DecoderThreadShare::threadsFor(av_cpu_count(), before);
    const int sharing = DecoderThreadShare::threadsFor(av_cpu_count(), before + 2);
    if (alone == sharing)
        GTEST_SKIP() << "one processor: every share is one thread";
    const QStringList closed = {"-c:v", "libx264", "-preset", "veryfast", "-x264-params", "keyint=5"};
    const QStringList open = {"-c:v", "libx264", "-preset", "veryfast", "-x264-params", "keyint=5:open-gop=1"};
    // A frame each millisecond: decoding cannot keep up on one thread.
    const QString tooFast = "testsrc2=size=1280x720:rate=1000";
    int clipNumber = 0;
    for (const ReopenCase& c : {
             ReopenCase{"heavy, others open", closed, 0, 2, true},
             ReopenCase{"heavy, others open, open groups", open, 0, 2, false},
             ReopenCase{"light, measured busy", closed, 1e15, 0, true},
             ReopenCase{"light, falling behind, open groups", open, 1e15, 0, true, 3},
         }) {
        SCOPED_TRACE(c.what);
        const bool busy = c.lightPixelRate > 0;
        const QString path = dir.filePath(QString("reopen%1.mp4").arg(clipNumber++));
        const QString source = busy ? tooFast : QStringLiteral("testsrc2=size=160x120:rate=25");
        ASSERT_TRUE(MediaTest::makeMedia(QStringList{"-f", "lavfi", "-i", source, "-frames:v", "60", "-pix_fmt",
                                                     "yuv420p"}
                                         + c.encoding + QStringList{path}));
        OpenedVideoDecoder opened(path, 0, c.lightPixelRate);
        ASSERT_TRUE(opened.opened);
        const int first = opened.decoder.ThreadCount();
        EXPECT_EQ(first, busy ? 1 : alone);
        std::vector<std::unique_ptr<OpenedVideoDecoder>> others;
        expectEveryFrameInOrder(
            opened, 60,
            [&] {
                for (int i = 0; i < c.others; ++i)
                    others.push_back(std::make_unique<OpenedVideoDecoder>(dir.filePath("clip.mp4"), 0, 0));
            },
            c.lostAtMost);
        const int wanted = busy ? alone : sharing;
        EXPECT_EQ(opened.decoder.ThreadCount(), c.reopens ? wanted : first);
    }
}

TEST_F(DecoderTest, ACodecThatDecodesOnOneThreadAnywayIsNotReopenedAtEveryKeyFrame)
{
    if (DecoderThreadShare::threadsFor(av_cpu_count(), DecoderThreadShare::openDecoders()) == 1)
        GTEST_SKIP() << "one processor: every share is one thread";
    // MJPEG runs on one thread whatever it is given, and each of its packets is a closed key frame.
    const QString path = dir.filePath("intra.avi");
    ASSERT_TRUE(MediaTest::makeMedia(
        {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25", "-frames:v", "20", "-c:v", "mjpeg", path}));
    // Held by the log output too, which a failed assertion may leave installed.
    auto reopens = std::make_shared<std::atomic<int>>(0);
    PlayerCoreLog::setDebuggerOutput([reopens](const std::wstring& line) {
        if (line.find(L"reopened at a key frame") != std::wstring::npos)
            ++*reopens;
    });
    {
        OpenedVideoDecoder opened(path, 0, 0);  // heavy: asks for its whole share
        ASSERT_TRUE(opened.opened);
        expectEveryFrameInOrder(opened, 20, [] {});
    }
    PlayerCoreLog::setDebuggerOutput(nullptr);
    EXPECT_EQ(reopens->load(), 0);
}

TEST_F(DecoderTest, ACodecThatCannotOpenAgainAtAKeyFrameEndsTheStreamWithAnError)
{
    const int before = DecoderThreadShare::openDecoders();
    if (DecoderThreadShare::threadsFor(av_cpu_count(), before) == DecoderThreadShare::threadsFor(av_cpu_count(), before + 2))
        GTEST_SKIP() << "one processor: every share is one thread";
    OpenedVideoDecoder opened(dir.filePath("clip.mp4"), 0, 0);
    ASSERT_TRUE(opened.opened);
    // Two more decoders change its share, so it reopens at its first key
    // frame; its stream's parameters no longer fit a video codec, so that fails.
    OpenedVideoDecoder first(dir.filePath("clip.mp4"), 0, 0), second(dir.filePath("clip.mp4"), 0, 0);
    opened.format->streams[opened.stream]->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    CQueue* input = opened.decoder.InputQueue();
    ASSERT_EQ(feedPackets(opened.format.get(), opened.stream, input, 10), 10);
    input->Push(CMediaSample::endMarker(0));
    MediaTest::QueueRecorder recorder(&opened.output);
    opened.decoder.Play();
    ASSERT_TRUE(recorder.waitFor(MediaTest::hasEnd));
    const std::vector<MediaTest::Seen> seen = recorder.seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.front().frame);
    EXPECT_TRUE(seen.back().end);
    EXPECT_NE(seen.back().endCode, 0) << "the end says why";
    EXPECT_EQ(opened.decoder.ThreadCount(), 0) << "no codec is open";
    recorder.stop();
    opened.decoder.Close();
    EXPECT_EQ(opened.decoder.State(), PS_CLOSED);
}

TEST_F(DecoderTest, LoopMarkerPassesWithoutFlushingAndAnEndMarkerDrainsTheCodec)
{
    OpenedVideoDecoder opened(dir.filePath("clip.mp4"));
    ASSERT_TRUE(opened.opened);
    CVideoDecoder& decoder = opened.decoder;
    const int fed = feedPackets(opened.format.get(), opened.stream, decoder.InputQueue(), 10);
    ASSERT_EQ(fed, 10);
    decoder.InputQueue()->Push(CMediaSample::controlMarker(false, CONTROL_LOOP, 0));
    decoder.InputQueue()->Push(CMediaSample::endMarker(0));
    MediaTest::QueueRecorder recorder(&opened.output);
    decoder.Play();
    ASSERT_TRUE(recorder.waitFor(MediaTest::hasEnd));
    const std::vector<MediaTest::Seen> seen = recorder.seen();
    int frames = 0;
    int markers = 0;
    for (const MediaTest::Seen& s : seen) {
        frames += s.frame;
        markers += s.control && !s.flush && s.controlValue == CONTROL_LOOP;
    }
    EXPECT_EQ(markers, 1) << "the loop marker passes on";
    EXPECT_EQ(frames, 10) << "the end marker drains every picture the codec still held";
    EXPECT_TRUE(seen.back().end);
    EXPECT_EQ(seen.back().endCode, 0);
    recorder.stop();
    decoder.Close();
    EXPECT_EQ(decoder.State(), PS_CLOSED);
}

TEST_F(DecoderTest, AnEndMarkerWithAnErrorPassesAtOnce)
{
    OpenedVideoDecoder opened(dir.filePath("clip.mp4"));
    ASSERT_TRUE(opened.opened);
    CVideoDecoder& decoder = opened.decoder;
    decoder.InputQueue()->Push(CMediaSample::endMarker(AVERROR(EIO)));
    MediaTest::QueueRecorder recorder(&opened.output);
    decoder.Play();
    ASSERT_TRUE(recorder.waitFor(MediaTest::hasEnd));
    EXPECT_EQ(recorder.seen().front().endCode, AVERROR(EIO));
    recorder.stop();
    decoder.OnDeviceReset();  // without a loss: nothing happens
    EXPECT_EQ(decoder.State(), PS_PLAYING);
    decoder.OnDeviceLost();
    decoder.OnDeviceLost();  // software decoding: both are no-ops
    EXPECT_TRUE(decoder.HasVideo());
}

TEST_F(DecoderTest, StreamChangeToTheCurrentStreamChangesNothingAndToAnotherEmptiesTheOutput)
{
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "sine=sample_rate=48000:duration=1", "-f", "lavfi", "-i",
                                      "sine=sample_rate=22050:duration=1", "-map", "0", "-map", "1", "-c:a", "aac",
                                      dir.filePath("two.mkv")}));
    InputPtr format = openInput(dir.filePath("two.mkv"));
    ASSERT_TRUE(format);
    ContinueReadSignal signal;
    CQueue output;
    output.Init("AudioRenderInput", 200);
    CAudioDecoder decoder;
    decoder.SetOutputQueue(&output);
    ASSERT_TRUE(decoder.Open(format.get(), 0, &signal));
    output.Push(CMediaSample::controlMarker(false, CONTROL_LOOP, 0));  // something already waiting
    decoder.InputQueue()->Push(CMediaSample::streamChangedMarker(0));
    decoder.InputQueue()->Push(CMediaSample::endMarker(AVERROR(EIO)));
    decoder.Play();
    auto waitUntil = [](const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return done();
    };
    ASSERT_TRUE(waitUntil([&] { return output.Count() == 2; })) << "no flush for the current stream";
    decoder.InputQueue()->Push(CMediaSample::streamChangedMarker(1));
    ASSERT_TRUE(waitUntil([&] { return decoder.StreamIndex() == 1 && output.Count() == 0; }));
    decoder.Close();
}

TEST_F(DecoderTest, ASecondSeekBeforeTheReaderTookTheFirstIsIgnored)
{
    CReader reader;
    CVideoDecoder video;
    CAudioDecoder audio;
    CQueue videoOut, audioOut;
    videoOut.Init("VideoRenderInput", 5);
    audioOut.Init("AudioRenderInput", 200);
    video.SetOutputQueue(&videoOut);
    audio.SetOutputQueue(&audioOut);
    reader.SetVideoDecoder(&video);
    reader.SetAudioDecoder(&audio);
    reader.SetQueues(video.InputQueue(), audio.InputQueue(), nullptr);
    ASSERT_TRUE(reader.Open(dir.filePath("clip.mp4").toStdWString()));
    reader.Seek(1000);
    reader.Seek(1500);
    reader.Start();  // the decoders stay idle: the markers wait in their inputs
    CMediaSample* head = nullptr;
    for (int i = 0; i < 5000; ++i) {
        if (video.InputQueue()->Peek(&head, nullptr) && head->control)
            break;
        head = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->flush);
    EXPECT_EQ(head->seekPosition / 1000 * 1000, 1000 * 1000) << "the first request's target, in microseconds";
    reader.Close();
}

// A byte seek needs a duration and a size to aim at: without them the input
// stays where it is, and the seek is made there.
TEST(ReaderInput, AByteSeekWithoutADurationIsMadeInPlace)
{
    QTemporaryDir dir;
    const QString ts = dir.filePath("live.ts");
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=1", "-c:v",
                                      "libx264", "-preset", "ultrafast", "-f", "mpegts", ts}));
    MediaTest::LocalServer server(MediaTest::sendFileOnce(ts));
    std::vector<std::wstring> lines;
    std::mutex linesLock;
    PlayerCoreLog::setDebuggerOutput([&](const std::wstring& line) {
        std::lock_guard<std::mutex> lock(linesLock);
        lines.push_back(line);
    });
    auto* player = new FFPlayer();
    const std::wstring url = QStringLiteral("tcp://127.0.0.1:%1").arg(server.port()).toStdWString();
    ASSERT_TRUE(player->Open(url.c_str()));
    EXPECT_EQ(player->GetDuration(), 0);
    player->Seek(500);
    PlayerCoreLog::setDebuggerOutput(nullptr);
    bool ignored = false;
    for (const std::wstring& line : lines)
        ignored = ignored || line.find(L"seek to 500 ms made in place") != std::wstring::npos;
    EXPECT_TRUE(ignored);
    player->Close();
    player->Release();
}

TEST(ReaderInput, AbortCutsABlockedOpenShort)
{
    auto release = std::make_shared<std::atomic<bool>>(false);
    MediaTest::LocalServer silent([release](int) {
        for (int i = 0; i < 3000 && !release->load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    CReader reader;
    CVideoDecoder video;
    reader.SetVideoDecoder(&video);
    const std::wstring url = QStringLiteral("tcp://127.0.0.1:%1").arg(silent.port()).toStdWString();
    auto opened = std::async(std::launch::async, [&] { return reader.Open(url); });
    EXPECT_EQ(opened.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout) << "the open waits for data";
    reader.Abort();
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(8)), std::future_status::ready);
    EXPECT_FALSE(opened.get());
    EXPECT_EQ(reader.State(), PS_OPEN_FAILED);
    release->store(true);
    reader.Close();
}
