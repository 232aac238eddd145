#include "datapack/OvStreamGuiForms.h"

#include "datapack/OvStreamValueBytes.h"

#include <QMetaType>

namespace {

constexpr quint32 chunkType(const char (&name)[5])
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8
        | quint32(quint8(name[3]));
}

constexpr quint32 PngSignatureHigh = 0x89504E47u; // \x89 P N G
constexpr quint32 PngSignatureLow = 0x0D0A1A0Au;
constexpr quint32 HeaderChunk = chunkType("IHDR");
constexpr quint32 EndChunk = chunkType("IEND");
constexpr int HeaderChunkBytes = 13;

bool isChunkName(quint32 type)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = char((type >> shift) & 0xFF);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

bool isCompressedChunk(quint32 type)
{
    return type == chunkType("zTXt") || type == chunkType("iTXt") || type == chunkType("iCCP");
}

// Qt's brush styles: the patterns up to DiagCrossPattern, the three
// gradients, and a texture.
constexpr int LastPatternStyle = 14;
constexpr int FirstGradientStyle = 15;
constexpr int LastGradientStyle = 17;
constexpr int TextureStyle = 24;
constexpr int LinearGradient = 0;
constexpr int RadialGradient = 1;
constexpr int ConicalGradient = 2;
constexpr int LastColorModel = 5; // Invalid, Rgb, Hsv, Cmyk, Hsl, ExtendedRgb
constexpr int ExtendedRgbModel = 5;
constexpr quint16 HalfExponentBits = 0x7C00; // all set: infinity or NaN
constexpr int LastCursorShape = 21;
constexpr int BitmapCursorShape = 24;
constexpr qint32 RegionRectsOperation = 10;

} // namespace

bool OvStreamGuiForms::checks(int typeId)
{
    switch (typeId) {
    case QMetaType::QImage:
    case QMetaType::QPixmap:
    case QMetaType::QBitmap:
    case QMetaType::QPolygon:
    case QMetaType::QPolygonF:
    case QMetaType::QColor:
    case QMetaType::QBrush:
    case QMetaType::QPen:
    case QMetaType::QRegion:
    case QMetaType::QPalette:
    case QMetaType::QCursor:
        return true;
    default:
        return false;
    }
}

bool OvStreamGuiForms::needsGuiThread(int typeId)
{
    return typeId == QMetaType::QPixmap || typeId == QMetaType::QBitmap || typeId == QMetaType::QCursor;
}

bool OvStreamGuiForms::collect(int typeId, OvStreamValueBytes &bytes)
{
    switch (typeId) {
    case QMetaType::QImage:
    case QMetaType::QPixmap:
    case QMetaType::QBitmap:
        return picture(bytes);
    case QMetaType::QPolygon:
        return points(bytes, 4);
    case QMetaType::QPolygonF:
        return points(bytes, realBytes(bytes));
    case QMetaType::QColor:
        return color(bytes);
    case QMetaType::QBrush:
        return brush(bytes);
    case QMetaType::QPen:
        return pen(bytes);
    case QMetaType::QRegion:
        return region(bytes);
    case QMetaType::QPalette:
        return palette(bytes);
    case QMetaType::QCursor:
        return cursor(bytes);
    default:
        return bytes.fail(QStringLiteral("type %1 has no checked form").arg(typeId));
    }
}

int OvStreamGuiForms::realBytes(OvStreamValueBytes &bytes)
{
    return bytes.reader().stream().floatingPointPrecision() == QDataStream::SinglePrecision ? 4 : 8;
}

bool OvStreamGuiForms::reals(OvStreamValueBytes &bytes, int count)
{
    return bytes.skip(qint64(count) * realBytes(bytes));
}

// A picture: a marker (0 for a null picture), then a whole PNG file.
bool OvStreamGuiForms::picture(OvStreamValueBytes &bytes)
{
    qint32 present = 0;
    if (!bytes.i32(present))
        return false;
    return present == 0 || pngChunks(bytes);
}

bool OvStreamGuiForms::pngChunks(OvStreamValueBytes &bytes)
{
    quint32 high = 0, low = 0;
    if (!bytes.bigEndian32(high) || !bytes.bigEndian32(low))
        return false;
    if (high != PngSignatureHigh || low != PngSignatureLow)
        return bytes.fail(QStringLiteral("the picture is not a PNG image"));

    qint64 fileBytes = 8;
    int compressed = 0;
    for (bool first = true;; first = false) {
        quint32 length = 0, type = 0;
        if (!bytes.bigEndian32(length) || !bytes.bigEndian32(type))
            return false;
        fileBytes += 12 + qint64(length);
        if (length > 0x7FFFFFFFu || fileBytes > OvVariantStreamReader::MaxPictureFileBytes)
            return bytes.fail(QStringLiteral("a picture larger than %1 bytes")
                                  .arg(OvVariantStreamReader::MaxPictureFileBytes));
        if (!isChunkName(type))
            return bytes.fail(QStringLiteral("the picture holds a damaged PNG chunk"));
        if (first != (type == HeaderChunk))
            return bytes.fail(QStringLiteral("the picture's PNG header is missing or repeated"));
        if (type == HeaderChunk) {
            if (length != HeaderChunkBytes)
                return bytes.fail(QStringLiteral("the picture's PNG header is damaged"));
            quint32 width = 0, height = 0;
            quint8 depth = 0;
            if (!bytes.bigEndian32(width) || !bytes.bigEndian32(height) || !bytes.u8(depth) || !bytes.skip(4 + 4))
                return false;
            const quint32 side = OvVariantStreamReader::MaxPictureSide;
            if (width == 0 || height == 0 || width > side || height > side)
                return bytes.fail(QStringLiteral("a picture of %1 x %2 pixels is larger than %3 on a side")
                                      .arg(width)
                                      .arg(height)
                                      .arg(side));
            // 16-bit channels decode to 64-bit pixels, everything else to 32-bit.
            const qint64 pixelBytes = depth == 16 ? 8 : 4;
            if (!bytes.reader().chargeDecoded(qint64(width) * height * pixelBytes))
                return false;
            continue;
        }
        if (isCompressedChunk(type)
            && (++compressed > MaxCompressedChunks || length > quint32(MaxCompressedChunkBytes)))
            return bytes.fail(QStringLiteral("the picture holds more compressed text than is allowed"));
        if (!bytes.skip(qint64(length) + 4)) // data and checksum
            return false;
        if (type == EndChunk)
            return true;
    }
}

bool OvStreamGuiForms::points(OvStreamValueBytes &bytes, int coordinateBytes)
{
    quint32 count = 0;
    if (!bytes.count(count, 2 * coordinateBytes, quint32(OvVariantStreamReader::MaxEntries)))
        return false;
    return bytes.reader().charge(qint64(count) * 2 * coordinateBytes) && bytes.skip(qint64(count) * 2 * coordinateBytes);
}

bool OvStreamGuiForms::color(OvStreamValueBytes &bytes)
{
    quint8 model = 0;
    if (!bytes.u8(model))
        return false;
    if (qint8(model) < 0 || model > LastColorModel)
        return bytes.fail(QStringLiteral("colour of unknown kind %1").arg(int(qint8(model))));
    if (model != ExtendedRgbModel)
        return bytes.skip(5 * 2); // alpha and four components
    // Alpha, red, green and blue as half floats, then padding. A NaN or an
    // infinity is no colour anyone picked, and a NaN never equals itself.
    for (int i = 0; i < 4; ++i) {
        quint16 half = 0;
        if (!bytes.u16(half))
            return false;
        if ((half & HalfExponentBits) == HalfExponentBits)
            return bytes.fail(QStringLiteral("extended colour with a component that is not a finite number"));
    }
    return bytes.skip(2);
}

bool OvStreamGuiForms::transform(OvStreamValueBytes &bytes)
{
    return reals(bytes, 9);
}

bool OvStreamGuiForms::brush(OvStreamValueBytes &bytes)
{
    quint8 style = 0;
    if (!bytes.u8(style) || !color(bytes))
        return false;
    bool good = true;
    if (style == TextureStyle)
        good = picture(bytes);
    else if (style >= FirstGradientStyle && style <= LastGradientStyle)
        good = gradient(bytes);
    else if (style > LastPatternStyle)
        return bytes.fail(QStringLiteral("brush of unknown style %1").arg(style));
    return good && transform(bytes);
}

bool OvStreamGuiForms::gradient(OvStreamValueBytes &bytes)
{
    qint32 type = 0, spread = 0, coordinates = 0, interpolation = 0;
    if (!bytes.i32(type) || !bytes.i32(spread) || !bytes.i32(coordinates) || !bytes.i32(interpolation))
        return false;
    if (type < LinearGradient || type > ConicalGradient || spread < 0 || spread > 2 || coordinates < 0
        || coordinates > 3 || interpolation < 0 || interpolation > 1)
        return bytes.fail(QStringLiteral("gradient of an unknown kind"));
    constexpr int StopColorBytes = 11;
    quint32 stops = 0;
    if (!bytes.count(stops, realBytes(bytes) + StopColorBytes, quint32(OvVariantStreamReader::MaxGradientStops)))
        return false;
    for (quint32 i = 0; i < stops; ++i) {
        if (!reals(bytes, 1) || !color(bytes))
            return false;
    }
    switch (type) {
    case LinearGradient:
        return reals(bytes, 4); // start and final stop
    case RadialGradient:
        return reals(bytes, 5); // centre, focal point and radius
    default:
        return reals(bytes, 3); // centre and angle
    }
}

bool OvStreamGuiForms::pen(OvStreamValueBytes &bytes)
{
    quint16 style = 0;
    quint8 flag = 0;
    if (!bytes.u16(style) || !bytes.u8(flag))
        return false;
    const int line = style & 0x0F;
    const int cap = style & 0x30;
    const int join = style & 0x1C0;
    if (line > 6 || cap == 0x30 || (join != 0 && join != 0x40 && join != 0x80 && join != 0x100) || (style & ~0x1FF))
        return bytes.fail(QStringLiteral("pen of unknown style %1").arg(style));
    if (!reals(bytes, 1) || !brush(bytes) || !reals(bytes, 1)) // width, brush, mitre limit
        return false;
    quint32 dashes = 0;
    if (!bytes.count(dashes, realBytes(bytes), quint32(OvVariantStreamReader::MaxDashes)))
        return false;
    return reals(bytes, int(dashes) + 1) && bytes.u8(flag); // dashes, offset, cosmetic
}

// A region is a byte array holding one operation: a list of rectangles.
bool OvStreamGuiForms::region(OvStreamValueBytes &bytes)
{
    quint32 length = 0;
    if (!bytes.u32(length))
        return false;
    if (length == 0 || length == 0xFFFFFFFFu)
        return true;
    qint32 operation = 0, count = 0;
    if (length < 8 || !bytes.i32(operation) || !bytes.i32(count))
        return bytes.reader().ok() ? bytes.fail(QStringLiteral("region of an unknown form")) : false;
    if (operation != RegionRectsOperation || count < 0 || count > OvVariantStreamReader::MaxRegionRects
        || length != 8 + quint32(count) * 16)
        return bytes.fail(QStringLiteral("region of an unknown form or more than %1 rectangles")
                              .arg(OvVariantStreamReader::MaxRegionRects));
    if (!bytes.reader().takeEntries(count))
        return false;
    for (qint32 i = 0; i < count * 4; ++i) {
        qint32 coordinate = 0;
        if (!bytes.i32(coordinate))
            return false;
        if (coordinate < -OvVariantStreamReader::MaxRegionCoordinate
            || coordinate > OvVariantStreamReader::MaxRegionCoordinate)
            return bytes.fail(QStringLiteral("region coordinate %1 is out of range").arg(coordinate));
    }
    return true;
}

bool OvStreamGuiForms::palette(OvStreamValueBytes &bytes)
{
    // Three colour groups of every role the stream version knows.
    const int roles = bytes.reader().stream().version() <= QDataStream::Qt_5_11 ? 20 : 21;
    for (int i = 0; i < 3 * roles; ++i) {
        if (!brush(bytes))
            return false;
    }
    return true;
}

bool OvStreamGuiForms::cursor(OvStreamValueBytes &bytes)
{
    qint16 shape = 0;
    if (!bytes.i16(shape))
        return false;
    if (shape >= 0 && shape <= LastCursorShape)
        return true;
    if (shape != BitmapCursorShape)
        return bytes.fail(QStringLiteral("cursor of unknown shape %1").arg(shape));
    quint8 isPixmap = 0;
    if (!bytes.u8(isPixmap) || !picture(bytes))
        return false;
    if (!isPixmap && !picture(bytes)) // the bitmap, then its mask
        return false;
    return bytes.skip(2 * 4); // hot spot
}
