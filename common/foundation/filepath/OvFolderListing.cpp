#include "filepath/OvFolderListing.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

struct DirCloser
{
    void operator()(DIR *dir) const { closedir(dir); }
};

bool isDotEntry(const char *name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

} // namespace

bool OvFolderListing::read(const QByteArray &folder, int most)
{
    clear();
    // A folder that may be read but not searched hides its files from a
    // look-up by path.
    if (::access(folder.constData(), X_OK) != 0)
        return false;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.constData()));
    if (!dir)
        return false;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir.get());
        if (!entry) {
            // A listing cut short would call the names after it missing.
            if (errno != 0) {
                m_names.clear();
                return false;
            }
            break;
        }
        if (isDotEntry(entry->d_name))
            continue;
        if (m_names.size() >= most) {
            m_names.clear();
            return false;
        }
        const bool ask = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        m_names.insert(QByteArray(entry->d_name, int(std::strlen(entry->d_name))), ask);
    }
    m_read = true;
    return true;
}

void OvFolderListing::clear()
{
    m_names.clear();
    m_read = false;
}

OvFolderListing::Answer OvFolderListing::find(const QByteArray &name) const
{
    const auto found = m_names.constFind(name);
    if (found == m_names.cend())
        return Answer::Missing;
    return found.value() ? Answer::Ask : Answer::There;
}
