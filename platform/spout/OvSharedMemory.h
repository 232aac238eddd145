#pragma once
// One named block of shared memory of this user. The creator makes it
// owner-only (0600); an opener accepts only a block that this user owns and
// that no one else may read or write, so another user can neither feed nor
// read our pictures, nor squat a name before us.
#include <cstddef>
#include <cstdint>
#include <string>

class OvSharedMemory {
public:
    OvSharedMemory() = default;
    ~OvSharedMemory() { close(); }

    // Creates the block (or takes over a stale one of ours) with that size;
    // the creator removes the name when it closes.
    bool create(const std::string& name, size_t size);
    // Opens an existing block; writable maps it for writing too.
    bool open(const std::string& name, bool writable);
    // Creator only: grows or shrinks the block and maps it again.
    bool resize(size_t size);
    // Opener: maps the block again when its creator changed its size. False
    // when the block can no longer be read.
    bool refresh();
    void close();

    bool isOpen() const { return m_data != nullptr; }
    uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    // The size the block has now (its creator may have changed it); 0 on error.
    size_t currentSize() const;
    const std::string& name() const { return m_name; }
    const std::string& lastError() const { return m_error; }

    OvSharedMemory(const OvSharedMemory&) = delete;
    OvSharedMemory& operator=(const OvSharedMemory&) = delete;

private:
    bool map(size_t size);
    void unmap();
    bool fail(const std::string& what);

    std::string m_name;
    std::string m_error;
    int m_descriptor = -1;
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    bool m_writable = false;
    bool m_owner = false;
};

// True when the descriptor's file belongs to this user and grants no one else access.
bool isOwnerOnly(int descriptor);
