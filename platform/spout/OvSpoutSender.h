#pragma once
// Publishes pictures under a sender name for receivers of this user on this
// machine: the newest picture lies in an owner-only shared block behind a
// small header (OvSpoutFrameHeader.h). The block only ever grows, so a
// receiver never reads past its end.
#include "spout/OvSharedMemory.h"

#include <cstdint>
#include <string>

class OvSpoutSender {
public:
    static constexpr size_t kMaxNameBytes = 255;

    OvSpoutSender() = default;
    ~OvSpoutSender() { release(); }

    // Announces the sender with its picture size; false when the name is
    // empty or too long, or a running sender already uses it.
    bool create(const std::string& name, uint32_t width, uint32_t height);
    // Publishes one picture of four bytes a pixel in the OpenGL format named
    // (BGRA or RGBA); stride 0 means width x 4. invert sends the rows bottom up.
    bool send(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t format, bool invert,
              uint32_t stride = 0);
    // Withdraws the sender: receivers find it no more.
    void release();

    bool isCreated() const { return m_block.isOpen(); }
    const std::string& name() const { return m_name; }
    uint64_t picturesSent() const { return m_sent; }
    const std::string& lastError() const { return m_error; }

    OvSpoutSender(const OvSpoutSender&) = delete;
    OvSpoutSender& operator=(const OvSpoutSender&) = delete;

private:
    bool fits(size_t pixelBytes);

    OvSharedMemory m_block;
    std::string m_name;
    std::string m_error;
    uint64_t m_counter = 0;
    uint64_t m_sent = 0;
};

// True when a process of that id exists (ours or another's).
bool isProcessAlive(uint32_t process);
