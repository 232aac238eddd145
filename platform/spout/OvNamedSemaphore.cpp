#include "spout/OvNamedSemaphore.h"

#include "spout/OvSharedMemory.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Named semaphores live as files "sem.<name>" in the shared-memory folder.
std::string semaphoreFile(const std::string& name)
{
    return "/dev/shm/sem." + (name.empty() || name[0] != '/' ? name : name.substr(1));
}
} // namespace

bool OvNamedSemaphore::fail(const std::string& what)
{
    m_error = what + " " + m_name + ": " + std::strerror(errno);
    close();
    return false;
}

bool OvNamedSemaphore::ownerOnly() const
{
    const int descriptor = ::open(semaphoreFile(m_name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool ok = isOwnerOnly(descriptor);
    ::close(descriptor);
    return ok;
}

bool OvNamedSemaphore::create(const std::string& name, unsigned initial)
{
    close();
    m_name = name;
    m_semaphore = sem_open(name.c_str(), O_CREAT | O_EXCL, 0600, initial);
    if (m_semaphore == SEM_FAILED && errno == EEXIST) {
        // Left by a creator that ended without closing; only our own is taken over.
        m_semaphore = sem_open(name.c_str(), 0);
        if (m_semaphore != SEM_FAILED && !ownerOnly()) {
            errno = EPERM;
            return fail("refusing a semaphore that is not owner-only:");
        }
    }
    if (m_semaphore == SEM_FAILED) {
        m_semaphore = nullptr;
        return fail("cannot create semaphore");
    }
    m_owner = true;
    // The permission given at creation passed through the umask; make sure of it.
    chmod(semaphoreFile(name).c_str(), 0600);
    return true;
}

bool OvNamedSemaphore::open(const std::string& name)
{
    close();
    m_name = name;
    m_semaphore = sem_open(name.c_str(), 0);
    if (m_semaphore == SEM_FAILED) {
        m_semaphore = nullptr;
        return fail("cannot open semaphore");
    }
    if (!ownerOnly()) {
        errno = EPERM;
        return fail("refusing a semaphore that is not owner-only:");
    }
    return true;
}

void OvNamedSemaphore::close()
{
    if (m_semaphore)
        sem_close(m_semaphore);
    if (m_owner && !m_name.empty())
        sem_unlink(m_name.c_str());
    m_semaphore = nullptr;
    m_owner = false;
}

bool OvNamedSemaphore::post()
{
    return m_semaphore && sem_post(m_semaphore) == 0;
}

bool OvNamedSemaphore::wait(int timeoutMs)
{
    if (!m_semaphore)
        return false;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutMs / 1000;
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    while (sem_clockwait(m_semaphore, CLOCK_MONOTONIC, &deadline) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}
