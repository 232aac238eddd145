#include "safefile/OvSafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString OvSafeFile::tempMarker = QStringLiteral(".A68AE516-8808-40D3-9115-9E7F53575893");

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A link is followed, as an editor saving through it would: the file it
// names is replaced and the link stays.
QString resolvedTarget(const QString &target)
{
    const QFileInfo info(target);
    return info.isSymLink() ? info.symLinkTarget() : target;
}

} // namespace

OvSafeFile::OvSafeFile(const QString &target, TempName naming)
    : m_target(resolvedTarget(target)), m_naming(naming)
{
}

OvSafeFile::~OvSafeFile()
{
    cancel();
}

QString OvSafeFile::pickTemporary() const
{
    if (m_naming == TempName::Fixed)
        return m_target + tempMarker;
    return m_target + tempMarker + QLatin1Char('-')
           + QString::number(QRandomGenerator::global()->generate64(), 36);
}

bool OvSafeFile::fail(const QString &what, const QString &path, const QString &reason)
{
    m_error = QStringLiteral("cannot %1 %2: %3").arg(what, path, reason);
    return false;
}

bool OvSafeFile::open()
{
    cancel();
    m_error.clear();
    m_temporary = pickTemporary();
    // A temporary file of a killed writer of a fixed name is ours to replace.
    if (m_naming == TempName::Fixed)
        QFile::remove(m_temporary);
    m_file = std::make_unique<QFile>(m_temporary);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QString reason = m_file->errorString();
        m_file.reset();
        return fail(QStringLiteral("write"), m_target, reason);
    }
    struct stat old;
    if (m_permissionsSet)
        m_file->setPermissions(m_permissions);
    else if (::stat(QFile::encodeName(m_target).constData(), &old) == 0)
        ::fchmod(m_file->handle(), old.st_mode & 07777);
    return true;
}

QIODevice *OvSafeFile::device()
{
    return m_file.get();
}

void OvSafeFile::setPermissions(QFileDevice::Permissions permissions)
{
    m_permissions = permissions;
    m_permissionsSet = true;
    if (m_file)
        m_file->setPermissions(permissions);
}

bool OvSafeFile::commit()
{
    if (!m_file)
        return m_error.isEmpty() ? fail(QStringLiteral("save"), m_target, QStringLiteral("the file was not opened"))
                                 : false;
    // The checks come before the rename: a write that failed anywhere, in
    // the buffer, in its flush or in the disk's sync, never replaces the old
    // file.
    QString reason;
    if (m_file->error() != QFileDevice::NoError)
        reason = m_file->errorString();
    else if (!m_file->flush())
        reason = m_file->errorString();
    else if (::fsync(m_file->handle()) != 0)
        reason = systemReason(errno);
    m_file->close();
    if (reason.isEmpty() && m_file->error() != QFileDevice::NoError)
        reason = m_file->errorString();
    m_file.reset();
    if (!reason.isEmpty()) {
        QFile::remove(m_temporary);
        return fail(QStringLiteral("save"), m_target, reason);
    }
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        reason = systemReason(errno);
        QFile::remove(m_temporary);
        return fail(QStringLiteral("replace"), m_target, reason);
    }
    if (m_syncFolder)
        syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void OvSafeFile::cancel()
{
    if (!m_file)
        return;
    m_file->close();
    m_file.reset();
    QFile::remove(m_temporary);
}

bool OvSafeFile::write(const QString &target, const std::function<bool(QIODevice &)> &produce, QString *error,
                       TempName naming)
{
    OvSafeFile file(target, naming);
    bool written = file.open();
    if (written && !produce(*file.device())) {
        const QString reason = file.m_file->error() != QFileDevice::NoError ? file.m_file->errorString()
                                                                            : QStringLiteral("the content could not be made");
        file.cancel();
        file.fail(QStringLiteral("save"), file.target(), reason);
        written = false;
    }
    written = written && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

bool OvSafeFile::write(const QString &target, const QByteArray &bytes, QString *error, TempName naming)
{
    return write(
        target, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, error, naming);
}

bool OvSafeFile::makeFolder(const QString &folder, QString *error)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(absolute).isDir())
        return true;
    // Each missing level in turn, so that the reason is the one of the level
    // that could not be made.
    int at = 0;
    while (at >= 0) {
        at = absolute.indexOf(QLatin1Char('/'), at + 1);
        const QString level = at < 0 ? absolute : absolute.left(at);
        if (::mkdir(QFile::encodeName(level).constData(), 0777) == 0 || errno == EEXIST)
            continue;
        if (error)
            *error = QStringLiteral("cannot make the folder %1: %2").arg(level, systemReason(errno));
        return false;
    }
    if (QFileInfo(absolute).isDir())
        return true;
    if (error)
        *error = QStringLiteral("cannot make the folder %1: %2").arg(absolute, systemReason(ENOTDIR));
    return false;
}

bool OvSafeFile::syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

namespace {

// Whether `name` is a temporary of the file named `stem` (of any file when
// `stem` is empty). Matched as plain text, not through name filters: a save
// at the process's exit runs after Qt's thread storage is gone, and the
// regular expressions behind wildcards need it.
bool isTemporaryOf(const QString &name, const QString &stem)
{
    const int marker = stem.isEmpty() ? name.indexOf(OvSafeFile::tempMarker) : stem.size();
    if (marker < 0 || !name.startsWith(stem) || name.midRef(marker, OvSafeFile::tempMarker.size()) != OvSafeFile::tempMarker)
        return false;
    const int end = marker + OvSafeFile::tempMarker.size();
    return name.size() == end || name.at(end) == QLatin1Char('-');
}

int removeMatching(const QDir &dir, const QString &stem)
{
    int removed = 0;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : names)
        if (isTemporaryOf(name, stem))
            removed += QFile::remove(dir.filePath(name)) ? 1 : 0;
    return removed;
}

} // namespace

int OvSafeFile::removeStaleTemporaries(const QString &folder)
{
    return removeMatching(QDir(folder), QString());
}

int OvSafeFile::removeStaleTemporariesOf(const QString &target)
{
    const QFileInfo info(resolvedTarget(target));
    return removeMatching(info.absoluteDir(), info.fileName());
}
