#pragma once
// What a project export copies, worked out from the project's pack before
// anything is written: which media-library items are used, which go along,
// and the one list of files (with their sizes) that both the space check and
// the copy job work from, so the bytes counted are the bytes copied.
#include "datapack/OvDataPack.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class OvExportProjectPlan
{
public:
    // Media kinds whose files go along: video, audio, picture, the office
    // documents and picture sequences (a folder).
    static constexpr int copiedKinds = 0x1000e047;
    static constexpr int pictureSequenceKind = 0x10000000;

    struct FileCopy
    {
        QString source;
        QString destination;
        qint64 size = 0;
    };

    // Sets the run-time value "used" of every media-library item: whether a
    // play list, the temporary library or a pre-plan names its id.
    static void markUsedMedia(const OvDataPack &root);

    // Works out the export of `root` into `mediaFolder` (nothing is changed):
    // every item is kept or removed, every kept file is given its copy.
    // `newGuid` names the copies.
    OvExportProjectPlan(const OvDataPack &root, bool allMedia, const QString &mediaFolder,
                        const std::function<QString()> &newGuid);

    qint64 totalBytes() const { return total; }
    const QVector<FileCopy> &files() const { return copies; }
    // Folders the copy makes even when nothing lands in them.
    const QStringList &folders() const { return copyFolders; }
    // Source path -> destination of each distinct media path that is copied.
    const QMap<QString, QString> &copyMap() const { return destinations; }
    // Media paths that are missing and entries of folders that are not
    // copied (symbolic links), for the end message.
    const QStringList &skipped() const { return notCopied; }

    // Removes the left-out items and points the kept ones, and the play
    // lists' entries and tabs' items of the same files, at their copies; a missing file
    // keeps its path.
    void apply();

private:
    void addMedia(OvDataPack pack, const std::function<QString()> &newGuid);
    void addFolder(const QString &source, const QString &destination, bool pictureSequence);

    OvDataPack exported = OvDataPack::nullHandle();
    QVector<OvDataPack> removals;
    QVector<OvDataPack> kept;
    QVector<FileCopy> copies;
    QStringList copyFolders;
    QMap<QString, QString> destinations;
    QStringList notCopied;
    QString mediaFolder;
    qint64 total = 0;
};
