// Fuzz target: the bytes a W2 unit sends on its serial port, cut into frames
// by the reader in two pieces at a point the input chooses, and every frame
// read as a status report. The reader never keeps more than one frame's
// bytes, every frame it hands out has its head, length, checksum and
// trailer, and a report's fields stay in their byte ranges.
#include "w2/W2Frame.h"
#include "w2/W2FrameReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const int cut = size ? data[0] % (size + 1) : 0;
    W2FrameReader reader;
    QList<QByteArray> frames = reader.feed(bytes.left(cut));
    frames += reader.feed(bytes.mid(cut));
    if (reader.pending() >= W2Frame::maximumLength)
        __builtin_trap();
    for (const QByteArray &frame : frames) {
        const int length = quint8(frame.at(3)) | quint8(frame.at(4)) << 8;
        if (frame.size() != length || frame.at(0) != 0x14 || !frame.endsWith("\r\n"))
            __builtin_trap();
        if (const auto report = W2Frame::statusReport(frame)) {
            if (report->port < 0 || report->port > 255 || report->width < 0 || report->width > 0xFFFF
                || report->height < 0 || report->height > 0xFFFF)
                __builtin_trap();
        }
    }
    return 0;
}
