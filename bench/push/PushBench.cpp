// A live push as the stage push makes it: a 1280x720 canvas playing a
// testsrc2 clip, pushed at 25 fps, H.264 at 2048 kbit/s in FLV, through the
// real player core's stream output to nginx's RTMP module on 127.0.0.1, for
// PUSH_BENCH_SECONDS (default 20) seconds. Printed per run:
// - CPU seconds of this process per stream second (the canvas's playing
//   measured alone first, so the push's own share is printed too);
// - the time from the start call to the server's first FLV tag of the
//   stream (nginx records the video it takes to a file).
// The anchor, in the same run: ffmpeg -re -f lavfi -i
// testsrc2=size=1280x720:rate=25 with libx264, the core's preset and tune
// and the same bit rate to the same server, timed the same way (its CPU from
// its own -benchmark figures). PUSH_BENCH_RUNS sets the runs (default 3).
#include "common/BenchStats.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "support/OvCoreCanvas.h"
#include "support/OvNginxRtmpServer.h"
#include "support/OvPlayerCoreLibrary.h"
#include "support/OvTestPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 720, kFps = 25, kRate = 2048;
// The core's encoder puts a key frame every 100 pictures; ffmpeg is given the same.
constexpr int kKeyFrames = 100;

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool makeClip(const QString &path, int seconds)
{
    return QProcess::execute(QStringLiteral("ffmpeg"),
                             {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                              QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(kWidth).arg(kHeight).arg(kFps), "-t",
                              QString::number(seconds), "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", path})
           == 0;
}

// Milliseconds from the clock's start until the server has written the
// stream's first FLV tag (the file holds more than its 13-byte header); -1
// after 30 s.
double untilFirstTag(const QString &recorded, const QElapsedTimer &clock)
{
    constexpr qint64 flvHeader = 13;
    while (clock.elapsed() < 30000) {
        if (QFileInfo(recorded).size() > flvHeader)
            return double(clock.nsecsElapsed()) / 1e6;
        QThread::usleep(500);
    }
    std::fprintf(stderr, "the server wrote no tag of %s\n", qPrintable(recorded));
    return -1;
}

struct Run
{
    double ourCpu = 0, canvasCpu = 0, ourFirstMs = 0, ffmpegCpu = 0, ffmpegFirstMs = 0;
};

bool pushOurs(IVideoPlayerCOM *player, IOrvaneRenderTarget *canvas, const OvTest::NginxRtmpServer &server,
              const QString &stream, int seconds, Run *run)
{
    IOrvaneOutput *output = nullptr;
    if (FAILED(player->CreateOutput2(&output)) || !output)
        return false;
    IOrvaneRenderObject *objects[] = {canvas};
    PointRect sources[] = {PointRect{}};
    PointRect targets[] = {OvTest::canvasRect(0, 0, kWidth, kHeight)};
    output->SetVideoInput(objects, sources, targets, 1);
    output->SetVideoEncodeParam(0, kWidth, kHeight, double(kFps), kRate);
    output->SetOutputUrl(server.url(stream).toStdWString().c_str());
    output->SetMuxFormat(L"flv");
    output->SetAudioCaptureDeviceIndex(-2);
    QElapsedTimer clock;
    const double before = cpuSeconds();
    clock.start();
    // The start call connects and may block: the player is watched meanwhile.
    std::atomic<bool> started{false};
    std::thread starting([&] { started = SUCCEEDED(output->Start()); });
    run->ourFirstMs = untilFirstTag(server.recorded(stream), clock);
    starting.join();
    while (started && clock.elapsed() < seconds * 1000)
        QThread::msleep(20);
    run->ourCpu = (cpuSeconds() - before) / (double(clock.nsecsElapsed()) / 1e9);
    output->Stop();
    player->RemoveOutput2(output);
    output->Release();
    return started && run->ourFirstMs >= 0;
}

bool pushFfmpeg(const OvTest::NginxRtmpServer &server, const QString &stream, int seconds, Run *run)
{
    QProcess ffmpeg;
    QElapsedTimer clock;
    clock.start();
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-hide_banner", "-nostats", "-loglevel", "info", "-benchmark", "-re", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=%1x%2:rate=%3").arg(kWidth).arg(kHeight).arg(kFps), "-t",
                  QString::number(seconds), "-c:v", "libx264", "-preset", "superfast", "-tune", "zerolatency", "-b:v",
                  QStringLiteral("%1k").arg(kRate), "-g", QString::number(kKeyFrames), "-f", "flv", server.url(stream)});
    run->ffmpegFirstMs = untilFirstTag(server.recorded(stream), clock);
    if (!ffmpeg.waitForFinished(seconds * 1000 + 30000))
        return false;
    const QString said = QString::fromUtf8(ffmpeg.readAllStandardOutput() + ffmpeg.readAllStandardError());
    const QRegularExpressionMatch bench =
        QRegularExpression(QStringLiteral("utime=([0-9.]+)s stime=([0-9.]+)s rtime=([0-9.]+)s")).match(said);
    if (!bench.hasMatch()) {
        std::fprintf(stderr, "ffmpeg gave no figures: %s\n", qPrintable(said));
        return false;
    }
    run->ffmpegCpu = (bench.captured(1).toDouble() + bench.captured(2).toDouble()) / bench.captured(3).toDouble();
    return run->ffmpegFirstMs >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = envInt("PUSH_BENCH_SECONDS", 20), runs = envInt("PUSH_BENCH_RUNS", 3);
    if (!OvTest::NginxRtmpServer::available()) {
        std::fprintf(stderr, "no nginx RTMP module\n");
        return 1;
    }
    OvTest::PlayerCoreLibrary::useLibrary(argc > 1 ? QString::fromLocal8Bit(argv[1]) : OvTest::playerCoreLibraryPath());
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player) {
        std::fprintf(stderr, "no player core: %s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("testsrc2.mp4"));
    const int clipSeconds = (seconds + 10) * runs + 10;
    if (!makeClip(clip, clipSeconds)) {
        std::fprintf(stderr, "ffmpeg could not make the clip\n");
        return 1;
    }
    IOrvaneFile *file = nullptr;
    if (FAILED(player->CreateFile(&file)) || !file || FAILED(file->OpenFile(clip.toStdWString().c_str()))
        || FAILED(file->Open(1))) {
        std::fprintf(stderr, "the core did not open the clip\n");
        return 1;
    }
    QElapsedTimer loading;
    loading.start();
    while (file->CheckReady() != S_OK && loading.elapsed() < 30000)
        QThread::msleep(10);
    int status = 0;
    {
        OvTest::CoreCanvas canvas(player, kWidth, kHeight);
        canvas.place(file, OvTest::canvasRect(0, 0, kWidth, kHeight), OvTest::canvasRect(0, 0, kWidth, kHeight));
        canvas.program()->Play(0);
        OvTest::NginxRtmpServer server(true);
        if (!server.start()) {
            std::fprintf(stderr, "nginx did not start\n");
            status = 1;
        }
        std::vector<double> ours, pushOnly, firstOurs, theirs, firstTheirs;
        for (int i = 0; i < runs && status == 0; ++i) {
            Run run;
            // The canvas playing alone, as a baseline of this process.
            const double before = cpuSeconds();
            QElapsedTimer idle;
            idle.start();
            QThread::msleep(5000);
            run.canvasCpu = (cpuSeconds() - before) / (double(idle.nsecsElapsed()) / 1e9);
            if (!pushOurs(player, canvas.target(), server, QStringLiteral("ours%1").arg(i), seconds, &run)
                || !pushFfmpeg(server, QStringLiteral("ffmpeg%1").arg(i), seconds, &run)) {
                std::fprintf(stderr, "run %d: a push did not reach the server\n", i + 1);
                status = 1;
                break;
            }
            std::printf("run %d: core %.3f CPU s per stream s (canvas alone %.3f, push %.3f), first tag %.0f ms; "
                        "ffmpeg %.3f CPU s per stream s, first tag %.0f ms; CPU ratio %.2f (push only %.2f), "
                        "first-tag ratio %.2f\n",
                        i + 1, run.ourCpu, run.canvasCpu, run.ourCpu - run.canvasCpu, run.ourFirstMs, run.ffmpegCpu,
                        run.ffmpegFirstMs, run.ourCpu / run.ffmpegCpu, (run.ourCpu - run.canvasCpu) / run.ffmpegCpu,
                        run.ourFirstMs / run.ffmpegFirstMs);
            std::fflush(stdout);
            ours.push_back(run.ourCpu / run.ffmpegCpu);
            pushOnly.push_back((run.ourCpu - run.canvasCpu) / run.ffmpegCpu);
            firstOurs.push_back(run.ourFirstMs / run.ffmpegFirstMs);
        }
        if (status == 0)
            std::printf("median of %d runs: CPU ratio %.2f (push only %.2f; goal <= 1.5), first-tag ratio %.2f "
                        "(goal <= 2)\n",
                        runs, BenchStats::median(ours), BenchStats::median(pushOnly), BenchStats::median(firstOurs));
        canvas.program()->Stop(0);
    }
    player->RemoveFile(file);
    file->Release();
    OvTest::PlayerCoreLibrary::close();
    return status;
}
