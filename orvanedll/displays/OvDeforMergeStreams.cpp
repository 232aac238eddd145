#include "displays/OvDeforMergeStreams.h"

#include "base64/OvBase64.h"
#include "crc/OvCrc32.h"

#include "warpblend/CColorAdjust.h"
#include "warpblend/CImageComplexWarp.h"
#include "warpblend/CImageLinearWarp.h"
#include "warpblend/CImageProjectionWarp.h"

#include <QByteArray>
#include <QtEndian>

#include <functional>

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

// The header and the object's storage block, encoded as one record without
// joining them first.
template <class Object>
QString recordText(const Object &object, const std::function<QByteArray(const char *, int)> &header)
{
    int length = 0;
    const uint8_t *data = nullptr;
    object.OutputStorageBulk(&length, &data);
    const auto *payload = reinterpret_cast<const char *>(data);
    const QByteArray head = header(payload, length);
    OvBase64::Encoder encoder(qint64(head.size()) + length);
    encoder.append(head.constData(), head.size());
    encoder.append(payload, length);
    return encoder.finish();
}

// The decoded record, or empty when the text could not hold a stream of at
// most the payload limit.
QByteArray decoded(const QString &text, int header)
{
    const qint64 longest = (qint64(OvDeforMergeStreams::maxPayload) + header + 2) / 3 * 4;
    if (text.isEmpty() || text.size() > longest + 1024)
        return {};
    return OvBase64::decode(text);
}

// The payload after a header whose length field is at `lengthAt`, when the
// length is sound and the checksum at `crcAt` matches; else false. The
// payload points into the record.
bool checkedPayload(const QByteArray &record, int header, int crcAt, int lengthAt, const char **payload, int *length)
{
    if (record.size() < header || intAt(record, 0) != OvDeforMergeStreams::streamVersion)
        return false;
    const qint32 size = intAt(record, lengthAt);
    if (size < 0 || size > OvDeforMergeStreams::maxPayload || size > record.size() - header)
        return false;
    *payload = record.constData() + header;
    *length = size;
    return OvCrc32::of(*payload, size) == quint32(intAt(record, crcAt));
}

} // namespace

quint32 OvDeforMergeStreams::crc32(const QByteArray &bytes)
{
    return OvCrc32::of(bytes.constData(), bytes.size());
}

QString OvDeforMergeStreams::writeWarp(const CImageWarp *warp)
{
    if (!warp)
        return {};
    const int type = dynamic_cast<const CImageComplexWarp *>(warp)      ? 2
                     : dynamic_cast<const CImageProjectionWarp *>(warp) ? 1
                                                                         : 0;
    return recordText(*warp, [type](const char *payload, int length) {
        QByteArray head;
        appendInt(head, streamVersion);
        appendInt(head, quint32(type));
        appendInt(head, OvCrc32::of(payload, length));
        appendInt(head, quint32(length));
        return head;
    });
}

QString OvDeforMergeStreams::writeMerge(const CColorAdjust *merge, QSize size)
{
    if (!merge)
        return {};
    return recordText(*merge, [size](const char *payload, int length) {
        QByteArray head;
        appendInt(head, streamVersion);
        appendInt(head, OvCrc32::of(payload, length));
        appendInt(head, quint32(length));
        appendInt(head, quint32(size.width()));
        appendInt(head, quint32(size.height()));
        return head;
    });
}

std::shared_ptr<CImageWarp> OvDeforMergeStreams::readWarp(const QString &text)
{
    const QByteArray record = decoded(text, warpHeader);
    const char *payload = nullptr;
    int length = 0;
    // The checksum is tested before the type.
    if (!checkedPayload(record, warpHeader, 8, 12, &payload, &length))
        return {};
    const auto *bytes = reinterpret_cast<const uint8_t *>(payload);
    switch (intAt(record, 4)) {
    case 2:
        return std::make_shared<CImageComplexWarp>(length, bytes);
    case 1:
        return std::make_shared<CImageProjectionWarp>(length, bytes);
    case 0:
        return std::make_shared<CImageLinearWarp>(length, bytes);
    default:
        return {};
    }
}

std::shared_ptr<CColorAdjust> OvDeforMergeStreams::readMerge(const QString &text, QSize *size)
{
    const QByteArray record = decoded(text, mergeHeader);
    const char *payload = nullptr;
    int length = 0;
    if (!checkedPayload(record, mergeHeader, 4, 8, &payload, &length))
        return {};
    const qint32 width = intAt(record, 12);
    const qint32 height = intAt(record, 16);
    if (width < 1 || height < 1 || width > kMaxBlendSide || height > kMaxBlendSide
        || qint64(width) * height > kMaxBlendPixels)
        return {};
    if (size)
        *size = QSize(width, height);
    return std::make_shared<CColorAdjust>(length, reinterpret_cast<const uint8_t *>(payload), width, height);
}
