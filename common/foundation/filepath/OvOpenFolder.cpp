#include "filepath/OvOpenFolder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OvOpenFolder::isOpen(const QByteArray &path, int length) const
{
    return m_opened && m_folder.size() == length
        && std::memcmp(path.constData(), m_folder.constData(), size_t(length)) == 0;
}

bool OvOpenFolder::open(const QByteArray &folder)
{
    if (m_opened && folder == m_folder)
        return true;
    close();
    m_folder = folder;
    m_fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    m_missing = m_fd < 0
        && (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ENAMETOOLONG || errno == ELOOP);
    m_opened = m_fd >= 0 || m_missing;
    return m_opened;
}

void OvOpenFolder::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_opened = false;
    m_missing = false;
}

qint64 OvOpenFolder::sizeOf(const char *name) const
{
    struct stat status;
    if (m_missing || ::fstatat(m_fd, name, &status, 0) != 0)
        return 0;
    return qint64(status.st_size);
}

bool OvOpenFolder::has(const char *name) const
{
    return !m_missing && ::faccessat(m_fd, name, F_OK, 0) == 0;
}
