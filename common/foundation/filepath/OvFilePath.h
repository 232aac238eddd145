#pragma once
// The clean absolute form of a file path, as QDir::cleanPath of QFileInfo's
// absolute paths gives it, without making a QFileInfo for a path that is
// already absolute: indexes of thousands of media files key every file by
// this form, and a QFileInfo costs more than the rest of the entry.
#include <QString>

namespace OvFilePath {

// QDir::cleanPath(QFileInfo(path).absoluteFilePath()).
QString cleanAbsolute(const QString &path);
// QDir::cleanPath(QFileInfo(path).absolutePath()): the clean absolute folder.
QString cleanAbsoluteFolder(const QString &path);
// QFileInfo(path).fileName(): the text after the last slash.
QString fileName(const QString &path);
// QFileInfo(path).suffix(): the file name's text after its last dot.
QString suffix(const QString &path);
// QFileInfo(path).size(): the size in bytes, 0 when the path names nothing.
qint64 fileSize(const QString &path);

} // namespace OvFilePath
