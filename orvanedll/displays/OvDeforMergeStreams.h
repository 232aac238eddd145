#pragma once
// The warp stream and the merge stream: Base64 text (standard alphabet,
// padded, no line breaks) of one big-endian record.
//
//   warp:  int32 version 1001, int32 warp type (0 linear, 1 projection,
//          2 complex grid), uint32 CRC-32 of the payload, int32 length,
//          payload (the warp object's storage block)
//   merge: int32 version 1001, uint32 CRC-32, int32 length, int32 width,
//          int32 height, payload (the blend object's storage block)
//
// The CRC is zlib's (IEEE 802.3) over the payload only. A reader gives an
// empty object for an empty text, another version, a header that ends early,
// a length below 0, past the remaining bytes or above 64 MB, a checksum
// mismatch, an unknown warp type, or a merge size outside the blend map's
// limits.
#include <QSize>
#include <QString>

#include <memory>

class CColorAdjust;
class CImageWarp;
class QByteArray;

class OvDeforMergeStreams
{
public:
    static constexpr int streamVersion = 1001;
    static constexpr int maxPayload = 64 * 1024 * 1024;

    static quint32 crc32(const QByteArray &bytes);

    // Empty text for an empty pointer.
    static QString writeWarp(const CImageWarp *warp);
    static QString writeMerge(const CColorAdjust *merge, QSize size);

    static std::shared_ptr<CImageWarp> readWarp(const QString &text);
    // The blend object is built with the stream's own size, which `size`
    // receives on success (and keeps its value otherwise).
    static std::shared_ptr<CColorAdjust> readMerge(const QString &text, QSize *size);
};
