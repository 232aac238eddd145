#pragma once
// The offer a sending station makes before a job (request -2): the path it
// sends, the MD5 cache's description of it (a Qt data stream of the six
// entry fields) and the files it will send, each named by its path
// relative to the directory with "\" between folders, or the one path of a
// single-file job. Also the rule by which a receiver turns such a relative
// name into a place inside the job's folder.
//
// Read from a peer: every field is bounded and checked, and an offer that
// fails any check is refused whole.
#include "datapack/OvDataPack.h"
#include "md5cache/OvMD5CacheEntry.h"

#include <QString>
#include <QStringList>

class OvTransferOffer
{
public:
    static constexpr int maxPathLength = 4096;
    static constexpr int maxFiles = 1000000;
    static constexpr int maxEntryBytes = 4096;

    QString path;
    OvMD5CacheEntry entry;
    QStringList files;

    OvDataPack toPack() const;
    static QByteArray entryBytes(const OvMD5CacheEntry &entry);

    // False, with the reason, unless the pack holds a path, a readable entry
    // with a 16-byte digest (or none, where no digest is required) and a
    // size, and a bounded file list: one name for a single file, relative
    // names that pass `cleanRelativeName` for a directory.
    static bool fromPack(const OvDataPack &pack, OvTransferOffer &offer, QString *why = nullptr,
                         bool digestRequired = true);
    static bool readEntry(const QByteArray &bytes, OvMD5CacheEntry &entry, bool digestRequired = true);

    // A directory job's file name as a relative path with "/" between
    // folders; false for an absolute name, a drive letter, and empty, "." or
    // ".." parts.
    static bool cleanRelativeName(const QString &name, QString &clean);
    // The file's place inside `folder`, which it must not leave; empty when
    // the name is refused.
    static QString placeInside(const QString &folder, const QString &name);
};
