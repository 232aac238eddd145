#include "md5cache/OvMD5CacheEntry.h"

#include "datapack/OvStreamDateTime.h"

bool OvMD5CacheEntry::operator==(const OvMD5CacheEntry &other) const
{
    return md5 == other.md5 && size == other.size && lastAccess == other.lastAccess
        && lastModified == other.lastModified && suffix == other.suffix && isDir == other.isDir;
}

QDataStream &operator<<(QDataStream &stream, const OvMD5CacheEntry &entry)
{
    stream << entry.md5 << entry.size << entry.lastAccess << entry.lastModified << entry.suffix
           << entry.isDir;
    return stream;
}

// Entries arrive from other stations: the date-times are read without Qt's
// own reader, which would take a zone name from the data as a file name.
QDataStream &operator>>(QDataStream &stream, OvMD5CacheEntry &entry)
{
    OvMD5CacheEntry read;
    stream >> read.md5 >> read.size;
    if (!OvStreamDateTime::readDateTime(stream, read.lastAccess)
        || !OvStreamDateTime::readDateTime(stream, read.lastModified))
        return stream;
    stream >> read.suffix >> read.isDir;
    if (stream.status() == QDataStream::Ok)
        entry = read;
    return stream;
}
