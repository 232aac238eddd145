#pragma once
// The frame-sharing library object that the Spout receiver and the Spout
// output use, one per user of it: sender side, receiver side and the
// information about senders. Pictures travel through shared memory; there
// is no GPU texture sharing here, so the Direct3D 9 path reports itself
// unavailable and callers take the memory path.
#include "spout/OvSpoutReceiver.h"
#include "spout/OvSpoutSender.h"

#include <cstdint>
#include <string>
#include <vector>

class OvSpoutLibrary {
public:
    // How many senders of this user are running now; the names are taken
    // at this call, in order of their names, for senderName.
    int32_t senderCount();
    // The name of sender `index` of the last count, as UTF-8 with its zero,
    // into a buffer of `bufferSize` bytes; false (the buffer emptied) for an
    // index outside the list or a name that does not fit.
    bool senderName(int32_t index, char* name, int32_t bufferSize) const;
    // Width, height and format of a running sender; the share handle is always 0.
    bool senderInfo(const char* name, uint32_t* width, uint32_t* height, uintptr_t* shareHandle, uint32_t* format);
    // Pictures can be received into memory (the path used whenever this is true).
    bool openGLSharingAvailable() const { return true; }
    void useDirect3D9(bool on) { m_direct3D9 = on; }
    // No Direct3D 9 texture sharing exists here: always false.
    bool handOverDirect3D9(void* direct3D, void* device);
    // Remembers the sender's name; width and height become the sender's size
    // when it is running (0 x 0 otherwise: it may come later).
    bool createReceiver(const char* name, uint32_t* width, uint32_t* height, bool useActive);
    // No texture sharing: always false.
    bool receiveIntoTexture(const char* name, void* texture, uint32_t width, uint32_t height);
    // True when a new picture of width x height was copied. When the sender's
    // size differs, width and height take it and the answer is false.
    bool receiveIntoMemory(const char* name, uint32_t* width, uint32_t* height, uint8_t* pixels, uint32_t format,
                           bool invert, uint32_t hostFramebuffer);
    void releaseReceiver();
    void setReceiverLimits(int32_t maxWidth, int32_t maxHeight) { m_receiver.setLimits(maxWidth, maxHeight); }

    bool createSender(const char* name, uint32_t width, uint32_t height, uint32_t format);
    // Rows of `stride` bytes (0: packed).
    bool sendImage(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t format, bool invert,
                   uint32_t stride = 0);
    void releaseSender(uint32_t waitMs);

    // Ends the object (the receiver and sender are released first).
    void release();

    const std::string& lastError() const { return m_error; }

private:
    OvSpoutSender m_sender;
    OvSpoutReceiver m_receiver;
    std::string m_receiverName;
    std::vector<std::string> m_senderNames;
    std::string m_error;
    bool m_direct3D9 = false;
};

// A new library object; the caller ends it with release().
OvSpoutLibrary* GetSpout();
