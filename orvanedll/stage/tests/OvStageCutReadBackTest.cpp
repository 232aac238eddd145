// A stage cut with a 1000 ms fade on the real player core, read back frame
// by frame: two generated clips with their frame numbers burnt in (bars in
// the top half) over a flat strip of their own level (the bottom half) play
// in two programs drawn into a render window; the core's recording output
// writes every composed picture of the window with its time. The strip must
// ramp linearly from the outgoing level to the incoming one over the fade
// and its 200 ms margin, every picture must show a clip, the completion must
// follow the last step within a frame, and the main thread must stay idle
// while the core runs the fade.
#include "StageProgramSupport.h"

#include "OvHostProgramRegistry.h"

#include "../../media/tests/MediaFixtures.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderCutController.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "support/OvWaitUntil.h"

#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "safeobject/OvGuid.h"

#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <ctime>

using namespace OvPointRectGeometry;

namespace {

constexpr int kClipWidth = 160;
constexpr int kClipHeight = 90;
constexpr qint64 kFadeMs = 1000;
constexpr qint64 kRampMs = kFadeMs + OvRenderCutController::fadeMarginMs;
constexpr double kOutputFrameMs = 1000.0 / 60.0;

// Frame numbers as bars over the top half, a flat strip of `level` below.
QString numberedClipWithStrip(const QString &path, int level)
{
    return MediaTest::ffmpegMake(
        path, {"-f", "lavfi", "-i",
               QStringLiteral("nullsrc=size=5x2:rate=30,geq=lum='if(lt(Y,1),16+219*mod(floor(N/pow(2,X)),2),%1)'"
                              ":cb=128:cr=128,scale=%2:%3:flags=neighbor")
                   .arg(level)
                   .arg(kClipWidth)
                   .arg(kClipHeight),
               "-t", "30", "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0", "-g", "15", "-pix_fmt", "yuv420p"});
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

struct Picture
{
    double timeMs = 0;
    int rgb[3] = {};
    int barsLow = 0, barsHigh = 0;   // darkest and brightest bar level
};

// Every picture of the recording: its time, the mean colour of the strip
// and the levels of the five bars. ffmpeg hands over the stored pictures as
// they are: by default its raw output keeps a constant rate and fills every
// gap of a recording that missed pictures with copies, which would pair each
// later level with the stamp of a picture before it.
QList<Picture> readRecording(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v", "-show_entries",
                                            "frame=best_effort_timestamp_time", "-of", "csv=p=0", file});
    probe.waitForFinished(60000);
    const QStringList times = QString::fromLatin1(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QProcess strip;
    strip.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-fps_mode", "passthrough", "-vf",
                                           QStringLiteral("crop=%1:%2:10:%3,scale=1:1:flags=area")
                                               .arg(kClipWidth - 20)
                                               .arg(kClipHeight / 2 - 20)
                                               .arg(kClipHeight / 2 + 10),
                                           "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    strip.waitForFinished(60000);
    const QByteArray strips = strip.readAllStandardOutput();
    QProcess bars;
    bars.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-fps_mode", "passthrough", "-vf",
                                          QStringLiteral("crop=%1:%2:0:10,scale=5:1:flags=area").arg(kClipWidth).arg(kClipHeight / 2 - 20),
                                          "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    bars.waitForFinished(60000);
    const QByteArray barLevels = bars.readAllStandardOutput();
    QList<Picture> pictures;
    for (int i = 0; i < times.size() && (i + 1) * 3 <= strips.size() && (i + 1) * 5 <= barLevels.size(); ++i) {
        Picture p;
        p.timeMs = times.at(i).toDouble() * 1000.0;
        for (int c = 0; c < 3; ++c)
            p.rgb[c] = quint8(strips.at(i * 3 + c));
        p.barsLow = 255;
        for (int b = 0; b < 5; ++b) {
            p.barsLow = std::min<int>(p.barsLow, quint8(barLevels.at(i * 5 + b)));
            p.barsHigh = std::max<int>(p.barsHigh, quint8(barLevels.at(i * 5 + b)));
        }
        pictures.append(p);
    }
    return pictures;
}

// How long a ramp rising by `rise` takes, from the least-squares slope of
// the strip's level over the pictures inside it; 0 if it does not rise.
double fittedLengthMs(const QList<Picture> &ramp, int rise)
{
    double meanTime = 0, meanLevel = 0;
    for (const Picture &p : ramp) {
        meanTime += p.timeMs / double(ramp.size());
        meanLevel += double(p.rgb[0]) / double(ramp.size());
    }
    double covariance = 0, variance = 0;
    for (const Picture &p : ramp) {
        covariance += (p.timeMs - meanTime) * (double(p.rgb[0]) - meanLevel);
        variance += (p.timeMs - meanTime) * (p.timeMs - meanTime);
    }
    return covariance > 0 ? double(rise) * variance / covariance : 0.0;
}

} // namespace

TEST(StageCutReadBack, AFadeOfASecondRampsLinearlyOverItsLengthAndMargin)
{
    IVideoPlayerCOM *player = StageTest::RealBinding::player();
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    QTemporaryDir dir;
    StageTest::SwitchScene scene(QStringLiteral("Fade"), QSize(kClipWidth, kClipHeight));
    ASSERT_TRUE(scene.useClips(numberedClipWithStrip(dir.filePath(QStringLiteral("out.mp4")), 60),
                               numberedClipWithStrip(dir.filePath(QStringLiteral("in.mp4")), 190)));
    OvProgramManager *manager = scene.manager;
    OvStageItem &stage = scene.stage;
    OvRenderWindow &window = scene.window;
    auto program = [&](OvFileMediaItem *media, const QString &name) { return scene.program(player, media, name); };
    // The incoming program is loaded and paused on its first picture before
    // the switch, as a pre-plan's programs are before they go out.
    OvProgramItem *coming = program(scene.incoming.get(), QStringLiteral("coming"));
    OvProgramItem *leaving = program(scene.outgoing.get(), QStringLiteral("leaving"));
    ASSERT_EQ(leaving->play(0), S_OK);

    IOrvaneOutput *recorder = nullptr;
    ASSERT_EQ(player->CreateOutput2(&recorder), S_OK);
    const QString recording = dir.filePath(QStringLiteral("window.mp4"));
    IOrvaneRenderObject *input = window.renderObject();
    const PointRect whole = rectAt(0, 0, kClipWidth, kClipHeight);
    ASSERT_EQ(recorder->SetVideoInput(&input, &whole, &whole, 1), S_OK);
    ASSERT_EQ(recorder->SetVideoEncodeParam(0, kClipWidth, kClipHeight, 60.0, 8000), S_OK);
    recorder->SetAudioCaptureDeviceIndex(-2);
    ASSERT_EQ(recorder->SetOutputUrl(recording.toStdWString().c_str()), S_OK);
    ASSERT_EQ(recorder->Start(), S_OK);
    OvTest::turnEventsUntil([] { return false; }, 800);

    leaving->setSwitchFlag(st_RenderRectInfo::SwitchOut);
    coming->setSwitchFlag(st_RenderRectInfo::SwitchIn);
    OvRenderCutController *controller = OvRenderCutController::instance();
    QEventLoop loop;
    int completions = 0;
    int64_t completedAt = 0;
    const double cpuBefore = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    ASSERT_TRUE(stage.cut(kFadeMs, kFadeMs, 0, true, [&] {
        ++completions;
        player->GetFrameTime(&completedAt);
        loop.quit();
    }));
    const qint64 base = controller->baseTime();
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    const double fadeCpuMs = threadCpuMs() - cpuBefore;
    const qint64 fadeWallMs = wall.elapsed();
    ASSERT_EQ(completions, 1);
    OvTest::turnEventsUntil([] { return false; }, 800);
    recorder->Stop();
    player->RemoveOutput2(recorder);
    manager->removeProgram(coming);

    // The last step falls on the first frame at or after the end; the
    // completion follows it within a frame.
    const qint64 lastStep = controller->lastEffectEnd();
    EXPECT_GE(lastStep, base + kRampMs);
    EXPECT_LT(lastStep, base + kRampMs + qint64(2 * kOutputFrameMs));
    EXPECT_LE(controller->lastCompletion() - lastStep, qint64(kOutputFrameMs) + 1) << "the completion is late";
    EXPECT_GE(completedAt, controller->lastCompletion());
    EXPECT_LT(fadeCpuMs, 0.05 * double(fadeWallMs)) << fadeCpuMs << " ms of CPU in " << fadeWallMs << " ms";

    QList<Picture> pictures = readRecording(recording);
    // The recording starts before the outgoing clip's first picture is drawn.
    while (!pictures.isEmpty() && pictures.first().barsHigh - pictures.first().barsLow < 100)
        pictures.removeFirst();
    ASSERT_GT(pictures.size(), 60) << "the recording holds too few pictures";
    int from[3], to[3];
    for (int c = 0; c < 3; ++c) {
        from[c] = pictures.first().rgb[c];
        to[c] = pictures.last().rgb[c];
    }
    ASSERT_GT(to[0] - from[0], 80) << "the strip levels differ too little to read a ramp";
    // The ramp's start: the fade's first picture tells it to within the
    // picture's share of the ramp.
    QList<Picture> ramp;
    for (const Picture &p : pictures) {
        if (p.rgb[0] > from[0] + 3 && p.rgb[0] < to[0] - 3)
            ramp.append(p);
    }
    // The ramp's pictures cover most of its frames, and enough of them are
    // left to read its slope from when the recording missed some.
    ASSERT_GE(ramp.size(), 10) << "no ramp recorded";
    ASSERT_GE(std::lround((ramp.last().timeMs - ramp.first().timeMs) / kOutputFrameMs) + 1, 40L) << "no ramp recorded";
    // The median of what each ramp picture says, so that a late picture of
    // a loaded machine does not move it.
    std::vector<double> starts;
    for (const Picture &p : std::as_const(ramp))
        starts.push_back(p.timeMs - double(p.rgb[0] - from[0]) / double(to[0] - from[0]) * double(kRampMs));
    std::nth_element(starts.begin(), starts.begin() + starts.size() / 2, starts.end());
    const double start = starts[starts.size() / 2];
    if (qEnvironmentVariableIsSet("OV_FADE_DUMP"))
        for (const Picture &p : pictures)
            std::printf("%9.1f %3d %3d %3d bars %3d-%3d  off %.1f\n", p.timeMs - start, p.rgb[0], p.rgb[1], p.rgb[2],
                        p.barsLow, p.barsHigh,
                        p.rgb[0] - (from[0] + std::clamp((p.timeMs - start) / double(kRampMs), 0.0, 1.0) * (to[0] - from[0])));
    int worst = 0, inFade = 0;
    long lost = 0;
    double previousStamp = -1;
    for (const Picture &p : pictures) {
        SCOPED_TRACE(p.timeMs - start);
        EXPECT_GE(p.rgb[0], from[0] - 3) << "a picture without a clip";
        // The recording stamps a picture with the time of the frame it shows,
        // on the encoder's frame grid: the level must be the ramp's within a
        // frame of that, to ±2. A picture the recording left out (a starved
        // encoder) moves none of the others.
        if (previousStamp >= 0)
            lost += std::max(0L, std::lround((p.timeMs - previousStamp) / kOutputFrameMs) - 1);
        previousStamp = p.timeMs;
        const auto ramped = [&](int c, double at) {
            return from[c] + std::clamp((at - start) / double(kRampMs), 0.0, 1.0) * (to[c] - from[c]);
        };
        for (int c = 0; c < 3; ++c) {
            const double early = p.timeMs - kOutputFrameMs, late = p.timeMs + kOutputFrameMs;
            const double low = ramped(c, to[c] > from[c] ? early : late);
            const double high = ramped(c, to[c] > from[c] ? late : early);
            const double off = p.rgb[c] < low ? low - p.rgb[c] : (p.rgb[c] > high ? p.rgb[c] - high : 0.0);
            worst = std::max(worst, int(std::lround(std::abs(p.rgb[c] - ramped(c, p.timeMs)))));
            EXPECT_LE(off, 2.0) << "channel " << c << " reads " << p.rgb[c];
        }
        if (p.timeMs >= start && p.timeMs < start + kRampMs)
            ++inFade;
    }
    // The ramp spans its length in frames. Its slope, fitted over the
    // pictures inside it, tells the length whichever pictures a loaded
    // machine's recording missed, at its edges too.
    const double rampFrames = fittedLengthMs(ramp, to[0] - from[0]) / kOutputFrameMs;
    EXPECT_NEAR(rampFrames, kRampMs / kOutputFrameMs, 3) << "frames during the fade";
    std::printf("fade read-back: %d pictures in the ramp, %ld missed by the recording, ramp of %.1f frames, worst channel "
                "error %d, main-thread CPU %.1f ms in %lld ms\n",
                inFade, lost, rampFrames, worst, fadeCpuMs, static_cast<long long>(fadeWallMs));
}
