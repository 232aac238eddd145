#pragma once
// The clean absolute form of a file path, as QDir::cleanPath of QFileInfo's
// absolute paths gives it, without making a QFileInfo for a path that is
// already absolute: indexes of thousands of media files key every file by
// this form, and a QFileInfo costs more than the rest of the entry.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QStringList>
#include <QVector>

namespace OvFilePath {

// QDir::cleanPath(path), without a copy when the path is clean already.
QString clean(const QString &path);
// QDir::cleanPath(QFileInfo(path).absoluteFilePath()).
QString cleanAbsolute(const QString &path);
// QDir::cleanPath(QFileInfo(path).absolutePath()): the clean absolute folder.
QString cleanAbsoluteFolder(const QString &path);
// The same folder; `known` itself when it is that folder, so that the files
// of one folder, taken one after another, share one text of it.
QString cleanAbsoluteFolder(const QString &path, const QString &known);
// cleanAbsolute and cleanAbsoluteFolder(path, known) at once, looking at
// the path once: the form of a file on its way into an index.
struct CleanFile
{
    QString file;
    QString folder;
};
CleanFile cleanAbsoluteFileAndFolder(const QString &path, const QString &known);
// The same for a path already in its clean absolute form (as cleanAbsolute
// gives it), which is not looked at again.
CleanFile fileAndFolderOfClean(const QString &clean, const QString &known);
// QFileInfo(path).fileName(): the text after the last slash.
QString fileName(const QString &path);
// QFileInfo(path).suffix(): the file name's text after its last dot.
QString suffix(const QString &path);
// The same text seen in place (null when there is none), for a look-up that
// needs no copy.
QStringView suffixView(const QString &path);
// QFile::encodeName of the text: the path or name in the local encoding. A
// name all in ASCII, nearly every one, is the same in every encoding a
// system takes for its file names, and skips the codec.
QByteArray localName(QStringView text);
// Writes the text into `out` (resized, its room kept, so a buffer kept for
// name after name allocates once) when it is all ASCII without a NUL: the
// bytes are then its local form. False, and `out` unspecified, otherwise.
bool asciiName(QStringView text, QByteArray &out);
// QFileInfo(path).size(): the size in bytes, 0 when the path names nothing.
qint64 fileSize(const QString &path);
// fileSize of each path. The files of one folder are looked up in the folder
// opened once, so the disk walks each folder's path once, not once per file.
QVector<qint64> fileSizes(const QStringList &paths);

} // namespace OvFilePath
