#include "spout/OvSpoutSender.h"

#include "spout/OvSpoutFrameHeader.h"
#include "spout/OvSharedWords.h"

#include <cerrno>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace Header = OvSpoutFrameHeader;

bool isProcessAlive(uint32_t process)
{
    return process != 0 && (kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

namespace {
// A live sender of that name holds the block; a block left by one that died may be taken over.
bool nameInUse(const std::string& block)
{
    OvSharedMemory existing;
    if (!existing.open(block, false) || existing.size() < Header::kHeaderBytes)
        return false;
    const uint32_t process = OvSharedWords::load32(existing.data(), Header::kProcessOffset);
    return process != uint32_t(getpid()) && isProcessAlive(process);
}
} // namespace

bool OvSpoutSender::create(const std::string& name, uint32_t width, uint32_t height)
{
    release();
    if (name.empty() || name.size() > kMaxNameBytes || width == 0 || height == 0) {
        m_error = "a sender needs a name of 1 to 255 bytes and a picture size";
        return false;
    }
    const std::string block = Header::blockName(name);
    if (nameInUse(block)) {
        m_error = "a running sender already uses the name " + name;
        return false;
    }
    const uint64_t stride = uint64_t(width) * 4;
    if (!m_block.create(block, Header::kHeaderBytes + stride * height)) {
        m_error = m_block.lastError();
        return false;
    }
    uint8_t* header = m_block.data();
    std::memset(header, 0, Header::kHeaderBytes);
    std::memcpy(header + Header::kNameOffset, name.data(), name.size());
    OvSharedWords::store32(header, Header::kPixelOffsetOffset, Header::kHeaderBytes);
    OvSharedWords::store32(header, Header::kWidthOffset, width);
    OvSharedWords::store32(header, Header::kHeightOffset, height);
    OvSharedWords::store32(header, Header::kStrideOffset, uint32_t(stride));
    OvSharedWords::store32(header, Header::kFormatOffset, Header::kFormatBGRA);
    OvSharedWords::store32(header, Header::kProcessOffset, uint32_t(getpid()));
    OvSharedWords::store32(header, Header::kVersionOffset, Header::kVersion);
    OvSharedWords::store32(header, Header::kMagicOffset, Header::kMagic);
    m_name = name;
    m_counter = 0;
    m_sent = 0;
    return true;
}

bool OvSpoutSender::fits(size_t pixelBytes)
{
    if (Header::kHeaderBytes + pixelBytes <= m_block.size())
        return true;
    if (m_block.resize(Header::kHeaderBytes + pixelBytes))
        return true;
    m_error = m_block.lastError();
    return false;
}

bool OvSpoutSender::send(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t format, bool invert,
                         uint32_t stride)
{
    const size_t rowBytes = size_t(width) * 4;
    if (stride == 0)
        stride = uint32_t(rowBytes);
    if (!m_block.isOpen() || !pixels || width == 0 || height == 0 || stride < rowBytes
        || (format != Header::kFormatBGRA && format != Header::kFormatRGBA))
        return false;
    // Odd while writing: a receiver that reads now throws its copy away.
    OvSharedWords::store64(m_block.data(), Header::kCounterOffset, ++m_counter);
    OvSharedWords::fence();
    if (!fits(rowBytes * height)) {
        OvSharedWords::store64(m_block.data(), Header::kCounterOffset, ++m_counter);
        return false;
    }
    uint8_t* block = m_block.data();
    for (uint32_t row = 0; row < height; ++row) {
        const uint32_t sourceRow = invert ? height - 1 - row : row;
        std::memcpy(block + Header::kHeaderBytes + row * rowBytes, pixels + size_t(sourceRow) * stride, rowBytes);
    }
    OvSharedWords::store32(block, Header::kWidthOffset, width);
    OvSharedWords::store32(block, Header::kHeightOffset, height);
    OvSharedWords::store32(block, Header::kStrideOffset, uint32_t(rowBytes));
    OvSharedWords::store32(block, Header::kFormatOffset, format);
    OvSharedWords::store64(block, Header::kCounterOffset, ++m_counter);
    ++m_sent;
    return true;
}

void OvSpoutSender::release()
{
    m_block.close();
    m_name.clear();
}
