#include "spout/OvSpoutReceiver.h"

#include "spout/OvSharedName.h"
#include "spout/OvSharedWords.h"
#include "spout/OvSpoutFrameHeader.h"
#include "spout/OvSpoutSender.h"

#include <cstring>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>

namespace Header = OvSpoutFrameHeader;

namespace {
constexpr int kCopyAttempts = 8;
// How long a silent sender goes before the receiver looks whether its name
// now belongs to a new block.
constexpr auto kRecheckAfter = std::chrono::seconds(1);

uint64_t inodeOf(const std::string& block)
{
    struct stat status {};
    if (stat(("/dev/shm" + block).c_str(), &status) != 0)
        return 0;
    return static_cast<uint64_t>(status.st_ino);
}

// Copies rows of four bytes a pixel, swapping red and blue when the layouts differ.
void copyRows(const uint8_t* source, uint32_t sourceStride, uint32_t sourceFormat, uint8_t* target, uint32_t width,
              uint32_t height, uint32_t targetFormat, bool invert)
{
    const size_t rowBytes = size_t(width) * 4;
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t* from = source + size_t(invert ? height - 1 - row : row) * sourceStride;
        uint8_t* to = target + size_t(row) * rowBytes;
        if (sourceFormat == targetFormat) {
            std::memcpy(to, from, rowBytes);
            continue;
        }
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, from + x * 4, 4);
            pixel = (pixel & 0xff00ff00u) | ((pixel >> 16) & 0xffu) | ((pixel & 0xffu) << 16);
            std::memcpy(to + x * 4, &pixel, 4);
        }
    }
}
} // namespace

std::vector<std::string> OvSpoutReceiver::senderNames()
{
    std::vector<std::string> names;
    const std::string prefix = OvSharedName::prefix("spout").substr(1);
    DIR* folder = opendir("/dev/shm");
    if (!folder)
        return names;
    while (dirent* entry = readdir(folder)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0)
            continue;
        OvSharedMemory block;
        if (!block.open(std::string("/") + entry->d_name, false) || block.size() < Header::kHeaderBytes)
            continue;
        const Header::Fields fields = Header::read(block.data());
        if (fields.magic == Header::kMagic && isProcessAlive(fields.process) && !fields.name.empty())
            names.push_back(fields.name);
    }
    closedir(folder);
    return names;
}

bool OvSpoutReceiver::senderInfo(const std::string& name, SenderInfo* info)
{
    OvSharedMemory block;
    if (!block.open(Header::blockName(name), false) || block.size() < Header::kHeaderBytes)
        return false;
    const Header::Fields fields = Header::read(block.data());
    if (fields.magic != Header::kMagic || fields.name != name || !isProcessAlive(fields.process))
        return false;
    if (info) {
        info->width = fields.width;
        info->height = fields.height;
        info->format = fields.format;
    }
    return true;
}

void OvSpoutReceiver::setLimits(int32_t maxWidth, int32_t maxHeight)
{
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
}

bool OvSpoutReceiver::connect(const std::string& name)
{
    release();
    const std::string block = Header::blockName(name);
    if (!m_block.open(block, false) || m_block.size() < Header::kHeaderBytes) {
        m_block.close();
        return false;
    }
    // Another name that hashes alike is not this sender.
    if (Header::read(m_block.data()).name != name) {
        m_block.close();
        return false;
    }
    m_name = name;
    m_inode = inodeOf(block);
    m_lastChecked = std::chrono::steady_clock::now();
    return true;
}

bool OvSpoutReceiver::senderGone()
{
    if (!isProcessAlive(OvSharedWords::load32(m_block.data(), Header::kProcessOffset)))
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastChecked < kRecheckAfter)
        return false;
    m_lastChecked = now;
    return inodeOf(Header::blockName(m_name)) != m_inode;
}

OvSpoutReceiver::Result OvSpoutReceiver::receive(const std::string& name, uint8_t* pixels, uint32_t* width,
                                                 uint32_t* height, uint32_t format, bool invert)
{
    if (!width || !height || (format != Header::kFormatRGBA && format != Header::kFormatBGRA))
        return Result::NoSender;
    if ((!m_block.isOpen() || name != m_name) && !connect(name))
        return Result::NoSender;
    const Result result = copyPicture(pixels, width, height, format, invert);
    if (result == Result::NoNewPicture && senderGone()) {
        release();
        return Result::NoSender;
    }
    return result;
}

OvSpoutReceiver::Result OvSpoutReceiver::copyPicture(uint8_t* pixels, uint32_t* width, uint32_t* height,
                                                     uint32_t format, bool invert)
{
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        const uint64_t before = OvSharedWords::load64(m_block.data(), Header::kCounterOffset);
        if (before & 1) {
            std::this_thread::yield();
            continue;
        }
        if (before == m_lastCounter)
            return Result::NoNewPicture;
        Header::Fields fields = Header::read(m_block.data());
        m_problem = Header::problem(fields, m_block.size(), m_maxWidth, m_maxHeight);
        // The sender may have grown its block for a larger picture.
        if (!m_problem.empty() && m_block.refresh())
            m_problem = Header::problem(fields, m_block.size(), m_maxWidth, m_maxHeight);
        if (!m_problem.empty()) {
            if (OvSharedWords::load64(m_block.data(), Header::kCounterOffset) != before)
                continue;  // read while the sender rewrote the header
            return Result::NoSender;
        }
        if (fields.width != *width || fields.height != *height) {
            *width = fields.width;
            *height = fields.height;
            return Result::SizeChanged;
        }
        if (!pixels)
            return Result::NoNewPicture;
        copyRows(m_block.data() + fields.pixelOffset, fields.stride, fields.format, pixels, fields.width,
                 fields.height, format, invert);
        OvSharedWords::fence();
        if (OvSharedWords::load64(m_block.data(), Header::kCounterOffset) != before)
            continue;
        m_lastCounter = before;
        return Result::Picture;
    }
    return Result::NoNewPicture;
}

void OvSpoutReceiver::release()
{
    m_block.close();
    m_name.clear();
    m_lastCounter = 0;
    m_inode = 0;
}
