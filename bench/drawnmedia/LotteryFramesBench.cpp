#include "LotteryFramesBench.h"

#include "clock/OvThreadCpuTime.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvLotteryPainter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWinners = 500;
constexpr int kPrizes = 5;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kSeconds = 3.0;
constexpr double kFrameBudgetMs = 16.7;

QString personFile(int i)
{
    return QStringLiteral("人员%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
}

QString prizeName(int p)
{
    return QStringLiteral("%1等奖").arg(p + 1);
}

// A draw whose five prizes have a hundred winners each.
void fill(OvLotteryMediaItem &draw)
{
    st_LotterySetting setting;
    setting.name = QStringLiteral("年会");
    setting.folder = QStringLiteral("/nonexistent/persons");
    QStringList files;
    for (int i = 0; i < kWinners; ++i)
        files.append(personFile(i));
    setting.loadPersons(files);
    for (int p = 0; p < kPrizes; ++p)
        setting.prizes.append({prizeName(p), kWinners / kPrizes, 0});
    draw.applySetting(setting);
    const QVector<QString> pool = draw.pool();
    for (int p = 0; p < kPrizes; ++p) {
        draw.changePrize(prizeName(p));
        for (int i = 0; i < kWinners / kPrizes; ++i)
            draw.finishOnce(pool.at(p * (kWinners / kPrizes) + i));
    }
    draw.setChannelSize(2, QSize(kWidth, kHeight));
}

// The bare draw: one screen of the same prize titles, counts and names at
// fixed places, with no layout work, on a picture reused between draws.
void bareDraw(QImage &picture, const QMap<QString, QStringList> &winners)
{
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont title;
    title.setPixelSize(OvLotteryPainter::titleFontSize);
    QFont count;
    count.setPixelSize(OvLotteryPainter::countFontSize);
    QFont name;
    name.setPixelSize(OvLotteryPainter::nameFontSize);
    const int cols = OvLotteryPainter::columns(kWidth);
    const int cell = (kWidth - 20) / cols;
    int y = 36;
    for (int p = 0; p < kPrizes && y < kHeight; ++p) {
        const QStringList names = winners.value(prizeName(p));
        painter.setFont(title);
        painter.setPen(QColor(QStringLiteral("#F6D18F")));
        painter.drawText(QRect(0, y, kWidth, 100), Qt::AlignHCenter | Qt::AlignTop, prizeName(p));
        painter.setFont(count);
        painter.setPen(Qt::white);
        painter.drawText(QRect(kWidth / 2 + 150, y, 200, 80), Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("%1名").arg(names.size()));
        y += 146;
        painter.setFont(name);
        painter.setPen(QColor(QStringLiteral("#F5E9B5")));
        for (int i = 0; i < names.size() && y < kHeight; i += cols) {
            for (int c = 0; c < cols && i + c < names.size(); ++c)
                painter.drawText(QRect(10 + c * cell, y, cell, 68), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                                 names.at(i + c).section(QLatin1Char('.'), 0, 0));
            y += 134;
        }
    }
}

struct Timing
{
    double meanMs = 0;
    double p99Ms = 0;
    int frames = 0;
};

Timing summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Timing timing;
    timing.frames = int(ms.size());
    for (double m : ms)
        timing.meanMs += m;
    timing.meanMs /= qMax<size_t>(1, ms.size());
    timing.p99Ms = ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(ms.size() * 0.99))];
    return timing;
}

template <class Draw>
Timing timeFrames(Draw &&draw)
{
    std::vector<double> ms;
    const double start = OvThreadCpuTime::seconds();
    while (OvThreadCpuTime::seconds() - start < kSeconds) {
        QElapsedTimer one;
        one.start();
        draw();
        ms.push_back(one.nsecsElapsed() / 1e6);
    }
    return summarise(std::move(ms));
}

void row(const char *what, const Timing &timing, const Timing &bare)
{
    std::printf("%-44s %4dx%-4d mean %6.2f ms  p99 %6.2f ms  (bare draw mean %6.2f ms, ratio %.2f)\n", what, kWidth,
                kHeight, timing.meanMs, timing.p99Ms, bare.meanMs, bare.meanMs > 0 ? timing.meanMs / bare.meanMs : 0);
}

} // namespace

int benchLotteryFrames()
{
    OvLotteryMediaItem draw(QStringLiteral("{bench-lottery}"));
    fill(draw);
    const QMap<QString, QStringList> winners = draw.winners();
    QImage bare(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const Timing anchor = timeFrames([&] { bareDraw(bare, winners); });
    const Timing alone = timeFrames([&] { draw.drawChannel(2); });
    std::printf("prize draw, all winners (%d winners, %d prizes, scrolling)\n", kWinners, kPrizes);
    row("frame request, main thread alone", alone, anchor);

    // The core's thread asks while the main thread gives winners up (each
    // give-up also makes the result regions look again).
    std::vector<double> ms;
    std::atomic<bool> stop{false};
    std::unique_ptr<QThread> core(QThread::create([&] {
        while (!stop) {
            QElapsedTimer one;
            one.start();
            draw.drawChannel(2);
            ms.push_back(one.nsecsElapsed() / 1e6);
        }
    }));
    core->start();
    const QVector<st_LotteryRecord> records = draw.records(false);
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; wall.elapsed() < kSeconds * 1000; ++i) {
        if (i < records.size())
            draw.giveUp(records.at(i).person);
        QCoreApplication::processEvents();
        QThread::usleep(2000);
    }
    stop = true;
    core->wait();
    const Timing contended = summarise(std::move(ms));
    row("frame request, core thread, main gives up", contended, anchor);
    int missed = 0;
    for (const Timing *timing : {&alone, &contended}) {
        missed += timing->meanMs > 1.5 * anchor.meanMs;
        missed += timing->p99Ms >= kFrameBudgetMs;
    }
    std::printf("goals (<= 1.5 x bare, p99 < %.1f ms): %s\n", kFrameBudgetMs, missed ? "MISSED" : "met");
    return missed;
}
