#include "effects/OvMaskImageFile.h"

#include "effects/OvCoverLog.h"
#include "effects/OvCoverShape.h"

#include <QFileInfo>
#include <QImageReader>

#include <utility>

namespace {

QStringList &fixedFolders()
{
    static QStringList folders;
    return folders;
}

std::function<QStringList()> &folderSource()
{
    static std::function<QStringList()> source;
    return source;
}

bool liesInAllowedFolder(const QString &realPath)
{
    QStringList folders = fixedFolders();
    if (folderSource())
        folders += folderSource()();
    for (const QString &folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && realPath.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Why the file may not be read, or an empty text when it may.
QString refusalOf(const QString &path, QString &realPath)
{
    const QFileInfo info(path);
    realPath = info.canonicalFilePath();
    if (realPath.isEmpty() || !QFileInfo(realPath).isFile())
        return QStringLiteral("there is no picture file %1").arg(path);
    if (!liesInAllowedFolder(realPath))
        return QStringLiteral("the picture %1 lies outside the project's media folders").arg(path);
    if (QFileInfo(realPath).size() > largestMaskFileBytes)
        return QStringLiteral("the picture %1 is larger than %2 MB").arg(path).arg(largestMaskFileBytes >> 20);
    return QString();
}

} // namespace

QImage maskFromImageFile(const QString &path, QString *refusal)
{
    QString realPath;
    QString why = path.isEmpty() ? QStringLiteral("no picture file is named") : refusalOf(path, realPath);
    QImage picture;
    if (why.isEmpty()) {
        QImageReader reader(realPath);
        const QSize size = reader.size();
        const int side = CoverShape::largestSide;
        if (!size.isValid() || size.isEmpty())
            why = QStringLiteral("%1 is not a picture").arg(path);
        else if (size.width() > side || size.height() > side)
            why = QStringLiteral("the picture %1 is %2 x %3 pixels, more than %4 a side")
                      .arg(path).arg(size.width()).arg(size.height()).arg(side);
        else if (!reader.read(&picture))
            why = QStringLiteral("the picture %1 cannot be read: %2").arg(path, reader.errorString());
    }
    if (!why.isEmpty()) {
        qCWarning(lcCover, "mask picture not taken: %s", qUtf8Printable(why));
        if (refusal)
            *refusal = why;
        return QImage();
    }
    return picture.convertToFormat(QImage::Format_ARGB32);
}

void setMaskFileFolders(const QStringList &folders)
{
    fixedFolders() = folders;
}

void setMaskFileFolderSource(std::function<QStringList()> source)
{
    folderSource() = std::move(source);
}
