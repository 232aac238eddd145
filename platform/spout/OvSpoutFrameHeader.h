#pragma once
// The header at the start of a sender's shared block, followed by the newest
// picture. Offsets in bytes, little-endian:
//
//   0 magic "OVSP"   4 version (1)   8 pixel offset   12 width   16 height
//   20 stride        24 format (OpenGL BGRA or RGBA)  28 sender's process id
//   32 frame counter (64-bit; odd while a picture is being written)
//   64 sender name (255 bytes and a terminating zero)
//
// The counter works as a sequence lock: a reader copies the picture between
// two reads of an even counter and keeps it only when both reads agree.
#include <cstddef>
#include <cstdint>
#include <string>

namespace OvSpoutFrameHeader {
constexpr uint32_t kMagic = 0x5053564f;  // "OVSP"
constexpr uint32_t kVersion = 1;
constexpr size_t kMagicOffset = 0;
constexpr size_t kVersionOffset = 4;
constexpr size_t kPixelOffsetOffset = 8;
constexpr size_t kWidthOffset = 12;
constexpr size_t kHeightOffset = 16;
constexpr size_t kStrideOffset = 20;
constexpr size_t kFormatOffset = 24;
constexpr size_t kProcessOffset = 28;
constexpr size_t kCounterOffset = 32;
constexpr size_t kNameOffset = 64;
constexpr size_t kNameBytes = 256;
constexpr size_t kHeaderBytes = 512;

// OpenGL's names of the two pixel layouts senders and receivers use.
constexpr uint32_t kFormatRGBA = 0x1908;
constexpr uint32_t kFormatBGRA = 0x80E1;

struct Fields {
    uint32_t magic = 0;
    uint32_t version = 0;
    uint32_t pixelOffset = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t stride = 0;
    uint32_t format = 0;
    uint32_t process = 0;
    std::string name;
};

// Reads the fields of a block that holds at least the header.
Fields read(const uint8_t* block);
// The checks made before any pixel is read: the layout is ours, the size lies
// within the largest texture, rows hold four bytes a pixel, the pixels lie
// behind the header and wholly inside the block. Empty when usable.
std::string problem(const Fields& fields, size_t blockSize, int32_t maxWidth, int32_t maxHeight);

// The per-user name of a sender's block.
std::string blockName(const std::string& senderName);
}
