// Fuzz target: the two frame buffers a web page runner writes into shared
// memory, read by the web page item's frame reader over a small buffer
// layout. The first byte says which reads want pixels, the rest fills the
// segment. Whatever the headers say, every pixel handed on lies inside the
// segment or the reader's own frame copy.
#include "media/OvWebFrameReader.h"

#include "interfaces/MemoryImageRequest.h"
#include "OvFuzzQt.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

namespace {

const OvWebFrameLayout layout{24, 12};

bool inside(const uchar *from, qint64 bytes, const uchar *begin, qint64 size)
{
    return from >= begin && bytes >= 0 && from + bytes <= begin + size;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t wants = data[0];
    std::vector<uchar> segment(size_t(layout.segmentBytes()), 0);
    std::memcpy(segment.data(), data + 1, std::min(size - 1, segment.size()));

    OvWebFrameReader reader(layout);
    for (int read = 0; read < 4; ++read) {
        MemoryImageRequest request{};
        bool askWhole = false;
        const auto outcome = reader.read(segment.data(), qint64(segment.size()), (wants >> read) & 1, &request,
                                         &askWhole);
        if (!request.data)
            continue;
        OvFuzz::require(request.width >= 1 && request.width <= layout.maxWidth);
        OvFuzz::require(request.height >= 1 && request.height <= layout.maxHeight);
        OvFuzz::require(request.stride == request.width * 4);
        const bool region = request.right > 0;
        const qint64 rows = region ? request.bottom - request.top : request.height;
        const qint64 rowBytes = (region ? request.right - request.left : request.width) * 4;
        const qint64 span = (rows - 1) * request.stride + rowBytes;
        OvFuzz::require(rows >= 1 && rowBytes >= 4);
        if (outcome == OvWebFrameReader::Outcome::Copied)
            OvFuzz::require(span <= reader.frameBufferBytes());
        else
            OvFuzz::require(inside(request.data, span, segment.data(), qint64(segment.size())));
    }
    return 0;
}
