#include "paint/GlPictureDecoder.h"

// The decoder is compiled in, private to this library: another library of
// the process may export stbi_* functions of its own (libsixel does, with
// its own allocator), and calls would otherwise bind to whichever was
// loaded first.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <climits>
#include <cstring>

namespace {

// The PNG decoder grows its buffer to whatever length a data chunk claims
// before it reads the chunk, so a few hostile bytes can make it take
// gigabytes. Every chunk must lie inside the data we hold.
bool pngChunksFit(const uint8_t* data, size_t size)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0)
        return true;  // not a PNG: the other decoders bound themselves
    size_t at = sizeof signature;
    while (size - at >= 12) {
        const uint32_t length = uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16
                                | uint32_t(data[at + 2]) << 8 | uint32_t(data[at + 3]);
        if (length > size - at - 12)
            return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + size_t(length);
    }
    return false;  // no end chunk: cut short
}

} // namespace

bool GlPictureDecoder::decode(const uint8_t* data, size_t size, int largestSide, Picture* picture)
{
    if (!data || size == 0 || size > size_t(INT_MAX) || !picture || !pngChunksFit(data, size))
        return false;
    int width = 0, height = 0, channels = 0;
    // The header first: a picture that claims a huge size is refused unread.
    if (!stbi_info_from_memory(data, int(size), &width, &height, &channels) || width <= 0 || height <= 0
        || width > largestSide || height > largestSide)
        return false;
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
    if (!pixels)
        return false;
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(pixels, pixels + size_t(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}
