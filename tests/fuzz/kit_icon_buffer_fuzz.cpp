// Fuzz target: the page icon a browser kit hands over, a buffer holding a
// pointer to the icon's bytes at byte 8 and their 32-bit length at byte 16.
// The input is that buffer's 24 bytes followed by the bytes it points to; a
// zero at byte 8 stands for a null pointer. The kit vouches for as many
// bytes as it names, so the harness pads the bytes up to a length within
// the reader's bounds; past them it points at the input alone, which the
// reader must not read. Any input is read or refused, never a crash.
#include "browserkit/OvKitIconBuffer.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < size_t(OvKitIconBuffer::headerBytes))
        return 0;
    unsigned char header[OvKitIconBuffer::headerBytes];
    std::memcpy(header, data, sizeof header);
    quint32 length = 0;
    std::memcpy(&length, header + OvKitIconBuffer::lengthOffset, sizeof length);
    const size_t given = size - sizeof header;
    std::vector<char> bytes(data + sizeof header, data + size);
    if (length <= OvKitIconBuffer::maxBytes && length > given)
        bytes.resize(length, 0);
    const char *pointer = header[OvKitIconBuffer::pointerOffset] == 0 ? nullptr : bytes.data();
    std::memcpy(header + OvKitIconBuffer::pointerOffset, &pointer, sizeof pointer);

    const QByteArray read = OvKitIconBuffer::bytes(header);
    const bool inBounds = pointer && length > 0 && length <= OvKitIconBuffer::maxBytes;
    OvFuzz::require(read.size() == (inBounds ? int(length) : 0));
    if (inBounds)
        OvFuzz::require(std::memcmp(read.constData(), bytes.data(), length) == 0);
    const QImage icon = OvKitIconBuffer::image(header);
    OvFuzz::require(icon.isNull() || inBounds);
    return 0;
}
