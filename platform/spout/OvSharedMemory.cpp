#include "spout/OvSharedMemory.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool isOwnerOnly(int descriptor)
{
    struct stat status {};
    return fstat(descriptor, &status) == 0 && status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

bool OvSharedMemory::fail(const std::string& what)
{
    m_error = what + " " + m_name + ": " + std::strerror(errno);
    close();
    return false;
}

bool OvSharedMemory::create(const std::string& name, size_t size)
{
    close();
    m_name = name;
    m_writable = true;
    m_descriptor = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_descriptor < 0 && errno == EEXIST) {
        // A block left by a creator that ended without closing; only our own is taken over.
        m_descriptor = shm_open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_descriptor >= 0 && !isOwnerOnly(m_descriptor)) {
            errno = EPERM;
            return fail("refusing a shared block that is not owner-only:");
        }
    }
    if (m_descriptor < 0)
        return fail("cannot create");
    m_owner = true;
    if (fchmod(m_descriptor, 0600) != 0 || ftruncate(m_descriptor, static_cast<off_t>(size)) != 0)
        return fail("cannot size");
    return map(size) || fail("cannot map");
}

bool OvSharedMemory::open(const std::string& name, bool writable)
{
    close();
    m_name = name;
    m_writable = writable;
    m_descriptor = shm_open(name.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW, 0);
    if (m_descriptor < 0)
        return fail("cannot open");
    if (!isOwnerOnly(m_descriptor)) {
        errno = EPERM;
        return fail("refusing a shared block that is not owner-only:");
    }
    const size_t size = currentSize();
    if (size == 0) {
        errno = ENODATA;
        return fail("empty shared block");
    }
    return map(size) || fail("cannot map");
}

size_t OvSharedMemory::currentSize() const
{
    struct stat status {};
    if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0 || status.st_size < 0)
        return 0;
    return static_cast<size_t>(status.st_size);
}

bool OvSharedMemory::map(size_t size)
{
    unmap();
    if (size == 0)
        return false;
    const int protection = m_writable ? PROT_READ | PROT_WRITE : PROT_READ;
    void* address = mmap(nullptr, size, protection, MAP_SHARED, m_descriptor, 0);
    if (address == MAP_FAILED)
        return false;
    m_data = static_cast<uint8_t*>(address);
    m_size = size;
    return true;
}

void OvSharedMemory::unmap()
{
    if (m_data)
        munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

bool OvSharedMemory::resize(size_t size)
{
    if (!m_owner || m_descriptor < 0)
        return false;
    unmap();
    if (ftruncate(m_descriptor, static_cast<off_t>(size)) != 0)
        return fail("cannot size");
    return map(size) || fail("cannot map");
}

bool OvSharedMemory::refresh()
{
    const size_t size = currentSize();
    if (size == 0)
        return false;
    return size == m_size || map(size);
}

void OvSharedMemory::close()
{
    unmap();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (m_owner && !m_name.empty())
        shm_unlink(m_name.c_str());
    m_descriptor = -1;
    m_owner = false;
}
