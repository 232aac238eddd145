#include "process/OvRuntimeFolder.h"

#include "process/OvProcessLogging.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool refuse(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

} // namespace

bool OvRuntimeFolder::ensurePrivate(const QString &folder, QString *reason)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return refuse(reason, QStringLiteral("not an absolute path: \"%1\"").arg(folder));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(reason, QStringLiteral("cannot create %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return refuse(reason, QStringLiteral("cannot examine %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    if (S_ISLNK(info.st_mode))
        return refuse(reason, QStringLiteral("%1 is a link").arg(folder));
    if (!S_ISDIR(info.st_mode))
        return refuse(reason, QStringLiteral("%1 is not a folder").arg(folder));
    if (info.st_uid != ::geteuid())
        return refuse(reason, QStringLiteral("%1 belongs to user %2").arg(folder).arg(info.st_uid));
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return refuse(reason, QStringLiteral("cannot make %1 private: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

QString OvRuntimeFolder::fallbackFolder()
{
    return QDir::tempPath() + QStringLiteral("/orvane-runtime-") + QString::number(::geteuid());
}

QString OvRuntimeFolder::path()
{
    QString reason;
    QString runtime = QDir::cleanPath(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")));
    if (runtime == QLatin1String("."))
        runtime.clear();
    // An XDG_RUNTIME_DIR that is missing is not ours to create.
    if (!runtime.isEmpty() && QDir(runtime).exists() && ensurePrivate(runtime, &reason))
        return runtime;
    const QString fallback = fallbackFolder();
    if (!runtime.isEmpty()) {
        qCWarning(lcOvProcess).noquote() << QStringLiteral("XDG_RUNTIME_DIR is not usable (%1); using %2")
                                                .arg(reason.isEmpty() ? runtime + QStringLiteral(" is missing") : reason,
                                                     fallback);
    }
    if (ensurePrivate(fallback, &reason))
        return fallback;
    qCWarning(lcOvProcess).noquote() << "No private folder for runtime files:" << reason;
    return QString();
}
