// An output sending what it shows as Spout at 1920 x 1080 and 30 frames a
// second, composed of 1, 4, 16 and 32 inputs: the output is split into that
// many screens, each showing the whole of a 640 x 360 real-stage canvas, so
// the player core's capture scales every input into its cell of the frame,
// reads the frame back and publishes it. Our figure is the process's CPU time
// per published frame (counted from the Spout block's frame counter), beside
//   ffmpeg -f lavfi -i color=s=640x360:r=30 (n times) -filter_complex
//          "[0]scale=cell[s0];...;[s0]...xstack=inputs=n:layout=..." -f null -
// timed the same way (its CPU time per frame), in the same run. With one
// input that graph only scales: it composes no frame and hands none out. So
// beside it runs ffmpeg doing our work, the like-for-like anchor the goal is
// read against: the inputs scaled into their cells of an output-sized canvas
// (overlay onto a canvas for one input, xstack for more) in ffmpeg's own
// formats, the frame turned to BGRA and written out to a pipe this bench
// drains. Also printed: the CPU the engine takes per
// frame with the sender stopped, and our figure net of it.
// Goal: at most 1.5 times the like-for-like anchor.
#include "OvHostMonitorRegistry.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvRealStageCanvases.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "spout/OvSpoutFrameHeader.h"
#include "spout/OvSpoutReceiver.h"
#include "stage/OvPointRectGeometry.h"
#include "support/OvCoreCanvas.h"
#include "support/OvFixedCanvas.h"
#include "support/OvInstalledPlayer.h"
#include "support/OvPlayerCoreLibrary.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kRate = 30;
constexpr int kCanvasWidth = 640, kCanvasHeight = 360;

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

using CorePlayer = OvTest::InstalledPlayer;
using Stage = OvTest::StageCanvasList;

// Columns and rows of a grid of n cells that fills a 16:9 frame.
QSize gridOf(int n)
{
    switch (n) {
    case 1: return {1, 1};
    case 4: return {2, 2};
    case 16: return {4, 4};
    default: return {8, 4};
    }
}

void turnEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The sender's frame counter at its newest picture (it moves by two per
// picture); waits for a picture newer than the last one read.
uint64_t newestCounter(OvSpoutReceiver &receiver, const std::string &name, std::vector<uint8_t> &pixels)
{
    for (int tries = 0; tries < 2000; ++tries) {
        uint32_t width = kWidth, height = kHeight;
        if (receiver.receive(name, pixels.data(), &width, &height, OvSpoutFrameHeader::kFormatBGRA, false)
            == OvSpoutReceiver::Result::Picture)
            return receiver.lastFrame();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return receiver.lastFrame();
}

// The two ffmpeg anchors of n inputs.
enum class Anchor {
    Xstack,       // scale into cells and stack them; one input is only scaled
    LikeForLike,  // composed onto an output-sized canvas, turned to BGRA and written out
};

QString ffmpegGraph(int n, Anchor anchor)
{
    const QSize grid = gridOf(n);
    const int cellWidth = kWidth / grid.width(), cellHeight = kHeight / grid.height();
    const bool like = anchor == Anchor::LikeForLike;
    QString graph, stacked, layout;
    for (int i = 0; i < n; ++i) {
        graph += QStringLiteral("[%1:v]scale=%2:%3[s%1];").arg(i).arg(cellWidth).arg(cellHeight);
        stacked += QStringLiteral("[s%1]").arg(i);
        layout += (i ? QStringLiteral("|") : QString())
                  + QStringLiteral("%1_%2").arg((i % grid.width()) * cellWidth).arg((i / grid.width()) * cellHeight);
    }
    const QString handedOut = like ? QStringLiteral(",format=bgra[out]") : QStringLiteral("[out]");
    if (n > 1)
        return graph + stacked + QStringLiteral("xstack=inputs=%1:layout=%2").arg(n).arg(layout) + handedOut;
    if (!like)
        return graph + QStringLiteral("[s0]null[out]");
    return graph
           + QStringLiteral("color=c=black:s=%1x%2:r=%3[bg];[bg][s0]overlay=0:0:shortest=1").arg(kWidth).arg(kHeight).arg(kRate)
           + handedOut;
}

double ffmpegCpuPerFrame(int n, int frames, Anchor anchor)
{
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                     QStringLiteral("-nostdin")};
    for (int i = 0; i < n; ++i)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("color=c=0x2060a0:s=%1x%2:r=%3").arg(kCanvasWidth).arg(kCanvasHeight).arg(kRate);
    args << QStringLiteral("-filter_complex") << ffmpegGraph(n, anchor) << QStringLiteral("-map")
         << QStringLiteral("[out]") << QStringLiteral("-r") << QString::number(kRate) << QStringLiteral("-frames:v")
         << QString::number(frames);
    if (anchor == Anchor::LikeForLike)
        args << QStringLiteral("-f") << QStringLiteral("rawvideo") << QStringLiteral("-pix_fmt")
             << QStringLiteral("bgra") << QStringLiteral("pipe:1");
    else
        args << QStringLiteral("-f") << QStringLiteral("null") << QStringLiteral("-");
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::SeparateChannels);
    ffmpeg.setReadChannel(QProcess::StandardOutput);
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    QElapsedTimer timer;
    timer.start();
    // The handed-out frames are drained as they come, as a receiver would.
    while (ffmpeg.state() != QProcess::NotRunning && timer.elapsed() < 600000) {
        ffmpeg.waitForReadyRead(100);
        ffmpeg.readAllStandardOutput();
    }
    ffmpeg.waitForFinished(1000);
    const QByteArray errors = ffmpeg.readAllStandardError();
    if (!errors.isEmpty())
        std::fprintf(stderr, "%s", errors.constData());
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return -1;
    return (cpuSeconds(RUSAGE_CHILDREN) - before) / frames;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    InvokerHelper::initOnLoad();
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player) {
        std::printf("no player core: %s\n", qPrintable(error));
        return 1;
    }
    CorePlayer loader(player);
    QTemporaryDir dir;
    QImage card(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    {
        QPainter painter(&card);
        painter.fillRect(card.rect(), QColor(0x20, 0x60, 0xa0));
        painter.fillRect(0, 0, kCanvasWidth / 2, kCanvasHeight / 2, Qt::yellow);
    }
    const QString cardPath = dir.filePath(QStringLiteral("card.png"));
    card.save(cardPath);
    IOrvaneFile *file = nullptr;
    player->CreateFile(&file);
    file->OpenFile(cardPath.toStdWString().c_str());
    file->Open(1);
    InvokerHelper::waitUntil(20000, [&] { return file->CheckReady() == S_OK; });
    auto canvas = std::make_unique<OvTest::CoreCanvas>(player, kCanvasWidth, kCanvasHeight);
    const PointRect whole = OvTest::canvasRect(0, 0, kCanvasWidth, kCanvasHeight);
    canvas->place(file, whole, whole);
    canvas->program()->Play(0);
    OvProgramItem program(QStringLiteral("{bench}"), QStringLiteral("Bench"));
    OvTest::FixedCanvas stageCanvas(canvas->target(), QStringLiteral("Main"));
    stageCanvas.setProgram(&program);
    Stage stage;
    stage.canvases = {&stageCanvas};
    OvRealStageCanvases::install(&stage);

    OvMonitorManager *manager = OvMonitorManager::instance();
    manager->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    st_MonitorInfoStru outputRecord;
    outputRecord.guid = QStringLiteral("{send-bench}");
    outputRecord.name = QStringLiteral("SendBench%1").arg(getpid());
    outputRecord.posInSrceenMangeDlg = outputRecord.position = OvPointRectGeometry::rectAt(0, 0, kWidth, kHeight);
    OvMonitorItem *output = manager->addMonitor(outputRecord);
    const std::string senderName = (outputRecord.name + QStringLiteral("()")).toStdString();
    st_MonitorSendConfig config;
    config.on = true;
    config.width = kWidth;
    config.height = kHeight;
    config.fps = kRate;

    // The engine alone: what it costs per frame time with nothing sent.
    turnEvents(1000);
    double cpu = cpuSeconds(RUSAGE_SELF);
    turnEvents(seconds * 1000);
    const double idlePerFrame = (cpuSeconds(RUSAGE_SELF) - cpu) / (seconds * kRate);

    std::printf("Spout send of an output at %dx%d@%d, CPU per published frame (ms):\n", kWidth, kHeight, kRate);
    std::printf("%7s %10s %10s %10s %10s %8s %8s %8s %7s\n", "inputs", "ours", "ours net", "xstack", "like",
                "ratio", "net", "goal", "frames");
    std::printf("  (ratio and net: over xstack; goal: ours over like, at most 1.5)\n");
    OvSpoutReceiver receiver;
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    std::vector<int> counts{1, 4, 16, 32};
    if (argc > 2)
        counts = {std::max(1, atoi(argv[2]))};
    for (int n : counts) {
        manager->beginUpdate();
        for (OvMonitorItem *screen : QList<OvMonitorItem *>(manager->screens()))
            manager->removeScreen(screen);
        const QSize grid = gridOf(n);
        const double cellWidth = double(kWidth) / grid.width(), cellHeight = double(kHeight) / grid.height();
        for (int i = 0; i < n; ++i) {
            st_MonitorInfoStru screen;
            screen.guid = QStringLiteral("{cell-%1}").arg(i);
            screen.name = QStringLiteral("Cell %1").arg(i);
            screen.position = whole;
            screen.posInSrceenMangeDlg = OvPointRectGeometry::rectAt((i % grid.width()) * cellWidth,
                                                                      (i / grid.width()) * cellHeight, cellWidth,
                                                                      cellHeight);
            manager->addScreen(screen);
        }
        manager->endUpdate();
        if (!output->updateSpoutSetting(config, true)) {
            std::printf("the sender did not start\n");
            return 1;
        }
        turnEvents(1000);
        const uint64_t counterBefore = newestCounter(receiver, senderName, pixels);
        cpu = cpuSeconds(RUSAGE_SELF);
        turnEvents(seconds * 1000);
        const uint64_t counterAfter = newestCounter(receiver, senderName, pixels);
        const double used = cpuSeconds(RUSAGE_SELF) - cpu;
        const uint64_t frames = (counterAfter - counterBefore) / 2;
        if (frames == 0 && qEnvironmentVariableIsSet("OV_BENCH_DEBUG")) {
            OvSpoutReceiver::SenderInfo info;
            std::printf("sending %d, sender listed %d\n", int(output->isSending(1)),
                        int(OvSpoutReceiver::senderInfo(senderName, &info)));
        }
        if (frames == 0) {
            std::printf("%7d no frames published (%s)\n", n, receiver.lastProblem().c_str());
            continue;
        }
        const double ours = used / double(frames);
        const double net = std::max(0.0, ours - idlePerFrame);
        const double anchor = ffmpegCpuPerFrame(n, seconds * kRate, Anchor::Xstack);
        const double like = ffmpegCpuPerFrame(n, seconds * kRate, Anchor::LikeForLike);
        std::printf("%7d %10.3f %10.3f %10.3f %10.3f %8.2f %8.2f %8.2f %7llu\n", n, ours * 1e3, net * 1e3,
                    anchor * 1e3, like * 1e3, anchor > 0 ? ours / anchor : 0.0, anchor > 0 ? net / anchor : 0.0,
                    like > 0 ? ours / like : 0.0, (unsigned long long)frames);
        std::fflush(stdout);
    }
    std::printf("engine alone: %.3f ms per frame time\n", idlePerFrame * 1e3);
    manager->clearAll();
    canvas->program()->Stop(0);
    OvRealStageCanvases::install(nullptr);
    canvas.reset();
    player->RemoveFile(file);
    file->Release();
    return 0;
}
