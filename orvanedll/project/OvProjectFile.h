#pragma once
// The project's files on disk: the main file (the XML of the root pack
// "Project"), the "thumbnail" folder of pictures keyed by GUID and the cover
// picture, each written through the safe writer, so a crash or a full disk
// leaves either the old file or the new one whole; and the names the format
// fixes.
#include "datapack/OvDataPack.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QString>

class OvProjectFile
{
public:
    static const QString mainFileName;    // "Project.y4"
    static const QString tempSuffix;      // appended to the target while it is written
    static const QString crashCopyName;   // the crash copy in the backup folder
    static const QString thumbnailFolder; // "thumbnail"
    static const QString coverName;       // "project.jpg"

    // The document of the root pack; false, with a reason, when it cannot be
    // made or would be larger than a project file may be (the reader's limit).
    static bool renderDocument(const OvDataPack &root, QByteArray &document, QString *error = nullptr);
    // Writes the document to target + tempSuffix, flushes it to the disk and
    // renames it over the target. On any error the target stays as it was,
    // the temporary file is removed and false is returned with a reason.
    static bool writeDocument(const QString &target, const OvDataPack &root, QString *error = nullptr);
    static bool writeDocumentBytes(const QString &target, const QByteArray &document, QString *error = nullptr);
    // The root element of the file, bounded against hostile documents; a null
    // handle when the file cannot be read or is no sound XML.
    static OvDataPack readDocument(const QString &path, QString *error = nullptr);
    // The root element's attributes alone; empty when unreadable.
    static QMap<QString, QString> readHeader(const QString &path);

    // A GUID in braces: the only text that may name a picture file or a
    // project's data folder.
    static bool isGuid(const QString &text);

    // The pictures of `folder`/thumbnail become `images` (JPEG, keys that
    // are no GUID left out) in two steps. writePictures writes every
    // picture, each one whole or not at all; the pictures that
    // are no longer in `images` stay, so the project on disk keeps all of
    // its pictures until its new main file is in place.
    // With `lastWritten` (each key's picture as last written there, by its
    // cache key), a picture written before and still in its file is not
    // encoded and synced again.
    static bool writePictures(const QString &folder, const QMap<QString, QPixmap> &images, QString *error = nullptr,
                              QHash<QString, qint64> *lastWritten = nullptr);
    // writePictures in its three steps: the pictures to write, as images
    // (on the window's thread); their files (on any thread); and what was
    // written, noted for the next save.
    static QMap<QString, QImage> picturesToWrite(const QString &folder, const QMap<QString, QPixmap> &images,
                                                 const QHash<QString, qint64> *lastWritten);
    static bool writePictureImages(const QString &folder, const QMap<QString, QImage> &pictures,
                                   QString *error = nullptr);
    static void notePicturesWritten(const QMap<QString, QPixmap> &images, const QMap<QString, QImage> &written,
                                    QHash<QString, qint64> *lastWritten);
    // Removes the pictures of `folder`/thumbnail that are not in `images`,
    // and temporary files a killed save left there.
    static void removeOtherPictures(const QString &folder, const QMap<QString, QPixmap> &images);
    // Removes what saves killed part-way left beside a project: temporary
    // files in the main file's folder, the data folder, its pictures and its
    // backup folder.
    static void removeStaleTemporaries(const QString &mainPath, const QString &dataFolder);
    // Writes a picture as a JPEG through the safe writer.
    static bool writeJpeg(const QString &path, const QImage &picture, QString *error = nullptr);
    // The pictures of `folder`/thumbnail, keyed by their base names.
    static void loadImages(const QString &folder, QMap<QString, QPixmap> &images);

    // Both separators: paths of files made on Windows keep "\".
    static int lastSeparator(const QString &path);
    static QString folderOf(const QString &path);
};
