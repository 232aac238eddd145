#include "shell/OvProjectFileRemover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool OvProjectFileRemover::isPlainFolderName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool OvProjectFileRemover::discard(const QString &path, bool isFolder)
{
    // Qt 5.15 cannot make the home trash when the data folder is missing,
    // and then moves the file into "files" under the working folder while
    // reporting success; with the folder in place it finds the trash.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString inTrash;
    if (QFile::moveToTrash(path, &inTrash)) {
        if (QFileInfo(inTrash).isAbsolute())
            return true;
        // Not a trash: put it back where it was and delete nothing.
        QFile::rename(inTrash, path);
        return false;
    }
    return isFolder ? QDir(path).removeRecursively() : QFile::remove(path);
}

bool OvProjectFileRemover::remove(const QString &projectFile, const QString &dataFolderName, QString *error)
{
    const QFileInfo file(projectFile);
    if (!file.exists() || !file.isFile()) {
        if (error)
            *error = QStringLiteral("no project file at %1").arg(projectFile);
        return false;
    }
    const QDir holder = file.absoluteDir();
    QString dataFolder;
    if (!dataFolderName.isEmpty()) {
        if (!isPlainFolderName(dataFolderName)) {
            if (error)
                *error = QStringLiteral("refused data folder name %1").arg(dataFolderName);
            return false;
        }
        const QFileInfo folder(holder.filePath(dataFolderName));
        // A link could lead out of the holder; only a real sub-folder goes.
        if (folder.isDir() && !folder.isSymLink())
            dataFolder = folder.absoluteFilePath();
    }
    if (!discard(file.absoluteFilePath(), false)) {
        if (error)
            *error = QStringLiteral("could not delete %1").arg(file.absoluteFilePath());
        return false;
    }
    if (!dataFolder.isEmpty() && !discard(dataFolder, true)) {
        if (error)
            *error = QStringLiteral("could not delete %1").arg(dataFolder);
        return false;
    }
    return true;
}
