#include "browserkit/OvKitIconBuffer.h"

#include <cstring>

namespace OvKitIconBuffer {

QByteArray bytes(const void *buffer)
{
    if (!buffer)
        return QByteArray();
    const auto *header = static_cast<const unsigned char *>(buffer);
    const char *data = nullptr;
    quint32 length = 0;
    std::memcpy(&data, header + pointerOffset, sizeof data);
    std::memcpy(&length, header + lengthOffset, sizeof length);
    if (!data || length == 0 || length > maxBytes)
        return QByteArray();
    return QByteArray(data, int(length));
}

QImage image(const void *buffer)
{
    const QByteArray file = bytes(buffer);
    return file.isEmpty() ? QImage() : QImage::fromData(file);
}

} // namespace OvKitIconBuffer
