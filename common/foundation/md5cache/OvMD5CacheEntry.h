#pragma once
// What the MD5 cache knows about one file or folder. Its data-stream form
// (the six fields in order) is what the station network sends and what the
// index file "cache.dat" stores after each key.
#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QString>

struct OvMD5CacheEntry
{
    QByteArray md5;        // 16 raw digest bytes of the content fingerprint
    quint64 size = 0;      // file size, or the total size of a folder's files
    QDateTime lastAccess;  // local time of the last look-up or of creation
    QDateTime lastModified;// the file's modification time when md5 was computed
    QString suffix;        // text after the last dot of the name, without the dot
    bool isDir = false;

    bool isEmpty() const { return md5.isEmpty(); }
    bool operator==(const OvMD5CacheEntry &other) const;
    bool operator!=(const OvMD5CacheEntry &other) const { return !(*this == other); }
};

QDataStream &operator<<(QDataStream &stream, const OvMD5CacheEntry &entry);
QDataStream &operator>>(QDataStream &stream, OvMD5CacheEntry &entry);
