// Each drawn kind is asked for its picture every 10 ms, as the player core's
// memory-picture thread asks, for a few seconds; we count the pictures that
// were drawn anew and the CPU time of the asking thread (the asking itself
// included). The anchor is a bare QPainter fill of a 1920x1080 picture, timed
// in the same run: one such fill per request is what a kind that redraws a
// plain 1080p picture at every request would cost at least; each kind's CPU
// share is printed beside it and as a ratio. Word art is also asked flat
// out, back to back on one core: pictures per CPU second beside the bare
// fills per CPU second. Then every named transition is drawn at 1920x200
// beside a bare drawText of its line (WordArtTransitionsBench.cpp); with the
// argument "transitions" only those run, and with "transitions N" only the
// N-th. Last, word art with its shadow at 1920x300 and 3840x2160 beside
// ffmpeg's drawtext and xfade (WordArtBesideFfmpegBench.cpp); with the
// argument "ffmpeg" only that runs. The prize draw's all-winners picture
// (LotteryFramesBench.cpp) runs alone with the argument "lottery".
#include "SheetAndClockBench.h"
#include "WordArtBesideFfmpegBench.h"
#include "LotteryFramesBench.h"
#include "WordArtTransitionsBench.h"

#include "clock/OvThreadCpuTime.h"
#include "media/OvBoxBodyPainter.h"
#include "media/OvBoxBodyPicture.h"
#include "media/OvClockPicture.h"
#include "media/OvCountDownPicture.h"

#include "features/wordart/OvRovivizeRore.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include <time.h>

namespace {

constexpr int kPullMs = 10;
constexpr double kSeconds = 3.0;

struct Pulled
{
    double pictures = 0;   // drawn anew, per second
    double cpuShare = 0;   // CPU seconds per second of pulling
};

// Asks for a picture every kPullMs; a picture with a new cache key was drawn.
Pulled pull(const std::function<QImage()> &ask)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = OvThreadCpuTime::seconds();
    qint64 lastKey = 0;
    int drawn = 0;
    auto next = start;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kSeconds) {
        const QImage picture = ask();
        if (!picture.isNull() && picture.cacheKey() != lastKey) {
            lastKey = picture.cacheKey();
            ++drawn;
        }
        next += std::chrono::milliseconds(kPullMs);
        std::this_thread::sleep_until(next);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = OvThreadCpuTime::seconds() - cpuStart;
    return Pulled{drawn / wall, cpu / wall};
}

// Pictures drawn per CPU second of drawing when asked back to back, on the
// calling thread: what one core gives when nothing else limits the rate.
// Asks that drew nothing new (a line staying) do not count.
double flatOutPicturesPerCpuSecond(const std::function<QImage()> &ask)
{
    const double start = OvThreadCpuTime::seconds();
    qint64 lastKey = 0;
    int drawn = 0;
    double drawing = 0;
    while (OvThreadCpuTime::seconds() - start < kSeconds) {
        const double before = OvThreadCpuTime::seconds();
        const QImage picture = ask();
        if (!picture.isNull() && picture.cacheKey() != lastKey) {
            drawing += OvThreadCpuTime::seconds() - before;
            lastKey = picture.cacheKey();
            ++drawn;
        }
    }
    return drawing > 0 ? drawn / drawing : 0.0;
}

double bareFillSeconds()
{
    QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    constexpr int kFills = 200;
    const double cpuStart = OvThreadCpuTime::seconds();
    for (int i = 0; i < kFills; ++i) {
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(i % 256, 40, 80));
    }
    return (OvThreadCpuTime::seconds() - cpuStart) / kFills;
}

void report(const char *kind, const QSize &size, const Pulled &pulled, double anchor)
{
    // The anchor under the same pull: one bare fill per request.
    const double anchorShare = anchor * 1000.0 / kPullMs;
    std::printf("%-34s %5dx%-5d %6.1f pictures/s %6.1f %% CPU (bare fill per ask: %5.1f %%, ratio %.2f)\n", kind,
                size.width(), size.height(), pulled.pictures, pulled.cpuShare * 100, anchorShare * 100,
                anchorShare > 0 ? pulled.cpuShare / anchorShare : 0);
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.contains(QStringLiteral("lottery"))) {
        benchLotteryFrames();
        return 0;
    }
    if (arguments.contains(QStringLiteral("sheet"))) {
        benchSheetAndClock();
        return 0;
    }
    if (arguments.contains(QStringLiteral("ffmpeg"))) {
        benchWordArtBesideFfmpeg();
        return 0;
    }
    const int only = arguments.indexOf(QStringLiteral("transitions"));
    if (only > 0) {
        benchWordArtTransitions(arguments.value(only + 1, QStringLiteral("-1")).toInt());
        return 0;
    }
    const double anchor = bareFillSeconds();
    std::printf("bare QPainter fill 1920x1080: %.3f ms\n", anchor * 1e3);
    std::printf("pull rate: one request every %d ms for %.0f s per kind\n", kPullMs, kSeconds);

    const st_BoxBodyMediaStru cabinets;
    report("cabinet pattern, redrawn per ask", QSize(cabinets.boxWidth, cabinets.boxHeight),
           pull([&] { return OvBoxBodyPainter::drawBoxBody(cabinets); }), anchor);
    OvBoxBodyPicture cached(cabinets);
    report("cabinet pattern, cached", QSize(cabinets.boxWidth, cabinets.boxHeight),
           pull([&] { return cached.currentImage(true); }), anchor);

    st_ClockMediaStru clockRecord;
    clockRecord.font.setPixelSize(120);
    clockRecord._color = Qt::white;
    clockRecord._bkgColor = Qt::black;
    OvClockPicture clock(clockRecord);
    const QSize clockSize = clock.currentImage().size();
    report("clock (paced 200 ms)", clockSize, pull([&] { return clock.currentImage(); }), anchor);

    st_CountDownMediaStru timerRecord;
    timerRecord.font.setPixelSize(120);
    timerRecord._color = Qt::white;
    timerRecord._bkgColor = Qt::black;
    timerRecord._bHourShow = timerRecord._bMinuteShow = true;
    OvCountDownPicture timer(timerRecord);
    OvTimerState state;
    timer.resetTimerState(state);
    state.running = true;
    int core = 0;
    const QSize timerSize = timer.currentImage(&core, state).size();
    report("timer (paced 300 ms)", timerSize, pull([&] { return timer.currentImage(&core, state); }), anchor);

    // Word art at 1080p, driven as its item drives it: one engine step and
    // its picture per request.
    RovivizeRore::OvRovivizeRoreInfo words;
    words.displaySize = QSize(1920, 1080);
    words.font = QFont(QStringLiteral("DejaVu Sans"));
    words.font.setPixelSize(160);
    words.text = QStringLiteral("Grand opening\nTonight 20:00\nWelcome");
    words.backgroundColor = Qt::black;
    words.transitionDuration = 1000;
    words.stayDuration = 1000;
    auto wordArt = [&](const char *kind, const RovivizeRore::OvRovivizeRoreInfo &info) {
        RovivizeRore::OvRovivizeRore engine;
        engine.setInfo(info);
        const auto step = [&] {
            engine.update();
            return engine.picture();
        };
        report(kind, info.displaySize, pull(step), anchor);
        // Flat out on one core, beside the bare fills one core makes per second.
        const double rate = flatOutPicturesPerCpuSecond(step);
        std::printf("%-34s %5dx%-5d %6.1f pictures per CPU second flat out (bare fills: %.0f, ratio %.1f)\n", "",
                    info.displaySize.width(), info.displaySize.height(), rate, 1.0 / anchor, rate * anchor);
    };
    wordArt("word art, 1 s switch + 1 s stay", words);
    words.stayDuration = 0;
    words.outlineEnabled = true;
    words.shadowEnabled = true;
    wordArt("word art, switching, outline+shadow", words);
    words.horizontalScroll = true;
    wordArt("word art, ticker, shadow", words);
    benchWordArtTransitions();
    benchWordArtBesideFfmpeg();
    benchLotteryFrames();
    return 0;
}
