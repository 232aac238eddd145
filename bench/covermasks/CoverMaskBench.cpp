// A cover mask of a drawn polygon as the mask editor makes one on every
// shape change, beside a bare QPainter fill of the same polygon (the
// baseline) and a copy of the picture's bytes, which the core makes when it
// takes the mask.
#include "effects/OvCoverShape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

const QSize area(1920, 1080);

// A star-like polygon of 40 points over the area.
QVector<QPointF> fortyPoints()
{
    QVector<QPointF> points;
    for (int i = 0; i < CoverShape::largestPointCount; ++i) {
        const qreal angle = 2 * M_PI * i / CoverShape::largestPointCount;
        const qreal radius = i % 2 ? 300 : 520;
        points.append(QPointF(960 + radius * qCos(angle), 540 + radius * qSin(angle)));
    }
    return points;
}

void BM_MaskFromPolygon(benchmark::State &state)
{
    const QVector<QPointF> points = fortyPoints();
    for (auto _ : state) {
        QImage mask = maskFromPolygon(area, points);
        benchmark::DoNotOptimize(mask.constBits());
    }
}
BENCHMARK(BM_MaskFromPolygon)->Unit(benchmark::kMillisecond);

void BM_BarePainterFill(benchmark::State &state)
{
    const QPolygonF polygon(fortyPoints());
    for (auto _ : state) {
        QImage image(area, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(polygon);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BarePainterFill)->Unit(benchmark::kMillisecond);

void BM_CopyOfTheMask(benchmark::State &state)
{
    const QImage mask = maskFromPolygon(area, fortyPoints());
    std::vector<uchar> copy(size_t(mask.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(copy.data(), mask.constBits(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyOfTheMask)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
