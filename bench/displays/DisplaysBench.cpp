// The displays' costs beside public anchors measured in the same run:
//  - warp streams (Base64 and CRC-32) written and read for payloads of 1, 10
//    and 32 MB, beside coreutils base64 encoding and decoding the same bytes
//    plus zlib's crc32 over them (goal: at most 1.5 times);
//  - the LED map of a 3840 x 2160 screen of 200 layers, beside a plain loop
//    that allocates and fills ffmpeg remap's xmap and ymap of that size (goal:
//    at most 2 times);
//  - the 99th percentile of the warp look-ups that the player core's source
//    threads make while a 10 MB warp-and-blend command is applied again and
//    again, beside the same look-ups with nothing applied (goal: at most 2
//    times, and at most 1 ms);
//  - an output layout loaded and shown on the real player core
//    (MonitorLayoutBench.cpp);
//  - the output and screen editor opened on 64 screens (MonitorEditBench.cpp);
//  - the editor applying a 99 x 99 split (MonitorApplyBench.cpp).
// OV_BENCH_CODEC_ONLY, OV_BENCH_LED_ONLY and OV_BENCH_LOOKUPS_ONLY run one of
// the first three rows alone.
// Every figure is the median of a few repeats.
#include "MonitorApplyBench.h"
#include "MonitorEditBench.h"
#include "MonitorLayoutBench.h"
#include "common/BenchStats.h"

#include "displays/OvDeforMergeManager.h"
#include "displays/OvDeforMergeStreams.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvRenderImageMaker.h"
#include "displays/OvScreenItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "warpblend/CColorAdjust.h"
#include "warpblend/CImageLinearWarp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kRepeats = 5;

double secondsOf(const std::function<void()> &work)
{
    std::vector<double> runs;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        runs.push_back(timer.nsecsElapsed() / 1e9);
    }
    return BenchStats::median(runs);
}

// coreutils base64 over a file, output thrown away.
double base64Seconds(const QString &input, bool decode)
{
    return secondsOf([&] {
        QProcess base64;
        base64.setStandardInputFile(input);
        base64.setStandardOutputFile(QProcess::nullDevice());
        base64.start(QStringLiteral("base64"), decode ? QStringList{QStringLiteral("-d")} : QStringList{QStringLiteral("-w0")});
        base64.waitForFinished(-1);
    });
}

double zlibCrcSeconds(const QByteArray &bytes)
{
    volatile uLong sink = 0;
    return secondsOf([&] {
        sink = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size()));
    });
}

void ratioLine(const char *what, double ours, double anchor, double goal)
{
    std::printf("  %-40s ours %9.2f ms   anchor %9.2f ms   ratio %5.2f (goal <= %.1f)\n", what, ours * 1e3,
                anchor * 1e3, ours / anchor, goal);
}

void streamCodec(const QTemporaryDir &dir)
{
    std::printf("Warp stream codec (Base64 + CRC-32) beside coreutils base64 + zlib crc32\n");
    for (int megabytes : {1, 10, 32}) {
        QByteArray payload(megabytes * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator random(megabytes);
        random.fillRange(reinterpret_cast<quint32 *>(payload.data()), payload.size() / 4);
        const CImageLinearWarp warp(payload.size(), reinterpret_cast<const uint8_t *>(payload.constData()));
        QString text;
        const double write = secondsOf([&] { text = OvDeforMergeStreams::writeWarp(&warp); });
        const double read = secondsOf([&] {
            if (!OvDeforMergeStreams::readWarp(text))
                std::printf("  the stream did not read back\n");
        });
        const QString raw = dir.filePath(QStringLiteral("payload.bin"));
        const QString encoded = dir.filePath(QStringLiteral("payload.b64"));
        QFile rawFile(raw);
        rawFile.open(QIODevice::WriteOnly);
        rawFile.write(payload);
        rawFile.close();
        QFile textFile(encoded);
        textFile.open(QIODevice::WriteOnly);
        textFile.write(text.toLatin1());
        textFile.close();
        const double crc = zlibCrcSeconds(payload);
        const double encode = base64Seconds(raw, false) + crc;
        const double decode = base64Seconds(encoded, true) + crc;
        // A bare Qt call that, like ours, holds the whole text in memory.
        const QByteArray latin = text.toLatin1();
        const double qtEncode = secondsOf([&] { benchmark::DoNotOptimize(payload.toBase64().size()); }) + crc;
        const double qtDecode = secondsOf([&] { benchmark::DoNotOptimize(QByteArray::fromBase64(latin).size()); }) + crc;
        char label[64];
        std::snprintf(label, sizeof label, "write %2d MB vs base64 + crc32", megabytes);
        ratioLine(label, write, encode, 1.5);
        std::snprintf(label, sizeof label, "write %2d MB vs Qt toBase64 + crc32", megabytes);
        ratioLine(label, write, qtEncode, 1.5);
        std::snprintf(label, sizeof label, "read  %2d MB vs base64 -d + crc32", megabytes);
        ratioLine(label, read, decode, 1.5);
        std::snprintf(label, sizeof label, "read  %2d MB vs Qt fromBase64 + crc32", megabytes);
        ratioLine(label, read, qtDecode, 1.5);
    }
}

void ledMap()
{
    constexpr int width = 3840, height = 2160, layers = 200;
    std::printf("LED map of %d x %d, %d layers, beside filling remap's xmap and ymap\n", width, height, layers);
    OvScreenItem screen(QStringLiteral("{bench-led}"));
    screen.getInfo().width = width;
    screen.getInfo().height = height;
    screen.specialType() = 1;
    QVector<SpecialLayerData> data(layers);
    const int rows = height / layers;
    for (int i = 0; i < layers; ++i) {
        SpecialLayerData &l = data[i];
        l.startRow = i * rows;
        l.segmentCount = 8;
        l.rowCount = rows;
        l.segmentGap = 4;
        l.insetFrom = 10;
        l.insetTo = 40;
        l.rightAlign = i % 2;
        for (int j = 0; j < rows; ++j)
            l.rowLengths.append(470 - (j * 7) % 40);
    }
    screen.setLEDSpecialData(data);
    const double ours = secondsOf([&] { screen.updateLEDSpcialMap(); });
    const double anchor = secondsOf([&] {
        std::vector<uint16_t> xmap(size_t(width) * height), ymap(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                xmap[size_t(y) * width + x] = uint16_t(x);
                ymap[size_t(y) * width + x] = uint16_t(y);
            }
        benchmark::DoNotOptimize(xmap.data());
        benchmark::DoNotOptimize(ymap.data());
        benchmark::ClobberMemory();
    });
    ratioLine("build the map", ours, anchor, 2.0);
}

struct NoMaker : OvRenderImageMaker
{
    void answerImageRequest(IOrvaneFile *, void *, void *) override {}
};

// The 99th percentile of look-ups from four source threads, one every
// 100 microseconds each, for `seconds`, while `meanwhile` runs on this thread.
double lookUpP99(OvDeforMergeManager &manager, OvMonitorItem &output, double seconds,
                 const std::function<void()> &meanwhile)
{
    auto *file = reinterpret_cast<IOrvaneFile *>(0x1000);
    manager.watchWinRenderCore(file, std::make_shared<NoMaker>());
    std::atomic<bool> stop{false};
    std::vector<std::vector<double>> times(4);
    std::vector<std::thread> sources;
    for (auto &mine : times)
        sources.emplace_back([&, file] {
            while (!stop) {
                const auto start = std::chrono::steady_clock::now();
                auto maker = manager.renderWinCoreMaker(file);
                if (!maker)
                    maker = manager.renderOutputCoreMaker(file);
                MEMORY_IMAGE_INFO warp{};
                manager.getDeforMergeData(&output, &warp, nullptr, nullptr, nullptr);
                mine.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
        meanwhile();
    stop = true;
    for (std::thread &t : sources)
        t.join();
    std::vector<double> all;
    for (const auto &mine : times)
        all.insert(all.end(), mine.begin(), mine.end());
    std::sort(all.begin(), all.end());
    return all.empty() ? 0 : all[size_t(all.size() * 0.99)];
}

void lookUps()
{
    std::printf("Warp look-ups (p99) while a 10 MB warp and blend is applied, beside look-ups alone\n");
    OvDeforMergeManager manager;
    OvMonitorItem output(QStringLiteral("{bench-output}"));
    QByteArray block(10 * 1024 * 1024, 'w');
    const CColorAdjust merge(block.size(), reinterpret_cast<const uint8_t *>(block.constData()), 1920, 1080);
    const QString mergeText = OvDeforMergeStreams::writeMerge(&merge, QSize(1920, 1080));
    const CImageLinearWarp warp(0, nullptr);
    const QString warpText = OvDeforMergeStreams::writeWarp(&warp);
    int applied = 0;
    std::vector<double> alone, busy;
    for (int i = 0; i < kRepeats; ++i) {
        alone.push_back(lookUpP99(manager, output, 1.0, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }));
        busy.push_back(lookUpP99(manager, output, 1.0, [&] {
            manager.watchDeforMergeTuple(&output, warpText, mergeText);
            ++applied;
        }));
    }
    const double ours = BenchStats::median(busy), anchor = BenchStats::median(alone);
    std::printf("  %-40s ours %9.4f ms   anchor %9.4f ms   ratio %5.2f (goal <= 2.0, and <= 1 ms)   %d applied\n",
                "look-up p99", ours * 1e3, anchor * 1e3, ours / anchor, applied);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // One of the first three rows alone.
    const std::pair<const char *, std::function<void()>> alone[] = {
        {"OV_BENCH_CODEC_ONLY", [&] { streamCodec(dir); }},
        {"OV_BENCH_LED_ONLY", [] { ledMap(); }},
        {"OV_BENCH_LOOKUPS_ONLY", [] { lookUps(); }},
    };
    for (const auto &row : alone)
        if (qEnvironmentVariableIsSet(row.first)) {
            row.second();
            return 0;
        }
    const bool applyOnly = qEnvironmentVariableIsSet("OV_BENCH_APPLY_ONLY");
    if (!qEnvironmentVariableIsSet("OV_BENCH_LAYOUT_ONLY") && !applyOnly) {
        streamCodec(dir);
        ledMap();
        lookUps();
    }
    if (!qEnvironmentVariableIsSet("OV_BENCH_EDITOR_ONLY") && !applyOnly)
        monitorLayoutBench();
    if (!qEnvironmentVariableIsSet("OV_BENCH_APPLY_ONLY"))
        monitorEditBench();
    if (!qEnvironmentVariableIsSet("OV_BENCH_SKIP_APPLY"))
        monitorApplyBench();
    return 0;
}
