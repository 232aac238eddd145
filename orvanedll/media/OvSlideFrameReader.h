#pragma once
// Reads the running slide show's frames that the office runner writes into
// shared memory (the layout of memory/OvOfficeFrameLayout.h): two slots,
// each a state byte (1 once read), the width and height as 32-bit ints and
// the pixels (32 bits, rows of width x 4 bytes).
// Every header is checked against the slot's capacity and the frame size
// the runner announced before a byte is copied; a bad frame is skipped and
// marked read.
#include "memory/OvOfficeFrameLayout.h"

#include <QImage>
#include <QSize>

#include <functional>

class OvSlideFrameReader
{
public:
    struct Layout
    {
        qint32 maxWidth = OvOfficeFrameLayout::maxWidth;
        qint32 maxHeight = OvOfficeFrameLayout::maxHeight;
        qint64 slotBytes() const { return OvOfficeFrameLayout::bufferBytes(maxWidth, maxHeight); }
        qint64 segmentBytes() const { return OvOfficeFrameLayout::segmentBytes(maxWidth, maxHeight); }
    };
    struct Guard
    {
        std::function<void()> lock;
        std::function<void()> unlock;
    };
    enum class Outcome { NoFrame, Copied, Skipped };

    // `frameSize` is the size the runner announced; frames larger are refused.
    OvSlideFrameReader(const Layout &layout, const QSize &frameSize);

    Outcome read(uchar *segment, qint64 segmentBytes, const Guard &guard = {});
    // The last frame taken (shares the reader's buffer until the next read).
    QImage frame() const { return current; }
    bool readsFirstSlot() const { return firstSlot; }

private:
    Layout layout;
    QSize announced;
    bool firstSlot = true;
    QImage current;
};
