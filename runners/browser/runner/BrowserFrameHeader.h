#pragma once
// One frame buffer of the web page runner's shared memory: a 28-byte header
// (consumed, whole, kitView, reserved, then width, height, region x, y,
// width, height as 32-bit little-endian ints) and the page's pixels behind
// it (32-bit ARGB, rows of width x 4 bytes). The main program reads it; it
// sets `consumed` to 1 when it has taken the buffer.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

struct BrowserFrameHeader
{
    static constexpr int maxWidth = 7680;
    static constexpr int maxHeight = 4320;
    static constexpr qint64 headerBytes = 28;
    static constexpr qint64 bufferBytes = headerBytes + qint64(maxWidth) * maxHeight * 4;
    static constexpr qint64 segmentBytes = 2 * bufferBytes;

    quint8 consumed = 1;
    quint8 whole = 0;
    quint8 kitView = 0;
    qint32 width = 0;
    qint32 height = 0;
    QRect region;

    static BrowserFrameHeader read(const uchar *buffer);
    static void setConsumed(uchar *buffer, bool consumed);
    static void setKitView(uchar *buffer, bool kitView);
    static void setPictureSize(uchar *buffer, const QSize &size);
    // A whole new picture of `size` waits; the pixels are the caller's.
    static void markWhole(uchar *buffer, const QSize &size);
    static uchar *pixels(uchar *buffer) { return buffer + headerBytes; }

    // Copies the changed rectangle `image` at `point` into the picture of
    // the buffer's header size. A region not yet taken (consumed 0) grows to
    // the bounding rectangle of both; a taken one is replaced. Only the part
    // inside the picture is copied and named; nothing when none is inside.
    static void writeRegion(uchar *buffer, const QPoint &point, const QImage &image);
};

// The page size every path ends with: 1..7680 x 1..4320.
QSize clampedPageSize(const QSize &size);
