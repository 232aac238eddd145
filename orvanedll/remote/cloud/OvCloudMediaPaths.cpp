#include "remote/cloud/OvCloudMediaPaths.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString OvCloudMediaPaths::regularFile(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    // The folder as written: realpath resolves its links before its "..",
    // which cleaning the text first would not.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    // A link, or a name that is no file's own, is resolved whole.
    if (slash < 0 || S_ISLNK(status.st_mode) || name.isEmpty() || name == QLatin1String(".")
        || name == QLatin1String("..")) {
        const QString real = QFileInfo(path).canonicalFilePath();
        return !real.isEmpty() && QFileInfo(real).isFile() ? real : QString();
    }
    if (!S_ISREG(status.st_mode))
        return QString();
    const QString folder = realFolder(slash == 0 ? QStringLiteral("/") : path.left(slash));
    if (folder.isEmpty())
        return QString();
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

QString OvCloudMediaPaths::realFolder(const QString &folder)
{
    const auto known = folders.constFind(folder);
    if (known != folders.constEnd())
        return *known;
    const QString real = QFileInfo(folder).canonicalFilePath();
    folders.insert(folder, real);
    return real;
}
