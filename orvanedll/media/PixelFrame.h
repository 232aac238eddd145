#pragma once
// A picture of raw 32-bit pixels (4 bytes a pixel in the byte order of a
// 32-bit ARGB picture, rows following each other). The buffer is shared: a
// frame stays valid for its holder after its maker has moved on.
#include <QSize>

#include <cstdlib>
#include <memory>

struct PixelFrame
{
    QSize size;
    std::shared_ptr<unsigned char> pixels;

    bool isEmpty() const { return !pixels || size.isEmpty(); }
    size_t byteCount() const { return size.isEmpty() ? 0 : size_t(size.width()) * size_t(size.height()) * 4; }

    // A zero-filled buffer for `size`, or a frame without pixels when the
    // size is empty or the memory cannot be had.
    static PixelFrame zeroed(const QSize &size)
    {
        PixelFrame frame;
        frame.size = size;
        if (size.isEmpty())
            return frame;
        void *memory = std::calloc(size_t(size.width()) * size_t(size.height()), 4);
        if (memory)
            frame.pixels.reset(static_cast<unsigned char *>(memory), std::free);
        return frame;
    }
};
