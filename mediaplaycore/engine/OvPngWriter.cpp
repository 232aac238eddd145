#include "engine/OvPngWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace {

void appendToArray(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), int(size));
}

void flushNothing(png_structp) {}

struct Rows
{
    const uint8_t* first;
    int width;
    int height;
    int stride;
    OvPngWriter::Order order;
};

// The rows go to libpng as they stand; png_set_bgr turns blue-first pixels
// round as it writes them.
bool writeRows(png_structp png, png_infop info, const Rows& rows, QByteArray* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendToArray, flushNothing);
    png_set_IHDR(png, info, png_uint_32(rows.width), png_uint_32(rows.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    if (rows.order == OvPngWriter::Order::Bgra)
        png_set_bgr(png);
    for (int y = 0; y < rows.height; ++y)
        png_write_row(png, const_cast<png_bytep>(rows.first + size_t(y) * size_t(rows.stride)));
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray OvPngWriter::encode(const uint8_t* rows, int width, int height, int stride, Order order)
{
    if (!rows || width <= 0 || height <= 0 || stride < width * 4)
        return QByteArray();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    QByteArray out;
    const bool written = info && writeRows(png, info, Rows{rows, width, height, stride, order}, &out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written ? out : QByteArray();
}

QByteArray OvPngWriter::encode(const QImage& picture)
{
    if (picture.isNull())
        return QByteArray();
    // ARGB32 lies in memory as B, G, R, A on this little-endian machine.
    const QImage rows = picture.convertToFormat(QImage::Format_ARGB32);
    return encode(rows.constBits(), rows.width(), rows.height(), int(rows.bytesPerLine()), Order::Bgra);
}
