#include "filepath/OvFilePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace OvFilePath {

namespace {

// Qt makes the absolute form of an absolute path by cleaning it; a relative
// one (and the empty path) needs the working folder, which QFileInfo knows.
bool isPlainAbsolute(const QString &path)
{
    return path.startsWith(QLatin1Char('/'));
}

} // namespace

QString cleanAbsolute(const QString &path)
{
    if (isPlainAbsolute(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString cleanAbsoluteFolder(const QString &path)
{
    // A trailing slash names a folder: Qt takes its parent only after
    // keeping the slash, so such paths take Qt's own way.
    if (!isPlainAbsolute(path) || path.endsWith(QLatin1Char('/')))
        return QDir::cleanPath(QFileInfo(path).absolutePath());
    const QString file = QDir::cleanPath(path);
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : file.left(slash);
}

QString fileName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString suffix(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.mid(dot + 1) : QString();
}

qint64 fileSize(const QString &path)
{
    // One stat, as QFileInfo makes it, without QFileInfo's own state.
    if (path.isEmpty())
        return 0;
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return qint64(status.st_size);
}

} // namespace OvFilePath
