#include "spout/OvMapImageWriter.h"

#include "spout/OvMapImageLayout.h"
#include "spout/OvSharedWords.h"

#include <cstring>

namespace Layout = OvMapImageLayout;

namespace {
// Pixels start on a cache line after the header.
constexpr size_t kPixelsStart = 128;

size_t slotBase(int index)
{
    return Layout::kSlotOffsets[index == 0 ? 0 : 1];
}
} // namespace

bool OvMapImageWriter::create(const std::string& mapName, const std::string& eventName, uint32_t width,
                              uint32_t height)
{
    close();
    m_slotBytes = size_t(width) * Layout::kBytesPerPixel * size_t(height);
    if (!m_block.create(Layout::blockName(mapName), kPixelsStart + 2 * m_slotBytes)) {
        m_error = m_block.lastError();
        return false;
    }
    if (!m_semaphore.create(Layout::semaphoreName(eventName))) {
        m_error = m_semaphore.lastError();
        m_block.close();
        return false;
    }
    uint8_t* block = m_block.data();
    std::memset(block, 0, Layout::kHeaderBytes);
    for (int index = 0; index < 2; ++index) {
        OvSharedWords::store32(block, slotBase(index) + Layout::kSlotWidth, width);
        OvSharedWords::store32(block, slotBase(index) + Layout::kSlotHeight, height);
        OvSharedWords::store32(block, slotBase(index) + Layout::kSlotStride, width * Layout::kBytesPerPixel);
        OvSharedWords::store32(block, slotBase(index) + Layout::kSlotData, uint32_t(kPixelsStart + size_t(index) * m_slotBytes));
    }
    OvSharedWords::store32(block, Layout::kMarkerOffset, Layout::kMarker);
    m_writeIndex = 0;
    return true;
}

void OvMapImageWriter::close()
{
    m_semaphore.close();
    m_block.close();
    m_slotBytes = 0;
}

void OvMapImageWriter::releaseHold()
{
    if (m_block.isOpen())
        OvSharedWords::store32(m_block.data(), Layout::kHoldOffset, 0);
}

bool OvMapImageWriter::write(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t stride)
{
    const size_t rowBytes = size_t(width) * Layout::kBytesPerPixel;
    if (!m_block.isOpen() || !pixels || stride < rowBytes || rowBytes * height > m_slotBytes)
        return false;
    uint8_t* block = m_block.data();
    const size_t base = slotBase(m_writeIndex);
    if (OvSharedWords::load32(block, base + Layout::kSlotFilled) != 0)
        return false;
    const size_t offset = kPixelsStart + size_t(m_writeIndex) * m_slotBytes;
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(block + offset + row * rowBytes, pixels + size_t(row) * stride, rowBytes);
    OvSharedWords::store32(block, base + Layout::kSlotWidth, width);
    OvSharedWords::store32(block, base + Layout::kSlotHeight, height);
    OvSharedWords::store32(block, base + Layout::kSlotStride, uint32_t(rowBytes));
    OvSharedWords::store32(block, base + Layout::kSlotData, uint32_t(offset));
    OvSharedWords::store32(block, base + Layout::kSlotFilled, 1);
    m_writeIndex ^= 1;
    return m_semaphore.post();
}

uint32_t OvMapImageWriter::hold() const
{
    return m_block.isOpen() ? OvSharedWords::load32(m_block.data(), Layout::kHoldOffset) : 0;
}

uint32_t OvMapImageWriter::attached() const
{
    return m_block.isOpen() ? OvSharedWords::load32(m_block.data(), Layout::kAttachedOffset) : 0;
}

uint32_t OvMapImageWriter::taken() const
{
    return m_block.isOpen() ? OvSharedWords::load32(m_block.data(), Layout::kTakenOffset) : 0;
}

uint32_t OvMapImageWriter::nextSlot() const
{
    return m_block.isOpen() ? OvSharedWords::load32(m_block.data(), Layout::kNextOffset) : 0;
}

bool OvMapImageWriter::slotFilled(int index) const
{
    return m_block.isOpen() && OvSharedWords::load32(m_block.data(), slotBase(index) + Layout::kSlotFilled) != 0;
}
