#include "engine/OvCaptureWriter.h"

#include "engine/OvPngWriter.h"
#include "engine/PlayerCoreLog.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <QString>

#include <chrono>
#include <cstdio>
#include <thread>

void OvCaptureCompletion::Signal()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_signal.notify_all();
}

bool OvCaptureCompletion::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_signal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_done; });
}

namespace {
void captureWriteToFile(void* context, void* data, int size)
{
    // A short write leaves the stream's error flag set, which Write checks.
    std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(context));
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
    // The PNG writer takes blue-first rows as they are.
    if (colorDataType == 0 && !png)
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            std::swap(pixels[i], pixels[i + 2]);
    const QByteArray name = QString::fromStdWString(path).toUtf8();
    std::FILE* file = std::fopen(name.constData(), "wb");
    if (!file) {
        PlayerCoreLog::errorLog("Capture: %s cannot be opened for writing", name.constData());
        return false;
    }
    int written;
    if (png) {
        const QByteArray encoded = OvPngWriter::encode(
            pixels.data(), width, height, width * 4, colorDataType == 0 ? OvPngWriter::Order::Bgra : OvPngWriter::Order::Rgba);
        written = !encoded.isEmpty();
        if (written)
            captureWriteToFile(file, const_cast<char*>(encoded.constData()), int(encoded.size()));
    } else {
        written = stbi_write_jpg_to_func(captureWriteToFile, file, width, height, 4, pixels.data(), 100);
    }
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
        if (Write(std::move(pixels), width, height, colorDataType, path) && completion)
            completion->Signal();
    }).detach();
}
