#pragma once
// The writing side of the memory-mapped picture exchange (see
// OvMapImageLayout.h): creates the block and the semaphore, owner-only, and
// writes BGRX pictures into the two slots in turn, releasing the semaphore
// once per picture. Programs that feed a memory-mapped picture use it.
#include "spout/OvNamedSemaphore.h"
#include "spout/OvSharedMemory.h"

#include <cstdint>
#include <string>

class OvMapImageWriter {
public:
    // Pictures up to width x height fit; slot 0 announces that size to a reader
    // that opens before the first picture. A reader sets the hold word when it
    // opens and takes nothing until releaseHold.
    bool create(const std::string& mapName, const std::string& eventName, uint32_t width, uint32_t height);
    void close();

    // Clears the hold word: pictures may flow.
    void releaseHold();
    // Writes one picture into the next slot and releases the semaphore; false
    // when that slot still holds a picture the reader has not taken, or the
    // picture is larger than the slots.
    bool write(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t stride);

    uint32_t hold() const;
    uint32_t attached() const;
    uint32_t taken() const;
    uint32_t nextSlot() const;
    bool slotFilled(int index) const;
    // The block itself, for programs that lay out their own slots.
    uint8_t* block() const { return m_block.data(); }
    size_t blockSize() const { return m_block.size(); }
    // Releases the semaphore without writing a picture.
    bool signal() { return m_semaphore.post(); }
    const std::string& lastError() const { return m_error; }

private:
    OvSharedMemory m_block;
    OvNamedSemaphore m_semaphore;
    size_t m_slotBytes = 0;
    int m_writeIndex = 0;
    std::string m_error;
};
