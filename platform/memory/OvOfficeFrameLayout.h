#pragma once
// The frame memory of a live slide show, written by the office runner and
// read by the presentation item: two buffers, the second right after the
// first, each
//   byte 0      flag: 1 free for the writer, 0 a frame the reader has not
//               taken yet (read and written only under the memory's lock)
//   bytes 1-4   frame width, int32 little-endian
//   bytes 5-8   frame height, int32 little-endian
//   bytes 9-15  unused
//   byte 16 on  the pixels: rows of width x 4 bytes (blue, green, red, one
//               byte without meaning) from top to bottom, no gaps
// The pixels start on a 16-byte boundary of the segment in both buffers so
// that the X server writes a window's picture straight into them: it puts
// shared-memory images only at offsets of whole 4 bytes.
#include <QtGlobal>

namespace OvOfficeFrameLayout {

constexpr qint64 flagOffset = 0;
constexpr qint64 widthOffset = 1;
constexpr qint64 heightOffset = 5;
constexpr qint64 pixelsOffset = 16;
constexpr int maxWidth = 3840;
constexpr int maxHeight = 2160;

constexpr qint64 bufferBytes(int width = maxWidth, int height = maxHeight)
{
    return pixelsOffset + qint64(width) * height * 4;
}
constexpr qint64 segmentBytes(int width = maxWidth, int height = maxHeight)
{
    return 2 * bufferBytes(width, height);
}

static_assert(bufferBytes() % 16 == 0, "the second buffer's pixels must stay on a boundary too");

} // namespace OvOfficeFrameLayout
