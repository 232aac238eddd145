#pragma once
// The shared-memory picture exchange read by the memory-mapped picture input
// (little-endian, offsets from the start of the block). The writer creates the
// block and fills two picture slots in turn; the reader takes them in turn,
// paced by a named semaphore that the writer releases once per picture.
//
//   0 marker (16)   4 hold   12 attached   24 taken   28 next slot
//   36 slot 0       60 slot 1              84 end of the header
//
// A slot: 0 filled, 8 width, 12 height, 16 stride (bytes per row), 20 offset
// of its pixels from the start of the block. Pixels are BGRX, rows top down.
#include <cstddef>
#include <cstdint>
#include <string>

namespace OvMapImageLayout {
constexpr uint32_t kMarker = 16;
constexpr size_t kMarkerOffset = 0;
constexpr size_t kHoldOffset = 4;
constexpr size_t kAttachedOffset = 12;
constexpr size_t kTakenOffset = 24;
constexpr size_t kNextOffset = 28;
constexpr size_t kSlotOffsets[2] = {36, 60};
constexpr size_t kHeaderBytes = 84;

constexpr size_t kSlotFilled = 0;
constexpr size_t kSlotWidth = 8;
constexpr size_t kSlotHeight = 12;
constexpr size_t kSlotStride = 16;
constexpr size_t kSlotData = 20;
constexpr uint32_t kBytesPerPixel = 4;

struct Slot {
    uint32_t filled = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t stride = 0;
    uint32_t dataOffset = 0;
};

// Reads slot 0 or 1 of a block that holds at least the header.
Slot readSlot(const uint8_t* block, int index);
// The checks on a slot written by another process before any pixel is read:
// a size within the largest texture, rows of at least four bytes a pixel,
// pixels behind the header and wholly inside the block. Empty when usable,
// else what is wrong.
std::string slotProblem(const Slot& slot, size_t blockSize, int32_t maxWidth, int32_t maxHeight);

// The per-user names of the block and of the semaphore for the names the host gives.
std::string blockName(const std::string& mapName);
std::string semaphoreName(const std::string& eventName);
}
