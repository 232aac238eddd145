// The key-frame lines as a playing program reads them: 26 kinds x 15 lines
// of 100 points each (two sentinels and 98 keys over a minute), the value
// of one line at each of 10^6 times, through OvEffectLine::valueAt (the
// line's read lock, the segment's binary search, its interpolation) beside
// the anchor of a bare linear interpolation over the same points with
// std::lower_bound, in the same run; rounds alternate between the two and
// the middle of 5 is printed with the ratio. Goal: at most 2 x for linear
// lines. Then the same lines with every other key smooth, each value
// checked against a bisection of its Bézier segment: goal within 10^-3.
#include "TimeLineKeyFramesBench.h"

#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvEffectLine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kinds = 26;
constexpr int linesPerKind = 15;
constexpr int keysPerLine = 98;
constexpr int evaluations = 1000000;
constexpr int spanMs = 60000;
constexpr int rounds = 5;

// One line's points as the anchor reads them.
struct PlainLine
{
    std::vector<int> times;
    std::vector<double> values;

    double valueAt(int time) const
    {
        const auto end = std::lower_bound(times.begin() + 1, times.end(), time);
        const size_t i = size_t(end - times.begin());
        const double fraction = double(time - times[i - 1]) / double(times[i] - times[i - 1]);
        return (1 - fraction) * values[i - 1] + fraction * values[i];
    }
};

struct Lines
{
    std::vector<std::unique_ptr<OvEffectLine>> lines;
    std::vector<PlainLine> plain;
};

Lines makeLines(bool smooth)
{
    Lines made;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0, 100);
    for (int kind = 0; kind < kinds; ++kind) {
        const QVector<_Attribute> &table = effectKindRegistry().value(kind).attributes();
        for (int i = 0; i < linesPerKind; ++i) {
            auto line = std::make_unique<OvEffectLine>(nullptr, i, table.at(i % table.size()), 0);
            PlainLine plain;
            plain.times.push_back(-OvEffectLine::sentinelTime);
            plain.values.push_back(0);
            for (int key = 0; key < keysPerLine; ++key) {
                const int time = (key + 1) * spanMs / (keysPerLine + 1) + int(random() % 200);
                const double v = value(random);
                const OvEffectLine::Position point = line->insertPointAt(time);
                line->setPointTimeValue(point, time, v);
                if (smooth && key % 2)
                    point->setType(OvEffectPoint::Smooth);
                plain.times.push_back(time);
                plain.values.push_back(v);
            }
            plain.times.push_back(OvEffectLine::sentinelTime);
            plain.values.push_back(0);
            made.lines.push_back(std::move(line));
            made.plain.push_back(std::move(plain));
        }
    }
    return made;
}

std::vector<int> evaluationTimes()
{
    std::mt19937 random(11);
    std::vector<int> times(evaluations);
    for (int &time : times)
        time = int(random() % spanMs);
    return times;
}

template <typename Evaluate>
double nsPerValue(const std::vector<int> &times, double &sum, Evaluate evaluate)
{
    sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (size_t j = 0; j < times.size(); ++j)
        sum += evaluate(j % (kinds * linesPerKind), times[j]);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / double(times.size());
}

// The value of the line's segment at the time by bisection of its curve.
double bisected(const OvEffectLine &line, int time)
{
    OvEffectLine::Position start;
    double fraction = 0;
    if (!line.segmentAt(time, start, fraction))
        return 0;
    const OvEffectPoint &next = *std::next(start);
    if (start->type == OvEffectPoint::Linear && next.type == OvEffectPoint::Linear)
        return start->interpolate(fraction);
    double x[4], y[4];
    start->segmentControls(x, y);
    const double target = start->time + (next.time - start->time) * fraction;
    double low = 0, high = 1;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        (OvEffectPoint::bezier(x, middle) < target ? low : high) = middle;
    }
    return OvEffectPoint::bezier(y, (low + high) / 2);
}

} // namespace

void runKeyFrameBenches()
{
    const Lines linear = makeLines(false);
    const std::vector<int> times = evaluationTimes();
    std::vector<double> ours, bare;
    double oursSum = 0, bareSum = 0;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(nsPerValue(times, oursSum, [&](size_t line, int time) { return linear.lines[line]->valueAt(time); }));
        bare.push_back(nsPerValue(times, bareSum, [&](size_t line, int time) { return linear.plain[line].valueAt(time); }));
    }
    std::printf("key-frame lines: %d kinds x %d lines x %d points, %d values a round, middle of %d rounds\n", kinds,
                linesPerKind, keysPerLine + 2, evaluations, rounds);
    std::printf("%-44s %10s %10s %7s  %s\n", "figure", "ours", "anchor", "ratio", "goal");
    printBenchRow("per linear value (ns)", BenchStats::median(ours), BenchStats::median(bare), "<= 2 x");
    std::printf("  same values: %s (sums %.6f and %.6f)\n", std::fabs(oursSum - bareSum) < 1e-6 * evaluations ? "yes" : "NO",
                oursSum, bareSum);

    const Lines smooth = makeLines(true);
    double worst = 0;
    std::vector<double> smoothNs;
    double smoothSum = 0;
    for (int round = 0; round < rounds; ++round)
        smoothNs.push_back(nsPerValue(times, smoothSum, [&](size_t line, int time) { return smooth.lines[line]->valueAt(time); }));
    for (size_t j = 0; j < times.size(); j += 10) {
        const OvEffectLine &line = *smooth.lines[j % (kinds * linesPerKind)];
        worst = std::max(worst, std::fabs(line.valueAt(times[j]) - bisected(line, times[j])));
    }
    printBenchRow("per value, every other key smooth (ns)", BenchStats::median(smoothNs), BenchStats::median(bare), "");
    std::printf("  Bézier values against a bisection of their curves: at most %.2e apart over %d values (goal <= 1e-3)\n",
                worst, evaluations / 10);
}
