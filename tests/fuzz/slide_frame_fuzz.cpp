// Fuzz target: the two slots of a running slide show's frames in shared
// memory, as the presentation item reads them over a small layout with an
// announced frame size taken from the first bytes. Whatever the slots say,
// a frame taken is no larger than announced and the reads stay inside.
#include "media/OvSlideFrameReader.h"

#include "OvFuzzQt.h"

#include <QGuiApplication>

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const OvSlideFrameReader::Layout layout{32, 16};
    const QSize announced(data[0] % 40, data[1] % 20);
    std::vector<uchar> segment(size_t(layout.segmentBytes()), 0);
    std::memcpy(segment.data(), data + 2, std::min(size - 2, segment.size()));
    OvSlideFrameReader reader(layout, announced);
    for (int read = 0; read < 3; ++read) {
        if (reader.read(segment.data(), qint64(segment.size())) != OvSlideFrameReader::Outcome::Copied)
            continue;
        const QImage frame = reader.frame();
        OvFuzz::require(frame.width() >= 1 && frame.width() <= qMin(announced.width(), layout.maxWidth));
        OvFuzz::require(frame.height() >= 1 && frame.height() <= qMin(announced.height(), layout.maxHeight));
    }
    return 0;
}
