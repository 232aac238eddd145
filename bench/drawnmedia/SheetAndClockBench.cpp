// Our rates are calls per CPU second of the calling thread. ffmpeg runs as a
// child with one thread everywhere; its rate is that of a run of many frames
// less a run of one (start-up and the first decoding of the still taken
// off), the middle of three turns, by the child's own CPU time.
#include "SheetAndClockBench.h"
#include "WordArtTransitionsBench.h"

#include "common/BenchStats.h"
#include "common/ChildPeak.h"

#include "clock/OvThreadCpuTime.h"
#include "media/OvAnalogClockPainter.h"
#include "media/OvSheetPages.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSheetWidth = 2000;
constexpr int kSheetHeight = 20000;
constexpr int kRowHeight = 100;
constexpr int kSpeed = 5;
constexpr int kGap = 50;
const QSize kPage(1920, 1080);
constexpr int kFfmpegFrames = 12;
constexpr int kTurns = 3;
constexpr double kClockGoalMs = 4.0;

ExcelSheetImage benchSheet()
{
    ExcelSheetImage sheet;
    sheet.image = QImage(kSheetWidth, kSheetHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet.image);
    for (int row = 0; row * kRowHeight < kSheetHeight; ++row) {
        const QRect band(0, row * kRowHeight, kSheetWidth, kRowHeight);
        painter.fillRect(band, row % 2 ? QColor(235, 240, 250) : Qt::white);
        painter.setPen(QColor(90, 90, 90));
        painter.drawLine(band.bottomLeft(), band.bottomRight());
        painter.drawText(band.adjusted(12, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("row %1").arg(row + 1));
        sheet.rowEdges.append(band.bottom() + 1);
    }
    painter.end();
    sheet.columnEdges = {double(kSheetWidth)};
    return sheet;
}

double ffmpegCropRate(const QString &still)
{
    const int loop = kSheetHeight + kGap;
    const std::string graph = "[0:v]pad=iw:ih+" + std::to_string(kGap) + ":0:0:white,split[a][b];[a][b]vstack,crop="
        + std::to_string(kPage.width()) + ":" + std::to_string(kPage.height()) + ":0:'mod(n*" + std::to_string(kSpeed)
        + "\\," + std::to_string(loop) + ")'";
    const auto command = [&](int frames) {
        return std::vector<std::string>{"ffmpeg", "-nostdin", "-loglevel", "error", "-threads", "1",
                                        "-filter_threads", "1", "-filter_complex_threads", "1", "-loop", "1",
                                        "-i", still.toStdString(), "-filter_complex", graph, "-frames:v",
                                        std::to_string(frames), "-f", "null", "-"};
    };
    std::vector<double> rates;
    for (int turn = 0; turn < kTurns; ++turn) {
        const ChildPeak::Run one = ChildPeak::run(command(1), true);
        const ChildPeak::Run many = ChildPeak::run(command(kFfmpegFrames), true);
        if (!one.ok || !many.ok || many.cpuSeconds <= one.cpuSeconds)
            return -1;
        rates.push_back((kFfmpegFrames - 1) / (many.cpuSeconds - one.cpuSeconds));
    }
    return BenchStats::median(rates);
}

} // namespace

int benchSheetAndClock()
{
    int missed = 0;
    const ExcelSheetImage sheet = benchSheet();
    ExcelClipInfo clip;
    clip.pageSize = kPage;
    clip.turn = false;
    clip.speed = kSpeed;
    clip.endLength = kGap;
    const ExcelPager pager = makeExcelPager(sheet, clip, false);
    const double ours = callsPerCpuSecond([&](int call) {
        const QImage frame = pager.frameAt((qint64(call) * kSpeed) % pager.length);
        (void)frame;
    });
    QTemporaryDir folder;
    const QString still = folder.filePath(QStringLiteral("sheet.png"));
    sheet.image.convertToFormat(QImage::Format_RGB32).save(still);
    const double theirs = ffmpegCropRate(still);
    if (theirs < 0) {
        std::printf("sheet scroll: ffmpeg could not be run\n");
        return -1;
    }
    std::printf("sheet scroll 2000x20000 at 1920x1080: frameAt %7.1f frames/s, ffmpeg crop %7.1f frames/s, ratio %.2f "
                "(goal >= 1)\n",
                ours, theirs, ours / theirs);
    missed += ours < theirs;

    QImage face(800, 800, QImage::Format_ARGB32_Premultiplied);
    const st_SimulateClockMediaStru::_SimulateClockInfo look;
    const double faces = callsPerCpuSecond([&](int) {
        face.fill(0);
        QPainter painter(&face);
        OvAnalogClockPainter::paint(painter, look);
    });
    const double fills = callsPerCpuSecond([&](int call) { face.fill(QColor(call % 256, 0, 0)); });
    const double faceMs = 1000.0 / faces;
    std::printf("clock face 800x800: %.3f ms a face, bare fill %.3f ms, ratio %.1f (goal < %.0f ms)\n", faceMs,
                1000.0 / fills, fills / faces, kClockGoalMs);
    missed += faceMs >= kClockGoalMs;
    return missed;
}
