#include "runner/BrowserFrameHeader.h"

#include <QtEndian>
#include <atomic>
#include <cstring>

namespace {

qint32 intAt(const uchar *at)
{
    return qFromLittleEndian<qint32>(at);
}

void setIntAt(uchar *at, qint32 value)
{
    qToLittleEndian<qint32>(value, at);
}

void setRegion(uchar *buffer, const QRect &region)
{
    setIntAt(buffer + 12, region.x());
    setIntAt(buffer + 16, region.y());
    setIntAt(buffer + 20, region.width());
    setIntAt(buffer + 24, region.height());
}

} // namespace

BrowserFrameHeader BrowserFrameHeader::read(const uchar *buffer)
{
    BrowserFrameHeader header;
    header.consumed = buffer[0];
    header.whole = buffer[1];
    header.kitView = buffer[2];
    header.width = intAt(buffer + 4);
    header.height = intAt(buffer + 8);
    header.region = QRect(intAt(buffer + 12), intAt(buffer + 16), intAt(buffer + 20), intAt(buffer + 24));
    return header;
}

void BrowserFrameHeader::setConsumed(uchar *buffer, bool consumed)
{
    buffer[0] = consumed ? 1 : 0;
}

void BrowserFrameHeader::setKitView(uchar *buffer, bool kitView)
{
    buffer[2] = kitView ? 1 : 0;
}

void BrowserFrameHeader::setPictureSize(uchar *buffer, const QSize &size)
{
    const QSize clamped = clampedPageSize(size);
    setIntAt(buffer + 4, clamped.width());
    setIntAt(buffer + 8, clamped.height());
}

void BrowserFrameHeader::markWhole(uchar *buffer, const QSize &size)
{
    const QSize clamped = clampedPageSize(size);
    setPictureSize(buffer, clamped);
    setRegion(buffer, QRect(QPoint(0, 0), clamped));
    buffer[1] = 1;
    // The reader trusts the header once it sees the buffer new: that comes last.
    std::atomic_thread_fence(std::memory_order_release);
    buffer[0] = 0;
}

void BrowserFrameHeader::writeRegion(uchar *buffer, const QPoint &point, const QImage &image)
{
    const BrowserFrameHeader header = read(buffer);
    const QRect picture(0, 0, qBound(0, header.width, maxWidth), qBound(0, header.height, maxHeight));
    const QRect changed = QRect(point, image.size()).intersected(picture);
    if (changed.isEmpty())
        return;
    QRect region = changed;
    if (header.consumed == 1) {
        buffer[0] = 0;
        buffer[1] = 0;
    } else if (header.region.isValid()) {
        // A region not yet taken waits: the reader takes both at once.
        region = header.region.united(changed).intersected(picture);
    }
    setRegion(buffer, region);

    const QImage source = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    uchar *target = pixels(buffer);
    const int rowBytes = changed.width() * 4;
    const int sourceLeft = changed.x() - point.x();
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        const uchar *from = source.constScanLine(y - point.y()) + sourceLeft * 4;
        std::memcpy(target + (qint64(y) * picture.width() + changed.x()) * 4, from, size_t(rowBytes));
    }
}

QSize clampedPageSize(const QSize &size)
{
    return QSize(qBound(1, size.width(), BrowserFrameHeader::maxWidth),
                 qBound(1, size.height(), BrowserFrameHeader::maxHeight));
}
