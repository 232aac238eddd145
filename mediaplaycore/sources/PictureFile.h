#pragma once
// A picture file opened for one decoder: only regular files are opened, and
// their whole content is read into memory only within the decoders' bounds.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class PictureFile {
public:
    PictureFile() = default;
    ~PictureFile() { close(); }

    // False for a missing path, a folder or anything else that is not a regular file.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    std::FILE* handle() const { return m_file; }
    // The file's size when it was opened.
    int64_t size() const { return m_size; }
    // True when the size lies within the bounds every decoder keeps.
    bool hasPictureSize() const;

    // Reads from the current position to the end into the buffer, refusing
    // more than the upper bound; false on a short read.
    bool readRest();
    // Reads the whole file from its start (same bound).
    bool readAll();
    bool hasBuffer() const { return m_buffer != nullptr; }
    const uint8_t* data() const { return m_buffer.get(); }
    size_t bufferSize() const { return m_bufferSize; }
    void freeBuffer();

    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

private:
    std::FILE* m_file = nullptr;
    int64_t m_size = 0;
    std::unique_ptr<uint8_t[]> m_buffer;
    size_t m_bufferSize = 0;
};
