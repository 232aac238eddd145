#include "displays/OvDeforMergeStreams.h"

#include "warpblend/CColorAdjust.h"
#include "warpblend/CImageComplexWarp.h"
#include "warpblend/CImageLinearWarp.h"
#include "warpblend/CImageProjectionWarp.h"

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr int warpHeader = 16;
constexpr int mergeHeader = 20;

void appendInt(QByteArray &bytes, quint32 value)
{
    const quint32 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char *>(&big), 4);
}

qint32 intAt(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<qint32>(bytes.constData() + offset);
}

template <class Object>
QByteArray storageOf(const Object &object)
{
    int length = 0;
    const uint8_t *data = nullptr;
    object.OutputStorageBulk(&length, &data);
    return QByteArray(reinterpret_cast<const char *>(data), length);
}

QString toText(const QByteArray &record)
{
    return QString::fromLatin1(record.toBase64());
}

// The decoded record, or empty when the text could not hold a stream of at
// most the payload limit.
QByteArray decoded(const QString &text, int header)
{
    const qint64 longest = (qint64(OvDeforMergeStreams::maxPayload) + header + 2) / 3 * 4;
    if (text.isEmpty() || text.size() > longest + 1024)
        return {};
    return QByteArray::fromBase64(text.toLatin1());
}

// The payload after a header whose length field is at `lengthAt`, when the
// length is sound and the checksum at `crcAt` matches; else null.
bool checkedPayload(const QByteArray &record, int header, int crcAt, int lengthAt, QByteArray *payload)
{
    if (record.size() < header || intAt(record, 0) != OvDeforMergeStreams::streamVersion)
        return false;
    const qint32 length = intAt(record, lengthAt);
    if (length < 0 || length > OvDeforMergeStreams::maxPayload || length > record.size() - header)
        return false;
    *payload = record.mid(header, length);
    return OvDeforMergeStreams::crc32(*payload) == quint32(intAt(record, crcAt));
}

const uint8_t *bytesOf(const QByteArray &payload)
{
    return reinterpret_cast<const uint8_t *>(payload.constData());
}

} // namespace

quint32 OvDeforMergeStreams::crc32(const QByteArray &bytes)
{
    return quint32(::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.constData()),
                           uInt(bytes.size())));
}

QString OvDeforMergeStreams::writeWarp(const CImageWarp *warp)
{
    if (!warp)
        return {};
    const int type = dynamic_cast<const CImageComplexWarp *>(warp)      ? 2
                     : dynamic_cast<const CImageProjectionWarp *>(warp) ? 1
                                                                         : 0;
    const QByteArray payload = storageOf(*warp);
    QByteArray record;
    record.reserve(warpHeader + payload.size());
    appendInt(record, streamVersion);
    appendInt(record, quint32(type));
    appendInt(record, crc32(payload));
    appendInt(record, quint32(payload.size()));
    record.append(payload);
    return toText(record);
}

QString OvDeforMergeStreams::writeMerge(const CColorAdjust *merge, QSize size)
{
    if (!merge)
        return {};
    const QByteArray payload = storageOf(*merge);
    QByteArray record;
    record.reserve(mergeHeader + payload.size());
    appendInt(record, streamVersion);
    appendInt(record, crc32(payload));
    appendInt(record, quint32(payload.size()));
    appendInt(record, quint32(size.width()));
    appendInt(record, quint32(size.height()));
    record.append(payload);
    return toText(record);
}

std::shared_ptr<CImageWarp> OvDeforMergeStreams::readWarp(const QString &text)
{
    const QByteArray record = decoded(text, warpHeader);
    QByteArray payload;
    // The checksum is tested before the type.
    if (!checkedPayload(record, warpHeader, 8, 12, &payload))
        return {};
    switch (intAt(record, 4)) {
    case 2:
        return std::make_shared<CImageComplexWarp>(payload.size(), bytesOf(payload));
    case 1:
        return std::make_shared<CImageProjectionWarp>(payload.size(), bytesOf(payload));
    case 0:
        return std::make_shared<CImageLinearWarp>(payload.size(), bytesOf(payload));
    default:
        return {};
    }
}

std::shared_ptr<CColorAdjust> OvDeforMergeStreams::readMerge(const QString &text, QSize *size)
{
    const QByteArray record = decoded(text, mergeHeader);
    QByteArray payload;
    if (!checkedPayload(record, mergeHeader, 4, 8, &payload))
        return {};
    const qint32 width = intAt(record, 12);
    const qint32 height = intAt(record, 16);
    if (width < 1 || height < 1 || width > kMaxBlendSide || height > kMaxBlendSide
        || qint64(width) * height > kMaxBlendPixels)
        return {};
    if (size)
        *size = QSize(width, height);
    return std::make_shared<CColorAdjust>(payload.size(), bytesOf(payload), width, height);
}
