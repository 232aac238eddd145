// Fuzzes the readers of memory that another process writes. The first byte
// picks the reader, the rest is the shared block as that process left it:
//  - a frame-sharing block read by a receiver (the header names this process
//    as the sender so that it counts as running), received twice so that a
//    size learnt from the header is used for the copy;
//  - a mapped-picture block whose two slots are checked, and for a slot that
//    passes, the first and last bytes of its pixels are read.
#include "spout/OvMapImageLayout.h"
#include "spout/OvSharedMemory.h"
#include "spout/OvSharedName.h"
#include "spout/OvSharedWords.h"
#include "spout/OvSpoutFrameHeader.h"
#include "spout/OvSpoutReceiver.h"

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
constexpr int32_t kMaxSide = 2048;

void receiveFrom(const uint8_t* data, size_t size)
{
    const std::string sender = "fuzz sender " + std::to_string(getpid());
    const size_t blockSize = std::max(size, OvSpoutFrameHeader::kHeaderBytes);
    OvSharedMemory block;
    if (!block.create(OvSpoutFrameHeader::blockName(sender), blockSize))
        return;
    std::memcpy(block.data(), data, size);
    // The receiver only reads blocks of running senders that carry the name asked for.
    OvSharedWords::store32(block.data(), OvSpoutFrameHeader::kProcessOffset, uint32_t(getpid()));
    std::memset(block.data() + OvSpoutFrameHeader::kNameOffset, 0, OvSpoutFrameHeader::kNameBytes);
    std::memcpy(block.data() + OvSpoutFrameHeader::kNameOffset, sender.data(), sender.size());
    OvSharedWords::store64(block.data(), OvSpoutFrameHeader::kCounterOffset, 2);
    OvSpoutReceiver receiver;
    receiver.setLimits(kMaxSide, kMaxSide);
    uint32_t width = 1, height = 1;
    std::vector<uint8_t> pixels(4);
    for (int pass = 0; pass < 2; ++pass) {
        if (receiver.receive(sender, pixels.data(), &width, &height, OvSpoutFrameHeader::kFormatRGBA, pass == 1)
            != OvSpoutReceiver::Result::SizeChanged)
            break;
        pixels.assign(size_t(width) * height * 4, 0);
    }
}

void checkSlots(const uint8_t* data, size_t size)
{
    if (size < OvMapImageLayout::kHeaderBytes)
        return;
    // A copy with the block's exact size, so a read past it is caught.
    std::vector<uint8_t> block(data, data + size);
    for (int index = 0; index < 2; ++index) {
        const OvMapImageLayout::Slot slot = OvMapImageLayout::readSlot(block.data(), index);
        if (!OvMapImageLayout::slotProblem(slot, block.size(), kMaxSide, kMaxSide).empty())
            continue;
        const size_t first = slot.dataOffset;
        const size_t last = first + size_t(slot.stride) * (slot.height - 1) + size_t(slot.width) * 4 - 1;
        volatile uint8_t touch = block.at(first);
        touch = block.at(last);
        (void)touch;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] & 1)
        receiveFrom(data + 1, size - 1);
    else
        checkSlots(data + 1, size - 1);
    return 0;
}
