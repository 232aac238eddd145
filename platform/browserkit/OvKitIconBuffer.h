#pragma once
// The page icon the browser kit hands over: a buffer whose byte 8 holds a
// pointer to the icon file's bytes and byte 16 their length as a 32-bit
// number. Icons are small: a length past `maxBytes` is refused unread.
#include <QByteArray>
#include <QImage>

namespace OvKitIconBuffer {

constexpr quint32 maxBytes = 4u << 20;
constexpr int pointerOffset = 8;
constexpr int lengthOffset = 16;
constexpr int headerBytes = 24;

// The icon's bytes; empty without a buffer, a pointer or a length in bounds.
QByteArray bytes(const void *buffer);
// The icon decoded (format guessed from the bytes); null when it does not
// decode.
QImage image(const void *buffer);

} // namespace OvKitIconBuffer
