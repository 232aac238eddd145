// A stage cut with a 2 s fade between two 1080p clips on the real player
// core, recorded by the core's own output, beside ffmpeg's
// xfade=transition=fade of the same clips and length in the same run: the
// time from cut() to the first switched frame, the frames the recording
// missed, the main thread's CPU during the fade and the number of frames of
// the transition (goal: equal to ffmpeg's within one frame, none missed).
// Our fade runs over its length and the controller's 200 ms margin, so its
// frame count is expected to exceed ffmpeg's by 200 ms of frames.
#include "StageFadeBench.h"

#include "OvHostProgramRegistry.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderCutController.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"

#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "safeobject/OvGuid.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <ctime>

using namespace OvPointRectGeometry;

namespace StageFadeBench {

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kFrameMs = 1000.0 / 60.0;

bool flatClip(const QString &path, int level)
{
    return QProcess::execute(QStringLiteral("ffmpeg"),
                             {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                              QStringLiteral("color=c=0x%1%1%1:s=%2x%3:r=60:d=8")
                                  .arg(level, 2, 16, QLatin1Char('0'))
                                  .arg(kWidth)
                                  .arg(kHeight),
                              "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0", "-pix_fmt", "yuv420p", path})
           == 0;
}

// The mean level and the stamp of every picture of a file.
QList<QPair<double, int>> levels(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v", "-show_entries",
                                            "frame=best_effort_timestamp_time", "-of", "csv=p=0", file});
    probe.waitForFinished(120000);
    const QStringList times = QString::fromLatin1(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // One raw picture per stored one: by default the raw output runs at a
    // constant rate and fills a recording's gaps with copies, which would
    // pair later levels with earlier stamps.
    QProcess grey;
    grey.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-fps_mode", "passthrough", "-vf",
                                          "scale=1:1:flags=area", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    grey.waitForFinished(120000);
    const QByteArray bytes = grey.readAllStandardOutput();
    QList<QPair<double, int>> out;
    for (int i = 0; i < times.size() && i < bytes.size(); ++i)
        out.append({times.at(i).toDouble() * 1000.0, quint8(bytes.at(i))});
    return out;
}

constexpr int kOutgoingLevel = 0x30;
constexpr int kIncomingLevel = 0xc0;

// Pictures strictly between the two clips' levels as measured (from, to).
// They are the reference's first and last pictures, measured the same way,
// not the recording's own: a recording that starts before its first picture
// is shown begins black, and the outgoing clip's whole plateau would then
// count as transition.
int transitionFrames(const QList<QPair<double, int>> &pictures, int from, int to, int *missed)
{
    int count = 0;
    double last = -1;
    for (const auto &[time, level] : pictures) {
        if (level > std::min(from, to) + 2 && level < std::max(from, to) - 2) {
            ++count;
            if (missed && last >= 0)
                *missed += std::max(0L, std::lround((time - last) / kFrameMs) - 1);
            last = time;
        }
    }
    return count;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int run(IVideoPlayerCOM *player, qint64 fadeMs)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.mp4")), b = dir.filePath(QStringLiteral("b.mp4"));
    if (!flatClip(a, kOutgoingLevel) || !flatClip(b, kIncomingLevel)) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    // ffmpeg's transition of the same clips and length.
    const QString reference = dir.filePath(QStringLiteral("xfade.mp4"));
    QElapsedTimer ffmpegClock;
    ffmpegClock.start();
    QProcess::execute(QStringLiteral("ffmpeg"),
                      {"-loglevel", "error", "-y", "-i", a, "-i", b, "-filter_complex",
                       QStringLiteral("xfade=transition=fade:duration=%1:offset=2").arg(double(fadeMs) / 1000.0),
                       "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0", reference});
    const qint64 ffmpegMs = ffmpegClock.elapsed();
    const QList<QPair<double, int>> referenceLevels = levels(reference);
    if (referenceLevels.size() < 2) {
        std::fprintf(stderr, "ffmpeg's xfade gave no pictures\n");
        return 1;
    }
    const int from = referenceLevels.first().second, to = referenceLevels.last().second;
    const int theirs = transitionFrames(referenceLevels, from, to, nullptr);

    OvFileMediaItem outgoing(MT_Video, createGuid(), a), incoming(MT_Video, createGuid(), b);
    if (!outgoing.initialize() || !incoming.initialize())
        return 1;
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    QWidget widget;
    widget.resize(kWidth, kHeight);
    widget.show();
    OvRenderWindow window(&widget);
    window.setName(QStringLiteral("Out"));
    window.resize(kWidth, kHeight);
    OvStageItem stage(createGuid(), QStringLiteral("Bench"));
    auto program = [&](OvFileMediaItem *media) {
        OvProgramItem *made = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("p"), {}));
        made->createProgCoreObj(player);
        made->open(&stage, true);
        auto layer = made->addLayer(createGuid(), QStringLiteral("layer"), 0);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
        record.position = rectAt(0, 0, kWidth, kHeight);
        made->addProgFile(layer.get(), OvProgramFileKinds::makeFile(record, media, nullptr), true);
        st_RenderRectInfo shown;
        shown.owner = made->renderCanvas();
        shown.source = made->renderCanvas()->renderObject();
        shown.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
        shown.destination = &window;
        shown.coordinateSpace = st_RenderRectInfo::WindowSpace;
        shown.srcRect = rectAt(0, 0, kWidth, kHeight);
        shown.dstRect = rectAt(0, 0, kWidth, kHeight);
        shown.group = st_RenderRectInfo::GroupCanvasToWindow;
        OvRenderRectManager::instance()->addRenderRect(shown);
        return made;
    };
    OvProgramItem *coming = program(&incoming);
    OvProgramItem *leaving = program(&outgoing);
    leaving->play(0);

    IOrvaneOutput *recorder = nullptr;
    player->CreateOutput2(&recorder);
    const QString recording = dir.filePath(QStringLiteral("ours.mp4"));
    IOrvaneRenderObject *input = window.renderObject();
    const PointRect whole = rectAt(0, 0, kWidth, kHeight);
    recorder->SetVideoInput(&input, &whole, &whole, 1);
    recorder->SetVideoEncodeParam(0, kWidth, kHeight, 60.0, 80000);
    recorder->SetAudioCaptureDeviceIndex(-2);
    recorder->SetOutputUrl(recording.toStdWString().c_str());
    recorder->Start();
    idle(1000);

    leaving->setSwitchFlag(st_RenderRectInfo::SwitchOut);
    coming->setSwitchFlag(st_RenderRectInfo::SwitchIn);
    int64_t clockAtCut = 0;
    player->GetClockTime(&clockAtCut);
    const double cpuBefore = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    stage.cut(fadeMs, fadeMs, 0, true, [&] { loop.quit(); });
    const qint64 base = OvRenderCutController::instance()->baseTime();
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = threadCpuMs() - cpuBefore;
    const qint64 fadeWall = wall.elapsed();
    idle(1000);
    recorder->Stop();
    player->RemoveOutput2(recorder);
    manager->removeProgram(coming);

    int missed = 0;
    const QList<QPair<double, int>> recorded = levels(recording);
    const int ours = transitionFrames(recorded, from, to, &missed);
    std::printf("2 s fade, 1920x1080, 60 fps\n");
    std::printf("  cut() to first switched frame   %6.1f ms (the first frame at or after the next frame time)\n",
                double(base - clockAtCut) + kFrameMs);
    std::printf("  main-thread CPU during the fade %6.1f ms in %lld ms (%.2f %% of a core)\n", cpu,
                static_cast<long long>(fadeWall), 100.0 * cpu / double(std::max<qint64>(1, fadeWall)));
    std::printf("  frames missed by the recording  %6d\n", missed);
    if (!recorded.isEmpty())
        std::printf("  recording: %d pictures over %.0f ms, last level %d (the incoming clip's is %d)\n",
                    int(recorded.size()), recorded.last().first, recorded.last().second, to);
    std::printf("  transition frames: ours %d (fade + 200 ms margin), ffmpeg xfade %d, ratio %.2f\n", ours + missed,
                theirs, theirs > 0 ? double(ours + missed) / double(theirs) : 0.0);
    std::printf("  ffmpeg xfade wall time          %6lld ms for 8 s of 1080p\n", static_cast<long long>(ffmpegMs));
    return 0;
}

} // namespace StageFadeBench
