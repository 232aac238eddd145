#include "sources/HapFrame.h"

#include <snappy-c.h>

#include <cstring>

namespace {
// Second-stage compressors (high half of a frame's type byte, or one byte
// of a chunk table).
constexpr uint8_t kUncompressed = 0xA;
constexpr uint8_t kSnappy = 0xB;
constexpr uint8_t kChunked = 0xC;
// Texture formats (low half of the frame's type byte).
constexpr uint8_t kFormatDxt1 = 0xB;
constexpr uint8_t kFormatDxt5 = 0xE;
constexpr uint8_t kFormatYCoCg = 0xF;
// Sections inside a chunked frame.
constexpr uint8_t kDecodeInstructions = 0x01;
constexpr uint8_t kCompressorTable = 0x02;
constexpr uint8_t kSizeTable = 0x03;
constexpr uint8_t kOffsetTable = 0x04;

constexpr uint32_t fourCc(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint8_t formatCode(HapFrame::Texture texture)
{
    switch (texture) {
    case HapFrame::Dxt1: return kFormatDxt1;
    case HapFrame::Dxt5: return kFormatDxt5;
    case HapFrame::YCoCgDxt5: return kFormatYCoCg;
    default: return 0;
    }
}

bool fail(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}
} // namespace

HapFrame::Texture HapFrame::textureOfCodecTag(uint32_t codecTag)
{
    switch (codecTag) {
    case fourCc('H', 'a', 'p', '1'): return Dxt1;
    case fourCc('H', 'a', 'p', '5'): return Dxt5;
    case fourCc('H', 'a', 'p', 'Y'): return YCoCgDxt5;
    default: return None;
    }
}

size_t HapFrame::blockRowBytes(Texture texture, int width)
{
    if (width <= 0 || texture == None)
        return 0;
    return size_t((width + 3) / 4) * (texture == Dxt1 ? 8 : 16);
}

size_t HapFrame::textureBytes(Texture texture, int width, int height)
{
    if (height <= 0)
        return 0;
    return blockRowBytes(texture, width) * size_t((height + 3) / 4);
}

bool HapFrame::readSection(const uint8_t* data, size_t size, Section* section)
{
    if (size < 4)
        return false;
    size_t length = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16;
    size_t header = 4;
    if (length == 0) {  // the long form: a 32-bit size follows
        if (size < 8)
            return false;
        length = readLe32(data + 4);
        header = 8;
    }
    if (length > size - header)
        return false;
    section->type = data[3];
    section->payload = data + header;
    section->size = length;
    section->headerAndPayload = header + length;
    return true;
}

bool HapFrame::expand(uint8_t compressor, const uint8_t* data, size_t size, uint8_t* out, size_t room,
                      size_t* written, std::string* error)
{
    if (compressor == kUncompressed) {
        if (size > room)
            return fail(error, "more texture bytes than the picture holds");
        std::memcpy(out, data, size);
        *written = size;
        return true;
    }
    if (compressor != kSnappy)
        return fail(error, "unknown second-stage compressor");
    size_t length = 0;
    if (snappy_uncompressed_length(reinterpret_cast<const char*>(data), size, &length) != SNAPPY_OK)
        return fail(error, "a Snappy block without a valid length");
    if (length > room)
        return fail(error, "more texture bytes than the picture holds");
    if (snappy_uncompress(reinterpret_cast<const char*>(data), size, reinterpret_cast<char*>(out), &length)
        != SNAPPY_OK)
        return fail(error, "a Snappy block that does not decompress");
    *written = length;
    return true;
}

bool HapFrame::decodeChunks(const Section& frame, uint8_t* blocks, size_t total, std::string* error)
{
    Section instructions;
    if (!readSection(frame.payload, frame.size, &instructions) || instructions.type != kDecodeInstructions)
        return fail(error, "a chunked frame without its decode instructions");
    const uint8_t* compressors = nullptr;
    const uint8_t* sizes = nullptr;
    const uint8_t* offsets = nullptr;
    size_t count = 0, sizeBytes = 0, offsetBytes = 0;
    for (size_t at = 0; at < instructions.size;) {
        Section part;
        if (!readSection(instructions.payload + at, instructions.size - at, &part))
            return fail(error, "a truncated decode instruction");
        if (part.type == kCompressorTable) {
            compressors = part.payload;
            count = part.size;
        } else if (part.type == kSizeTable) {
            sizes = part.payload;
            sizeBytes = part.size;
        } else if (part.type == kOffsetTable) {
            offsets = part.payload;
            offsetBytes = part.size;
        }
        at += part.headerAndPayload;
    }
    if (!compressors || count == 0 || !sizes || sizeBytes != count * 4 || (offsets && offsetBytes != count * 4))
        return fail(error, "chunk tables that do not agree");
    const uint8_t* chunkData = frame.payload + instructions.headerAndPayload;
    const size_t chunkRoom = frame.size - instructions.headerAndPayload;
    size_t next = 0;    // of the chunk data, where the next chunk starts without an offset table
    size_t filled = 0;  // of the texture
    for (size_t i = 0; i < count; ++i) {
        const size_t length = readLe32(sizes + 4 * i);
        const size_t start = offsets ? readLe32(offsets + 4 * i) : next;
        if (start > chunkRoom || length > chunkRoom - start)
            return fail(error, "a chunk outside the frame");
        size_t written = 0;
        if (!expand(compressors[i], chunkData + start, length, blocks + filled, total - filled, &written, error))
            return false;
        filled += written;
        next = start + length;
    }
    if (filled != total)
        return fail(error, "chunks that do not fill the texture");
    return true;
}

bool HapFrame::decode(const uint8_t* data, size_t size, Texture texture, int width, int height, uint8_t* blocks,
                      std::string* error)
{
    const size_t total = textureBytes(texture, width, height);
    if (!data || !blocks || total == 0)
        return fail(error, "no texture for this picture size");
    Section frame;
    if (!readSection(data, size, &frame))
        return fail(error, "a truncated frame header");
    if ((frame.type & 0x0F) != formatCode(texture))
        return fail(error, "a frame of another texture format than its stream");
    const uint8_t compressor = frame.type >> 4;
    if (compressor == kChunked)
        return decodeChunks(frame, blocks, total, error);
    size_t written = 0;
    if (!expand(compressor, frame.payload, frame.size, blocks, total, &written, error))
        return false;
    if (written != total)
        return fail(error, "a texture smaller than the picture");
    return true;
}
