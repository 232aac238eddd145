#include "paint/GlPictureDecoder.h"

// Processes that link FFmpeg's device library also hold libsixel, which
// exports stb functions of its own tied to its allocator; calls bound to the
// shared stb library would land there. The decoder keeps a private copy.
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

// The byte at `at`, or 0 past the end, as the JPEG decoder reads it.
uint8_t byteAt(const uint8_t* data, size_t size, size_t at)
{
    return at < size ? data[at] : 0;
}

// The Huffman tables of one DHT segment whose length field is at `at`: the
// JPEG decoder lays out a table's code sizes before it checks their number,
// writing past its 257 places when the sixteen counts add up to more.
bool huffmanSegmentFits(const uint8_t* data, size_t size, size_t at)
{
    long left = long(byteAt(data, size, at) << 8 | byteAt(data, size, at + 1)) - 2;
    size_t table = at + 2;
    while (left > 0) {
        long symbols = 0;
        for (size_t i = 1; i <= 16; ++i)
            symbols += byteAt(data, size, table + i);
        if (symbols > 256)
            return false;
        left -= 17 + symbols;
        table += size_t(17 + symbols);
    }
    return true;
}

// After a scan's header the entropy-coded data runs to the next marker: a
// 0xFF not followed by a stuffed 0, a restart marker or another 0xFF.
size_t nextMarker(const uint8_t* data, size_t size, size_t at)
{
    for (; at + 1 < size; ++at) {
        const uint8_t next = data[at + 1];
        if (data[at] == 0xff && next != 0 && next != 0xff && (next < 0xd0 || next > 0xd7))
            return at;
    }
    return size;
}

// Every DHT segment of a JPEG, in the scans' headers and between scans.
bool jpegHuffmanTablesFit(const uint8_t* data, size_t size)
{
    // The start marker, after any 0xFF fill bytes the decoder skips.
    size_t start = 0;
    while (start < size && data[start] == 0xff)
        ++start;
    if (start == 0 || start == size || data[start] != 0xd8)
        return true;  // not a JPEG
    size_t at = start + 1;
    while (at + 1 < size) {
        if (data[at] != 0xff) {
            at = nextMarker(data, size, at);
            continue;
        }
        const uint8_t marker = data[at + 1];
        if (marker == 0xff || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += marker == 0xff ? 1 : 2;  // fill byte, or a marker without a length
            continue;
        }
        if (marker == 0xd9)
            return true;
        if (marker == 0xc4 && !huffmanSegmentFits(data, size, at + 2))
            return false;
        const size_t length = size_t(byteAt(data, size, at + 2) << 8 | byteAt(data, size, at + 3));
        at += 2 + length;
        if (marker == 0xda)
            at = nextMarker(data, size, at);
    }
    return true;
}

bool pnmSpace(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The PGM and PPM decoder adds up a header number's digits in an int however
// many there are: a long run overflows it, and one that wraps round to a
// small width passes as a picture of that size. Width, height and maximum
// value are read as the decoder reads them (blanks and "#" comment lines
// between them) and must each stay far below the int's range. A maximum
// above 255 means 16-bit samples, which the decoder converts to our four
// channels as if they were 8-bit, reading past its buffer: those are refused.
bool pnmHeaderFits(const uint8_t* data, size_t size)
{
    if (size < 2 || data[0] != 'P' || (data[1] != '5' && data[1] != '6'))
        return true;  // not a PGM or PPM
    constexpr long largestNumber = 1L << 24;
    size_t at = 2;
    for (int number = 0; number < 3; ++number) {
        for (;;) {
            while (at < size && pnmSpace(data[at]))
                ++at;
            if (at >= size || data[at] != '#')
                break;
            while (at < size && data[at] != '\n' && data[at] != '\r')
                ++at;
        }
        long value = 0;
        for (; at < size && data[at] >= '0' && data[at] <= '9'; ++at) {
            value = value * 10 + (data[at] - '0');
            if (value > largestNumber)
                return false;
        }
        if (number == 2 && value > 255)
            return false;
    }
    return true;
}

} // namespace

bool GlPictureDecoder::decode(const uint8_t* data, size_t size, int largestSide, Picture* picture)
{
    if (!data || size == 0 || size > size_t(INT_MAX) || !picture || !pngChunksFit(data, size)
        || !jpegHuffmanTablesFit(data, size) || !pnmHeaderFits(data, size))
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
