#include "sources/CGdiDecoder.h"

#include "sources/MediaOpenBounds.h"

#include "engine/PlayerCoreLog.h"
#include "sources/MediaFrames.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace {
bool formatHasAlpha(QImage::Format format)
{
    return format != QImage::Format_Invalid && QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
}

// Copies the picture's rows into the frame's first plane (widths match).
void copyPictureRows(const QImage& picture, AVFrame* frame, int bytesPerPixel)
{
    const size_t rowBytes = size_t(frame->width) * size_t(bytesPerPixel);
    for (int row = 0; row < frame->height; ++row)
        std::memcpy(frame->data[0] + size_t(row) * size_t(frame->linesize[0]), picture.constScanLine(row), rowBytes);
}
} // namespace

bool CGdiDecoder::Open(const char* path)
{
    if (m_opened)
        Close();
    m_path = path ? path : "";
    if (!m_file.open(m_path) || !m_file.hasPictureSize()) {
        m_file.close();
        return false;
    }
    QImageReader reader(QString::fromUtf8(m_path.c_str()));
    const QSize size = reader.size();
    if (!reader.canRead() || size.width() <= 0 || size.height() <= 0) {
        m_file.close();
        return false;
    }
    const std::string refusal = pictureSizeRefusal(size.width(), size.height());
    if (!refusal.empty()) {
        PlayerCoreLog::errorLog("CGdiDecoder %s is not decoded: %s", m_path.c_str(), refusal.c_str());
        m_file.close();
        return false;
    }
    m_width = static_cast<uint32_t>(size.width());
    m_height = static_cast<uint32_t>(size.height());
    m_hasAlpha = formatHasAlpha(reader.imageFormat());
    m_opened = true;
    return true;
}

int32_t CGdiDecoder::InfoPixelFormat() const
{
    return m_hasAlpha ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
}

bool CGdiDecoder::Load()
{
    if (m_file.hasBuffer())
        return true;
    return m_opened && m_file.readAll();
}

bool CGdiDecoder::readPicture(QIODevice* device, QImage* picture)
{
    QImageReader reader(device);
    const QSize size = reader.size();
    const PictureSize fitted = fitToMaxTexture(size.width(), size.height());
    if (fitted.width <= 0 || fitted.height <= 0)
        return false;
    if (fitted.width != size.width() || fitted.height != size.height())
        reader.setScaledSize(QSize(fitted.width, fitted.height));
    if (reader.read(picture))
        return true;
    PlayerCoreLog::debugLog("CGdiDecoder %s: %s", m_path.c_str(), reader.errorString().toUtf8().constData());
    return false;
}

bool CGdiDecoder::Decode(AVFrame** out)
{
    if (!out || !m_opened)
        return false;
    QImage picture;
    bool read = false;
    if (m_file.hasBuffer()) {
        // The memory copy is read in place, not copied again.
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(m_file.data()),
                                                   static_cast<int>(m_file.bufferSize()));
        QBuffer buffer(&bytes);
        read = buffer.open(QIODevice::ReadOnly) && readPicture(&buffer, &picture);
    } else {
        QFile file(QString::fromUtf8(m_path.c_str()));
        read = file.open(QIODevice::ReadOnly) && readPicture(&file, &picture);
    }
    if (!read || picture.isNull())
        return false;
    const bool alpha = picture.hasAlphaChannel();
    // Little-endian ARGB32 is BGRA in memory; BGR888 is BGR24.
    picture = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    AVFrame* frame = newFrame(picture.width(), picture.height(), 16, alpha ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24);
    if (picture.isNull() || !frame) {
        av_frame_free(&frame);
        return false;
    }
    copyPictureRows(picture, frame, alpha ? 4 : 3);
    frame->pts = m_pts;
    *out = frame;
    return true;
}

void CGdiDecoder::Close()
{
    m_file.close();
    m_hasAlpha = false;
    m_opened = false;
}
