// libFuzzer target: picture files and resources as GlPaint decodes them
// (any bytes; a size above the largest texture side is refused unread).
#include "paint/GlPictureDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GlPictureDecoder::Picture picture;
    if (GlPictureDecoder::decode(data, size, 4096, &picture)) {
        // A decoded picture holds exactly its pixels.
        if (picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4)
            __builtin_trap();
    }
    return 0;
}
