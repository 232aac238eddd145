#include "warpblend/WarpBlendBlock.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>

namespace {

constexpr quint32 kMagic = 0x4F565742u;   // "OVWB"

QDataStream &prepared(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_12);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    return stream;
}

void writeHeader(QDataStream &out, quint16 kind)
{
    out << kMagic << kWarpBlendBlockVersion << kind;
}

bool readHeader(QDataStream &in, quint16 *kind)
{
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version >> *kind;
    return in.status() == QDataStream::Ok && magic == kMagic && version == kWarpBlendBlockVersion;
}

bool inRange(float value, float low, float high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

QByteArray WarpBlendBlock::writeGrid(const WarpGridBlock &grid)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepared(out);
    writeHeader(out, grid.kind);
    out << quint32(grid.columns) << quint32(grid.rows);
    for (const WarpPoint &p : grid.points)
        out << p.x << p.y;
    return bytes;
}

bool WarpBlendBlock::readGrid(const QByteArray &bytes, WarpGridBlock *grid)
{
    QDataStream in(bytes);
    prepared(in);
    quint16 kind = 0;
    if (!readHeader(in, &kind) || kind > 2)
        return false;
    quint32 columns = 0, rows = 0;
    in >> columns >> rows;
    const bool corners = kind != 2;
    if (corners ? (columns != 2 || rows != 2)
                : (columns < 2 || rows < 2 || columns > kMaxGridSide || rows > kMaxGridSide))
        return false;
    const qint64 count = qint64(columns) * rows;
    if (bytes.size() != 16 + count * 8)
        return false;
    WarpGridBlock read;
    read.kind = kind;
    read.columns = int(columns);
    read.rows = int(rows);
    read.points.resize(int(count));
    for (WarpPoint &p : read.points) {
        in >> p.x >> p.y;
        if (!inRange(p.x, -kMaxPointReach, kMaxPointReach) || !inRange(p.y, -kMaxPointReach, kMaxPointReach))
            return false;
    }
    if (in.status() != QDataStream::Ok)
        return false;
    *grid = read;
    return true;
}

QByteArray WarpBlendBlock::writeBlend(const BlendBlock &blend)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepared(out);
    writeHeader(out, kBlendBlockKind);
    for (float e : blend.edges)
        out << e;
    out << blend.curve;
    for (float g : blend.gains)
        out << g;
    return bytes;
}

bool WarpBlendBlock::readBlend(const QByteArray &bytes, BlendBlock *blend)
{
    QDataStream in(bytes);
    prepared(in);
    quint16 kind = 0;
    if (bytes.size() != 40 || !readHeader(in, &kind) || kind != kBlendBlockKind)
        return false;
    BlendBlock read;
    for (float &e : read.edges) {
        in >> e;
        if (!inRange(e, 0, 1))
            return false;
    }
    in >> read.curve;
    if (!inRange(read.curve, 0.1f, 10.0f))
        return false;
    for (float &g : read.gains) {
        in >> g;
        if (!inRange(g, 0, 1))
            return false;
    }
    if (in.status() != QDataStream::Ok)
        return false;
    *blend = read;
    return true;
}
