// Each transition runs its switch between two lines of a 1920x200 picture
// over and over, one engine step (and so one picture) per call, for a fixed
// CPU time; the anchor, timed before and after each transition in the same
// run, fills the same picture and draws the same line with one bare
// QPainter::drawText. Rates are pictures per CPU second of the calling
// thread, so other work on the machine does not lower them.
#include "WordArtTransitionsBench.h"

#include "clock/OvThreadCpuTime.h"
#include "features/wordart/OvRovivizeRore.h"
#include "features/wordart/OvTransitionTable.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>

namespace {

constexpr double kCpuSeconds = 0.5;
constexpr int kDuration = 2000;
// One picture every 20 ms of the switch: 100 different pictures per switch.
constexpr int kStepMs = 20;
constexpr double kGoalRate = 60.0;
constexpr double kGoalShare = 0.25;

RovivizeRore::OvRovivizeRoreInfo lineInfo(int index)
{
    RovivizeRore::OvRovivizeRoreInfo info;
    info.font = QFont(QStringLiteral("DejaVu Sans"));
    info.font.setPixelSize(110);
    info.fillBrush = QBrush(QColor(255, 170, 40));
    info.backgroundColor = QColor(16, 32, 64);
    info.underline = true;
    info.displaySize = QSize(1920, 200);
    info.text = QStringLiteral("Orvane word art\nSwitching lines");
    info.transitionIndex = index;
    info.transitionDuration = kDuration;
    info.stayDuration = 0;
    return info;
}

} // namespace

// Calls `draw` until kCpuSeconds of the thread's CPU time have passed.
double callsPerCpuSecond(const std::function<void(int call)> &draw)
{
    const double start = OvThreadCpuTime::seconds();
    int calls = 0;
    double spent = 0;
    while ((spent = OvThreadCpuTime::seconds() - start) < kCpuSeconds)
        draw(calls++);
    return calls / spent;
}

namespace {

double bareDrawTextRate(const RovivizeRore::OvRovivizeRoreInfo &info)
{
    QImage picture(info.displaySize, QImage::Format_ARGB32_Premultiplied);
    const QString line = info.text.section(QLatin1Char('\n'), 0, 0);
    return callsPerCpuSecond([&](int) {
        picture.fill(info.backgroundColor);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(info.font);
        painter.setPen(info.fillBrush.color());
        painter.drawText(picture.rect(), Qt::AlignCenter, line);
    });
}

} // namespace

double switchRate(const RovivizeRore::OvRovivizeRoreInfo &info)
{
    const int duration = info.transitionDuration;
    qint64 now = 0;
    RovivizeRore::OvRovivizeRore engine(nullptr, [&now] { return now; });
    engine.setInfo(info);
    now = duration;
    engine.update(); // the first line is in
    engine.update(); // the switch to the second starts at the switch's length
    return callsPerCpuSecond([&](int call) {
        now = duration + (call * kStepMs) % duration;
        engine.update();
    });
}

namespace {

double transitionRate(int index)
{
    return switchRate(lineInfo(index));
}

// The name padded to `columns` terminal columns; CJK characters take two.
QString padded(const QString &name, int columns)
{
    int used = 0;
    for (const QChar c : name)
        used += c.unicode() >= 0x2E80 ? 2 : 1;
    return name + QString(qMax(0, columns - used), QLatin1Char(' '));
}

} // namespace

int benchWordArtTransitions(int only)
{
    std::printf("\nword-art transitions at 1920x200, pictures per CPU second flat out, beside a bare drawText of the "
                "same line on the same picture (goal: >= %.0f and >= %.2f of the bare rate)\n",
                kGoalRate, kGoalShare);
    const auto &table = RovivizeRore::transitionTable();
    int missed = 0;
    for (int index = 0; index < table.size(); ++index) {
        if (only >= 0 && index != only)
            continue;
        const RovivizeRore::OvRovivizeRoreInfo info = lineInfo(index);
        const double before = bareDrawTextRate(info);
        const double rate = transitionRate(index);
        const double bare = (before + bareDrawTextRate(info)) / 2;
        const double ratio = rate / bare;
        const bool met = rate >= kGoalRate && ratio >= kGoalShare;
        missed += !met;
        std::printf("%2d %s %7.1f pictures/s  (bare drawText: %7.1f/s, ratio %.2f)%s\n", index,
                    qPrintable(padded(table[index].name, 16)), rate, bare, ratio, met ? "" : "  below goal");
    }
    std::printf("%d of %d transitions below the goal\n", missed, int(table.size()));
    return missed;
}
