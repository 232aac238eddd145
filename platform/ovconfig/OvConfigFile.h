#pragma once
// The settings file: a small header (magic, format version), the settings map
// as a Qt data stream and a SHA-256 of that map, so a torn or edited file is
// recognised instead of being read as an empty store. Written through
// QSaveFile: a reader sees the old file or the new one, never half of one.
#include <QString>
#include <QVariantMap>

class OvConfigFile
{
public:
    enum class ReadResult { Ok, Missing, Unreadable, Corrupt, NewerFormat };

    static constexpr quint32 kMagic = 0x4F564346; // "OVCF"
    static constexpr quint32 kFormatVersion = 1;
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

    static ReadResult read(const QString& path, QVariantMap* values, QString* error);
    static bool write(const QString& path, const QVariantMap& values, QString* error);
    static QByteArray encode(const QVariantMap& values);
    // The file around map bytes as a QDataStream writes a QVariantMap:
    // header, the bytes, their checksum.
    static QByteArray fileAround(const QByteArray& mapBytes);
    static ReadResult decode(const QByteArray& bytes, QVariantMap* values, QString* error);

    // Renames a damaged file out of the way ("<name>.corrupt-<time>") and
    // returns the new name, or an empty text when it could not be moved.
    static QString setAside(const QString& path);
};
