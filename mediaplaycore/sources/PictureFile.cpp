#include "sources/PictureFile.h"

#include "sources/IImageDecoder.h"

#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool PictureFile::open(const std::string& path)
{
    close();
    // Opened without blocking, so a named pipe given as a picture cannot hang the caller.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    std::FILE* file = nullptr;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
        && fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0)
        file = fdopen(descriptor, "rb");
    if (!file) {
        ::close(descriptor);
        return false;
    }
    m_file = file;
    m_size = static_cast<int64_t>(status.st_size);
    return true;
}

void PictureFile::close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_size = 0;
    freeBuffer();
}

bool PictureFile::hasPictureSize() const
{
    return m_size >= IImageDecoder::kMinFileBytes && m_size <= IImageDecoder::kMaxFileBytes;
}

bool PictureFile::readRest()
{
    if (!m_file)
        return false;
    const long at = std::ftell(m_file);
    if (at < 0 || at > m_size)
        return false;
    const int64_t rest = m_size - at;
    if (rest <= 0 || rest > IImageDecoder::kMaxFileBytes)
        return false;
    freeBuffer();
    m_buffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(rest)]);
    if (!m_buffer)
        return false;
    m_bufferSize = std::fread(m_buffer.get(), 1, static_cast<size_t>(rest), m_file);
    if (m_bufferSize != static_cast<size_t>(rest)) {
        freeBuffer();
        return false;
    }
    return true;
}

bool PictureFile::readAll()
{
    if (!m_file || std::fseek(m_file, 0, SEEK_SET) != 0)
        return false;
    return readRest();
}

void PictureFile::freeBuffer()
{
    m_buffer.reset();
    m_bufferSize = 0;
}
