// The special-shape text of a screen and the LED map built from its layers.
#include "displays/OvScreenItem.h"

#include "shell/st_MonitorInfoStru.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

constexpr int layerFixedBytes = 7 * 4 + 4;   // seven ints and the row count

void prepare(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_12);
    stream.setByteOrder(QDataStream::BigEndian);
}

qint64 remaining(const QDataStream &stream)
{
    return stream.device()->bytesAvailable();
}

// The output and the insets a layer's rows sample between.
struct LayerGeometry
{
    float inset;    // e
    float span;     // f
    float width;    // W
    float height;   // H
    int wi;
    int hi;
};

qint64 ceilDiv(qint64 a, qint64 b)   // b > 0
{
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
}

qint64 floorDiv(qint64 a, qint64 b)   // b > 0
{
    return a >= 0 ? a / b : -ceilDiv(-a, b);
}

// The segments of a layer drawn in order, [first, end): they stop where
// their start leaves the output on the right (stepping right) or where the
// widest row leaves it on the left (stepping left); with no step between
// them only the last one shows.
struct SegmentRun
{
    qint64 step;
    qint64 first;
    qint64 end;
};

SegmentRun segmentRun(const SpecialLayerData &layer, int widest, int outputWidth)
{
    const qint64 step = qint64(layer.segmentGap) + widest;
    const qint64 count = layer.segmentCount;
    if (step == 0)
        return {step, count - 1, count};
    const qint64 reach = step > 0 ? ceilDiv(outputWidth, step) : ceilDiv(widest, -step);
    return {step, 0, std::min(count, reach)};
}

// One row of a layer: the pixels of segment s sample the source row evenly
// from the left inset to the right one. Later segments overwrite earlier ones
// where they overlap, so the segments are walked from the last one that
// reaches the output back to the first, each writing only the pixels no
// later one covered, until the output's row is covered: each pixel is
// written once, however many segments pile up on it.
void fillRow(float *map, const LayerGeometry &g, const SpecialLayerData &layer, int widest, const SegmentRun &run,
             int row)
{
    const qint64 n = layer.rowLengths.at(row);
    const qint64 y = qint64(layer.startRow) + row;
    if (n <= 0 || y < 0 || y >= g.hi)
        return;
    const qint64 offset = layer.rightAlign == 1 ? widest - n : 0;
    const qint64 d = std::min<qint64>(n * layer.segmentCount, g.wi);
    const qint64 step = run.step;
    // The segments whose pixels x0 .. x0 + n - 1 meet 0 .. wi - 1.
    qint64 first = run.first, end = run.end;
    if (step > 0) {
        end = std::min(end, std::max<qint64>(0, ceilDiv(g.wi - offset, step)));
    } else if (step < 0) {
        first = std::max(first, floorDiv(offset - g.wi, -step) + 1);
        end = std::min(end, ceilDiv(offset + n, -step));
    }
    const float v = float(y) / g.height;
    const float scale = g.span / g.width;
    const float shift = g.inset / g.width;
    float *line = map + 2 * qint64(g.wi) * y;
    // What later segments covered: left of `covered` stepping right, right
    // of it stepping left (the pieces join when segments overlap, and are
    // apart when they do not, so one bound is enough).
    qint64 covered = step >= 0 ? g.wi : 0;
    for (qint64 segment = end - 1; segment >= first; --segment) {
        const qint64 x0 = step * segment + offset;
        qint64 from = std::max<qint64>(0, x0), to = std::min<qint64>(g.wi, x0 + n);
        if (step >= 0) {
            to = std::min(to, covered);
            covered = std::min(covered, from);
        } else {
            from = std::max(from, covered);
            covered = std::max(covered, to);
        }
        for (qint64 x = from; x < to; ++x) {
            float *p = line + 2 * x;
            p[0] = (float(n * segment + (x - x0)) / float(d)) * scale + shift;
            p[1] = v;
        }
        if ((step >= 0 && covered <= 0) || (step < 0 && covered >= g.wi))
            break;
    }
}

void fillLayer(float *map, const LayerGeometry &g, const SpecialLayerData &layer)
{
    const int widest = *std::max_element(layer.rowLengths.begin(), layer.rowLengths.end());
    if (widest <= 0)
        return;
    const SegmentRun run = segmentRun(layer, widest, g.wi);
    for (int row = 0; row < layer.rowCount; ++row)
        fillRow(map, g, layer, widest, run, row);
}

bool layerUsable(const SpecialLayerData &layer)
{
    return layer.rowCount > 0 && layer.segmentCount > 0 && layer.rowLengths.size() >= layer.rowCount;
}

} // namespace

QString OvScreenItem::LEDSpecialDataToString(const QVector<SpecialLayerData> &layers, SpecialShapedType type)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    out << qint32(_curVision) << qint32(type) << qint32(layers.size());
    for (const SpecialLayerData &l : layers) {
        out << l.startRow << l.segmentCount << l.rowCount << l.segmentGap << l.insetFrom << l.insetTo << l.rightAlign;
        out << quint32(l.rowLengths.size());
        for (qint32 length : l.rowLengths)
            out << length;
    }
    return QString::fromLatin1(bytes.toBase64());
}

QPair<QVector<SpecialLayerData>, SpecialShapedType> OvScreenItem::LEDSpecialDataFromString(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QDataStream in(bytes);
    prepare(in);
    qint32 version = 0, type = 0, count = 0;
    in >> version;
    if (version != _curVision)
        return {};
    in >> type >> count;
    // Every layer takes at least its fixed fields: a count the bytes cannot
    // hold is a damaged text.
    if (in.status() != QDataStream::Ok || count < 0 || count > maxLayers || count > remaining(in) / layerFixedBytes)
        return {};
    QVector<SpecialLayerData> layers(count);
    for (SpecialLayerData &l : layers) {
        in >> l.startRow >> l.segmentCount >> l.rowCount >> l.segmentGap >> l.insetFrom >> l.insetTo >> l.rightAlign;
        quint32 rows = 0;
        in >> rows;
        const bool fits = rows <= quint32(maxRowsPerLayer) && qint64(rows) * 4 <= remaining(in);
        if (fits) {
            l.rowLengths.resize(int(rows));
            for (qint32 &length : l.rowLengths)
                in >> length;
        }
        if (!fits || in.status() != QDataStream::Ok) {
            l.rowLengths.clear();
            break;
        }
    }
    return {layers, type};
}

void OvScreenItem::updateLEDSpcialMap()
{
    ledMapData = OvZeroedMemory();
    ledMap = MEMORY_IMAGE_INFO{};
    if (ledLayers.isEmpty())
        return;
    const st_MonitorInfoStru &record = getInfo();
    LayerGeometry g{0, record.width, record.width, record.height, int(record.width), int(record.height)};
    ledMap.width = g.wi;
    ledMap.height = g.hi;
    const SpecialLayerData &first = ledLayers.first();
    if (first.segmentCount == -1 || first.rowCount == -1)
        return;
    // Sized and bounded in whole pixels.
    if (g.wi <= 0 || g.hi <= 0 || qint64(g.wi) * g.hi > maxMapPixels)
        return;
    const size_t bytes = size_t(g.wi) * size_t(g.hi) * 2 * sizeof(float);
    ledMapData = OvZeroedMemory(bytes, alignof(float));
    auto *map = reinterpret_cast<float *>(ledMapData.data());
    if (!map)
        return;
    for (int c = 0; c < ledLayers.size(); ++c) {
        const SpecialLayerData &layer = ledLayers.at(c);
        if (!layerUsable(layer))
            continue;
        g.inset = 0;
        g.span = g.width;
        if (ledType != 0) {
            const double span = double(layer.insetTo) - double(layer.insetFrom);
            g.inset = float((layer.insetFrom + c * span / layer.rowCount) * 0.5);
            g.span = g.width - 2 * g.inset;
        }
        fillLayer(map, g, layer);
    }
    ledMap.data = ledMapData.data();
    ledMap.dataSize = int(std::min<size_t>(bytes, size_t(INT32_MAX)));
}
