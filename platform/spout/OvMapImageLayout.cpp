#include "spout/OvMapImageLayout.h"

#include "spout/OvSharedName.h"
#include "spout/OvSharedWords.h"

namespace OvMapImageLayout {

Slot readSlot(const uint8_t* block, int index)
{
    const size_t base = kSlotOffsets[index == 0 ? 0 : 1];
    Slot slot;
    slot.filled = OvSharedWords::load32(block, base + kSlotFilled);
    slot.width = OvSharedWords::load32(block, base + kSlotWidth);
    slot.height = OvSharedWords::load32(block, base + kSlotHeight);
    slot.stride = OvSharedWords::load32(block, base + kSlotStride);
    slot.dataOffset = OvSharedWords::load32(block, base + kSlotData);
    return slot;
}

std::string slotProblem(const Slot& slot, size_t blockSize, int32_t maxWidth, int32_t maxHeight)
{
    if (slot.width == 0 || slot.height == 0)
        return "empty picture size";
    if (maxWidth <= 0 || maxHeight <= 0 || slot.width > uint32_t(maxWidth) || slot.height > uint32_t(maxHeight))
        return "picture larger than the largest texture";
    if (uint64_t(slot.stride) < uint64_t(slot.width) * kBytesPerPixel)
        return "rows shorter than four bytes a pixel";
    if (slot.dataOffset < kHeaderBytes)
        return "pixels overlap the header";
    const uint64_t end = uint64_t(slot.dataOffset) + uint64_t(slot.stride) * uint64_t(slot.height);
    if (end > blockSize)
        return "pixels reach past the end of the shared block";
    return {};
}

std::string blockName(const std::string& mapName)
{
    return OvSharedName::forUser("map", mapName);
}

std::string semaphoreName(const std::string& eventName)
{
    return OvSharedName::forUser("mapsem", eventName);
}

} // namespace OvMapImageLayout
