#include "officeauto/OvPageDrawing.h"

#include <QtEndian>

#include <cstring>

namespace {
const char magic[4] = {'O', 'V', 'P', 'D'};
constexpr int headerBytes = 12;
} // namespace

QByteArray OvPageDrawing::toBytes(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int rowBytes = pixels.width() * 4;
    QByteArray bytes(headerBytes + qsizetype(rowBytes) * pixels.height(), Qt::Uninitialized);
    std::memcpy(bytes.data(), magic, 4);
    qToLittleEndian<quint32>(quint32(pixels.width()), bytes.data() + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), bytes.data() + 8);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(bytes.data() + headerBytes + qsizetype(rowBytes) * y, pixels.constScanLine(y), size_t(rowBytes));
    return bytes;
}

QImage OvPageDrawing::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() < headerBytes || std::memcmp(bytes.constData(), magic, 4) != 0)
        return QImage::fromData(bytes);
    const quint32 width = qFromLittleEndian<quint32>(bytes.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes.constData() + 8);
    if (width == 0 || height == 0 || width > maxSide || height > maxSide)
        return {};
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (bytes.size() != headerBytes + rowBytes * qsizetype(height))
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (quint32 y = 0; y < height; ++y)
        std::memcpy(image.scanLine(int(y)), bytes.constData() + headerBytes + rowBytes * y, size_t(rowBytes));
    return image;
}
