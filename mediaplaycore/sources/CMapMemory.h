#pragma once
// The shared block of a memory-mapped picture, opened for reading and
// writing by its name. The writer made it; this side only opens it.
#include "spout/OvSharedMemory.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CMapMemory {
public:
    bool Open(const std::string& mapName);
    void Close() { m_block.close(); }
    bool IsOpen() const { return m_block.isOpen(); }
    uint8_t* View() const { return m_block.data(); }
    // The bytes that can be read now (the writer may have changed the block's size).
    size_t ReadableSize();
    const std::string& LastError() const { return m_block.lastError(); }

private:
    OvSharedMemory m_block;
};
