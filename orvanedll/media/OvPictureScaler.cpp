#include "media/OvPictureScaler.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <QtEndian>

QImage OvPictureScaler::bicubic(const QImage &picture, const QSize &size, bool keepAlpha)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const QImage source = picture.convertToFormat(keepAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage scaled(size, source.format());
    if (scaled.isNull())
        return {};
    // ARGB32 is one 32-bit word per pixel: B, G, R, A in memory on a
    // little-endian machine.
    const AVPixelFormat format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB;
    SwsContext *context = sws_getContext(source.width(), source.height(), format, size.width(), size.height(), format,
                                         SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!context)
        return {};
    const uint8_t *from[4] = {source.constBits(), nullptr, nullptr, nullptr};
    const int fromStride[4] = {int(source.bytesPerLine()), 0, 0, 0};
    uint8_t *to[4] = {scaled.bits(), nullptr, nullptr, nullptr};
    const int toStride[4] = {int(scaled.bytesPerLine()), 0, 0, 0};
    const int rows = sws_scale(context, from, fromStride, 0, source.height(), to, toStride);
    sws_freeContext(context);
    return rows == size.height() ? scaled : QImage();
}
