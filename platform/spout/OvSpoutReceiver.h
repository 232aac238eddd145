#pragma once
// Receives the pictures a sender of this user publishes (OvSpoutSender),
// copying each new one into the caller's memory in the layout asked for.
// Every header is checked before a pixel is read: the sender is another
// process and may be broken.
#include "spout/OvSharedMemory.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class OvSpoutReceiver {
public:
    enum class Result {
        Picture,        // a new picture was copied
        NoNewPicture,   // nothing newer than the last one copied
        SizeChanged,    // the sender's size differs: width and height now hold it; nothing copied
        NoSender,       // no running sender of that name, or its block is unusable
    };

    struct SenderInfo {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t format = 0;
    };

    // The running senders of this user, by name.
    static std::vector<std::string> senderNames();
    // False when no running sender of that name exists.
    static bool senderInfo(const std::string& name, SenderInfo* info);

    // Pictures larger than this are refused (the largest texture of the caller).
    void setLimits(int32_t maxWidth, int32_t maxHeight);
    // Copies the newest picture when it is new and width x height match the
    // sender's; rows of width x 4 bytes in the OpenGL format asked (RGBA or
    // BGRA), bottom up when invert is set. A null pixel pointer only checks the size.
    Result receive(const std::string& name, uint8_t* pixels, uint32_t* width, uint32_t* height, uint32_t format,
                   bool invert);
    void release();

    bool isConnected() const { return m_block.isOpen(); }
    uint64_t lastFrame() const { return m_lastCounter; }
    // What was wrong with the last header refused, for the log.
    const std::string& lastProblem() const { return m_problem; }

private:
    bool connect(const std::string& name);
    bool senderGone();
    Result copyPicture(uint8_t* pixels, uint32_t* width, uint32_t* height, uint32_t format, bool invert);

    OvSharedMemory m_block;
    std::string m_name;
    std::string m_problem;
    uint64_t m_lastCounter = 0;
    uint64_t m_inode = 0;
    std::chrono::steady_clock::time_point m_lastChecked;
    int32_t m_maxWidth = 16384;
    int32_t m_maxHeight = 16384;
};
