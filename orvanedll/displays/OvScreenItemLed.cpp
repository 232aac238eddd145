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

// One row j of segment i of a layer: its pixels sample the source row
// evenly from the left inset to the right one.
struct LayerGeometry
{
    float inset;    // e
    float span;     // f
    float width;    // W
    float height;   // H
    int wi;
    int hi;
};

void fillRow(float *map, const LayerGeometry &g, const SpecialLayerData &layer, int widest, qint64 segment, int row)
{
    const qint64 n = layer.rowLengths.at(row);
    const qint64 y = qint64(layer.startRow) + row;
    if (n <= 0 || y < 0 || y >= g.hi)
        return;
    const qint64 offset = layer.rightAlign == 1 ? widest - n : 0;
    const qint64 d = std::min<qint64>(n * layer.segmentCount, g.wi);
    const qint64 x0 = (qint64(layer.segmentGap) + widest) * segment + offset;
    // Only the pixels inside the output are visited.
    const qint64 first = std::max<qint64>(0, -x0);
    const qint64 last = std::min<qint64>(n, g.wi - x0);
    const float v = float(y) / g.height;
    const float scale = g.span / g.width;
    const float shift = g.inset / g.width;
    for (qint64 k = first; k < last; ++k) {
        float *p = map + 2 * (qint64(g.wi) * y + x0 + k);
        p[0] = (float(n * segment + k) / float(d)) * scale + shift;
        p[1] = v;
    }
}

// The segments whose rows can reach the output, in order. Later segments
// overwrite earlier ones where they overlap, so with no step between them
// only the last one shows.
void fillLayer(float *map, const LayerGeometry &g, const SpecialLayerData &layer)
{
    const int widest = *std::max_element(layer.rowLengths.begin(), layer.rowLengths.end());
    if (widest <= 0)
        return;
    const qint64 step = qint64(layer.segmentGap) + widest;
    qint64 segment = step == 0 ? layer.segmentCount - 1 : 0;
    for (; segment < layer.segmentCount; ++segment) {
        if (step > 0 && step * segment >= g.wi)
            break;
        if (step < 0 && step * segment + widest <= 0)
            break;
        for (int row = 0; row < layer.rowCount; ++row)
            fillRow(map, g, layer, widest, segment, row);
    }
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
