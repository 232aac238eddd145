#include "media/OvSlideFrameReader.h"

#include "media/OvMediaLog.h"

#include <cstring>

OvSlideFrameReader::OvSlideFrameReader(const Layout &layout, const QSize &frameSize)
    : layout(layout), announced(frameSize.boundedTo(QSize(layout.maxWidth, layout.maxHeight)))
{
}

OvSlideFrameReader::Outcome OvSlideFrameReader::read(uchar *segment, qint64 segmentBytes, const Guard &guard)
{
    if (!segment || segmentBytes < layout.segmentBytes())
        return Outcome::NoFrame;
    uchar *slot = segment + (firstSlot ? 0 : layout.slotBytes());
    if (guard.lock)
        guard.lock();
    const quint8 state = slot[OvOfficeFrameLayout::flagOffset];
    qint32 width = 0, height = 0;
    std::memcpy(&width, slot + OvOfficeFrameLayout::widthOffset, 4);
    std::memcpy(&height, slot + OvOfficeFrameLayout::heightOffset, 4);
    Outcome outcome = Outcome::NoFrame;
    if (state != 1) {
        if (width >= 1 && height >= 1 && width <= announced.width() && height <= announced.height()) {
            QImage taken(width, height, QImage::Format_ARGB32);
            for (int row = 0; row < height; ++row)
                std::memcpy(taken.scanLine(row), slot + OvOfficeFrameLayout::pixelsOffset + qint64(row) * width * 4, size_t(width) * 4);
            current = taken;
            outcome = Outcome::Copied;
        } else {
            qCWarning(lcMedia) << "slide-show frame of" << width << "x" << height << "skipped";
            outcome = Outcome::Skipped;
        }
        slot[OvOfficeFrameLayout::flagOffset] = 1;
        firstSlot = !firstSlot;
    }
    if (guard.unlock)
        guard.unlock();
    return outcome;
}
