#include "shell/OvStartupWritability.h"

#include "shell/OvLogCategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Space is taken for real: posix_fallocate answers ENOSPC where a sparse
// file would only fail later, in a write through a memory map.
bool reserve(const QString &file, qint64 bytes, QString *reason)
{
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (reason)
            *reason = systemError(errno);
        return false;
    }
    const int error = ::posix_fallocate(fd, 0, off_t(bytes));
    ::close(fd);
    ::unlink(name.constData());
    if (error != 0 && reason)
        *reason = systemError(error);
    return error == 0;
}

} // namespace

bool OvStartupWritability::takesWrite(const QString &folder, qint64 bytes, QString *reason)
{
    if (folder.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("no folder");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        if (reason)
            *reason = QStringLiteral("the folder cannot be created");
        return false;
    }
    const QString probe = folder + QStringLiteral("/.ov-write-probe-") + QString::number(::getpid());
    return reserve(probe, bytes, reason);
}

QList<OvStartupWritability::Folder> OvStartupWritability::refusing(QList<Folder> folders)
{
    QList<Folder> refused;
    for (Folder &folder : folders) {
        if (takesWrite(folder.path, FolderBytes, &folder.reason))
            continue;
        qCWarning(orvaneCategory).noquote() << "Cannot write" << folder.what << "in" << folder.path << "-"
                                            << folder.reason;
        refused.append(folder);
    }
    return refused;
}

QString OvStartupWritability::message(const QList<Folder> &refused)
{
    QStringList parts;
    for (const Folder &folder : refused)
        parts.append(QStringLiteral("%1 (%2: %3)").arg(folder.what, QDir::toNativeSeparators(folder.path), folder.reason));
    return QCoreApplication::translate("OvStartupWritability", "磁盘已满或只读，无法保存：%1")
        .arg(parts.join(QStringLiteral("; ")));
}

QString OvStartupWritability::shaderCacheFolder()
{
    for (const char *name : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR"})
        if (const QString folder = qEnvironmentVariable(name); !folder.isEmpty())
            return folder + QStringLiteral("/mesa_shader_cache");
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty())
        cache = qEnvironmentVariable("HOME") + QStringLiteral("/.cache");
    return cache + QStringLiteral("/mesa_shader_cache");
}

bool OvStartupWritability::disableUnwritableShaderCache()
{
    const QString folder = shaderCacheFolder();
    QString reason;
    if (takesWrite(folder, ShaderCacheBytes, &reason))
        return false;
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    qputenv("MESA_GLSL_CACHE_DISABLE", "true");
    qCWarning(orvaneCategory).noquote() << "The shader cache folder" << folder << "cannot take a write (" << reason
                                        << "); shaders are compiled without a disk cache";
    return true;
}
