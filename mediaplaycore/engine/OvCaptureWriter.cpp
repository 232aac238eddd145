#include "engine/OvCaptureWriter.h"

#include "engine/OvPngWriter.h"
#include "engine/PlayerCoreLog.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <chrono>
#include <cstdio>
#include <thread>

void OvCaptureCompletion::Signal(bool written)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended)
            return;
        m_ended = true;
        m_written = written;
    }
    m_signal.notify_all();
    if (m_done)
        m_done(written);
}

bool OvCaptureCompletion::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_signal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_ended; }) && m_written;
}

namespace {
// A baseline JPEG of quality 100 through Qt's writer (libjpeg-turbo); the
// fourth byte of each pixel is left out. Empty when it could not be written.
QByteArray encodeJpeg(const std::vector<uint8_t>& pixels, int32_t width, int32_t height, int32_t colorDataType)
{
    const QImage picture(pixels.data(), width, height, width * 4,
                         colorDataType == 0 ? QImage::Format_RGB32 : QImage::Format_RGBX8888);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(100);
    if (!writer.write(picture))
        encoded.clear();
    return encoded;
}
} // namespace

OvCaptureWriter::Format OvCaptureWriter::FormatForPath(const std::wstring& path)
{
    return QString::fromStdWString(path).endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? FORMAT_PNG
                                                                                                : FORMAT_JPEG;
}

bool OvCaptureWriter::Write(std::vector<uint8_t> pixels, int32_t width, int32_t height, int32_t colorDataType,
                            const std::wstring& path)
{
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height * 4)
        return false;
    const bool png = FormatForPath(path) == FORMAT_PNG;
    const QByteArray name = QString::fromStdWString(path).toUtf8();
    std::FILE* file = std::fopen(name.constData(), "wb");
    if (!file) {
        PlayerCoreLog::errorLog("Capture: %s cannot be opened for writing", name.constData());
        return false;
    }
    // Both writers take blue-first rows as they are.
    const QByteArray encoded = png ? OvPngWriter::encode(pixels.data(), width, height, width * 4,
                                                         colorDataType == 0 ? OvPngWriter::Order::Bgra
                                                                            : OvPngWriter::Order::Rgba)
                                   : encodeJpeg(pixels, width, height, colorDataType);
    const bool written = !encoded.isEmpty();
    // A short write leaves the stream's error flag set, checked below.
    if (written)
        std::fwrite(encoded.constData(), 1, size_t(encoded.size()), file);
    const bool flushed = std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        PlayerCoreLog::errorLog("Capture: %s could not be written", name.constData());
        return false;
    }
    return true;
}

void OvCaptureWriter::Start(std::vector<uint8_t> pixels, int32_t width, int32_t height, int32_t colorDataType,
                            std::wstring path, std::shared_ptr<OvCaptureCompletion> completion)
{
    std::thread([pixels = std::move(pixels), width, height, colorDataType, path = std::move(path),
                 completion = std::move(completion)]() mutable {
        const bool written = Write(std::move(pixels), width, height, colorDataType, path);
        if (completion)
            completion->Signal(written);
    }).detach();
}
