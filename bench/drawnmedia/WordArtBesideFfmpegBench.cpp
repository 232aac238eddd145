// Our side runs the engine flat out on the calling thread and counts pictures
// per CPU second of that thread, its shadow on. ffmpeg runs as a child with
// one thread everywhere, its frames thrown away by "-f null"; its rate is
// that of a run of many frames less a run of one (start-up, and for xfade
// the decoding of the two stills, taken off), the middle of three turns, by
// the child's own CPU time. The ticker's anchor draws the same text at the
// same size with drawtext on a plain RGBA picture, x scrolling by the same
// 5 pixels a frame, with its (unblurred) shadow; the switches' anchors cross
// between two stills that our engine drew of its two lines at rest, shadow
// included, converted once to planar RGB for xfade. The blinds are set
// beside xfade's vdslice: Debian's ffmpeg 5.1 has no hblinds.
#include "WordArtBesideFfmpegBench.h"
#include "WordArtTransitionsBench.h"

#include "common/BenchStats.h"
#include "common/ChildPeak.h"

#include "features/wordart/OvRovivizeRore.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kTurns = 3;
constexpr int kDuration = 2000;
constexpr int kTickerSpeed = 5;
constexpr double kSwitchShare = 0.5;
constexpr double kUhdSwitchRate = 25.0;
const QSize kUhd(3840, 2160);

struct Size
{
    QSize size;
    int pixels;   // the font's pixel size
    int frames;   // ffmpeg's frames per run
};

struct Switch
{
    int index;
    const char *ours;
    const char *xfade;
};

const Switch kSwitches[] = {{5, "cross-fade", "fade"},
                            {6, "circle", "circleopen"},
                            {16, "wipe", "wipeleft"},
                            {18, "blinds", "vdslice"}};

RovivizeRore::OvRovivizeRoreInfo shadowedInfo(const Size &size, const QString &text, int index)
{
    RovivizeRore::OvRovivizeRoreInfo info;
    info.font = QFont(QStringLiteral("DejaVu Sans"));
    info.font.setPixelSize(size.pixels);
    info.fillBrush = QBrush(QColor(255, 170, 40));
    info.backgroundColor = QColor(16, 32, 64);
    info.shadowEnabled = true;
    info.shadowOffsetX = 8;
    info.shadowOffsetY = 8;
    info.shadowBlur = 12;
    info.shadowColor = Qt::black;
    info.displaySize = size.size;
    info.text = text;
    info.transitionIndex = index;
    info.transitionDuration = kDuration;
    info.stayDuration = 0;
    info.scrollSpeed = kTickerSpeed;
    return info;
}

const QString kTickerText = QStringLiteral("Orvane word art runs along the screen");
const QString kSwitchText = QStringLiteral("Orvane word art\nSwitching lines");

double tickerRate(const Size &size)
{
    RovivizeRore::OvRovivizeRoreInfo info = shadowedInfo(size, kTickerText, 0);
    info.horizontalScroll = true;
    RovivizeRore::OvRovivizeRore engine;
    engine.setInfo(info);
    return callsPerCpuSecond([&](int) { engine.update(); });
}

// ffmpeg's frames per CPU second: `command(frames)` run with many frames
// less its run with one.
double ffmpegRate(const std::function<std::vector<std::string>(int frames)> &command, int frames)
{
    std::vector<double> rates;
    for (int turn = 0; turn < kTurns; ++turn) {
        const ChildPeak::Run one = ChildPeak::run(command(1), true);
        const ChildPeak::Run many = ChildPeak::run(command(frames), true);
        if (!one.ok || !many.ok || many.cpuSeconds <= one.cpuSeconds) {
            std::string line;
            for (const std::string &part : command(frames))
                line += part + ' ';
            std::printf("failed: %s\n", line.c_str());
            return -1;
        }
        rates.push_back((frames - 1) / (many.cpuSeconds - one.cpuSeconds));
    }
    return BenchStats::median(rates);
}

std::vector<std::string> ffmpegStart()
{
    return {"ffmpeg", "-nostdin", "-loglevel", "error", "-threads", "1", "-filter_threads", "1",
            "-filter_complex_threads", "1"};
}

std::vector<std::string> withFrames(std::vector<std::string> command, int frames)
{
    command.insert(command.end(), {"-frames:v", std::to_string(frames), "-f", "null", "-"});
    return command;
}

std::string fontFile()
{
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), QStringLiteral("DejaVu Sans")});
    match.waitForFinished(10000);
    return QString::fromLocal8Bit(match.readAllStandardOutput()).trimmed().toStdString();
}

double drawtextRate(const Size &size, const std::string &font)
{
    const std::string graph = "color=c=0x102040:s=" + std::to_string(size.size.width()) + "x"
        + std::to_string(size.size.height()) + ":r=25,format=rgba,drawtext=fontfile=" + font + ":text='"
        + kTickerText.toStdString() + "':fontsize=" + std::to_string(size.pixels)
        + ":fontcolor=0xffaa28:shadowcolor=black:shadowx=8:shadowy=8:x=w-mod(n*"
        + std::to_string(kTickerSpeed) + "\\,w+tw):y=(h-th)/2";
    return ffmpegRate(
        [&](int frames) {
            std::vector<std::string> command = ffmpegStart();
            command.insert(command.end(), {"-f", "lavfi", "-i", graph});
            return withFrames(command, frames);
        },
        size.frames);
}

// The engine's two lines at rest, as it shows them between switches.
bool writeStills(const Size &size, const QString &first, const QString &second)
{
    qint64 now = 0;
    RovivizeRore::OvRovivizeRore engine(nullptr, [&now] { return now; });
    engine.setInfo(shadowedInfo(size, kSwitchText, 0));
    now = kDuration;
    engine.update(); // the first line stands
    const bool one = engine.picture().save(first);
    engine.update(); // the switch to the second starts
    now += kDuration;
    engine.update(); // and ends: the second stands
    return one && engine.picture().save(second);
}

double xfadeRate(const Size &size, const std::string &first, const std::string &second, const char *transition)
{
    const std::string still = "format=gbrp,loop=loop=-1:size=1:start=0,setpts=N/25/TB";
    const std::string graph = "[0]" + still + "[a];[1]" + still + "[b];[a][b]xfade=transition=" + transition
        + ":duration=60:offset=0";
    return ffmpegRate(
        [&](int frames) {
            std::vector<std::string> command = ffmpegStart();
            command.insert(command.end(), {"-i", first, "-i", second, "-filter_complex", graph});
            return withFrames(command, frames);
        },
        size.frames);
}

// Ours measured before and after the anchor, their mean beside it.
bool printRow(const Size &size, const char *ours, const char *anchor, double before, double theirs, double after,
              bool ticker)
{
    const double rate = (before + after) / 2;
    const double ratio = theirs > 0 ? rate / theirs : 0;
    const bool met = ticker ? ratio >= 1.0
                            : ratio >= kSwitchShare && (size.size != kUhd || rate >= kUhdSwitchRate);
    std::printf("%4dx%-4d %-11s %8.1f pictures/s   ffmpeg %-10s %8.1f/s   ratio %5.2f%s\n", size.size.width(),
                size.size.height(), ours, rate, anchor, theirs, ratio, met ? "" : "  below goal");
    return met;
}

} // namespace

int benchWordArtBesideFfmpeg()
{
    const std::string font = fontFile();
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("orvane-wordart-bench-XXXXXX")));
    if (font.empty() || !dir.isValid()) {
        std::printf("word art beside ffmpeg: no DejaVu Sans font file or no temporary folder\n");
        return -1;
    }
    std::printf("\nword art with its shadow on, pictures per CPU second on one core, beside ffmpeg on one thread "
                "into -f null (goals: ticker >= ffmpeg, switches >= %.1f x ffmpeg and >= %.0f/s at 3840x2160)\n",
                kSwitchShare, kUhdSwitchRate);
    const Size sizes[] = {{QSize(1920, 300), 120, 400}, {kUhd, 320, 100}};
    int missed = 0;
    for (const Size &size : sizes) {
        const double before = tickerRate(size);
        const double theirs = drawtextRate(size, font);
        if (theirs < 0) {
            std::printf("ffmpeg's drawtext did not run\n");
            return -1;
        }
        missed += !printRow(size, "ticker", "drawtext", before, theirs, tickerRate(size), true);

        const QString first = dir.filePath(QStringLiteral("first-%1.png").arg(size.size.width()));
        const QString second = dir.filePath(QStringLiteral("second-%1.png").arg(size.size.width()));
        if (!writeStills(size, first, second)) {
            std::printf("the stills could not be written\n");
            return -1;
        }
        for (const Switch &s : kSwitches) {
            const RovivizeRore::OvRovivizeRoreInfo info = shadowedInfo(size, kSwitchText, s.index);
            const double oursBefore = switchRate(info);
            const double xfade = xfadeRate(size, first.toStdString(), second.toStdString(), s.xfade);
            if (xfade < 0) {
                std::printf("ffmpeg's xfade %s did not run\n", s.xfade);
                return -1;
            }
            missed += !printRow(size, s.ours, s.xfade, oursBefore, xfade, switchRate(info), false);
        }
    }
    std::printf("%d of %d rows below the goal\n", missed, int(std::size(sizes) * (1 + std::size(kSwitches))));
    return missed;
}
