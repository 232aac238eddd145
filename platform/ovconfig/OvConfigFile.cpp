#include "ovconfig/OvConfigFile.h"

#include "datapack/OvVariantStreamReader.h"
#include "datapack/OvVariantStreamWriter.h"
#include "safefile/OvSafeFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray mapDigest(const QByteArray& payload)
{
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
}

} // namespace

QByteArray OvConfigFile::encode(const QVariantMap& values)
{
    QByteArray payload;
    {
        // A value that could not be read back is written as an invalid one,
        // so one bad value never costs the whole file at the next start.
        QDataStream map(&payload, QIODevice::WriteOnly);
        map.setVersion(QDataStream::Qt_5_12);
        OvVariantStreamWriter::writeMap(map, values);
    }
    return fileAround(payload);
}

QByteArray OvConfigFile::fileAround(const QByteArray& mapBytes)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << kMagic << kFormatVersion << mapBytes << mapDigest(mapBytes);
    return bytes;
}

OvConfigFile::ReadResult OvConfigFile::decode(const QByteArray& bytes, QVariantMap* values,
                                              QString* error)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic) {
        *error = QStringLiteral("not a settings file (bad header)");
        return ReadResult::Corrupt;
    }
    if (version > kFormatVersion) {
        *error = QStringLiteral("written by a newer version (format %1)").arg(version);
        return ReadResult::NewerFormat;
    }
    QByteArray payload, digest;
    OvVariantStreamReader fields(in);
    if (!fields.readBytes(payload) || !fields.readBytes(digest) || !in.atEnd() || digest != mapDigest(payload)) {
        *error = QStringLiteral("damaged settings file (checksum mismatch or truncated)");
        return ReadResult::Corrupt;
    }
    // A valid checksum only says the file was written whole, not by us:
    // the map is read with the bounded reader all outside data goes through.
    QDataStream map(payload);
    map.setVersion(QDataStream::Qt_5_12);
    OvVariantStreamReader reader(map);
    QVariantMap read;
    if (!reader.readVariantMap(read)) {
        *error = QStringLiteral("damaged settings map: %1").arg(reader.errorString());
        return ReadResult::Corrupt;
    }
    if (!map.atEnd()) {
        *error = QStringLiteral("damaged settings map: data after the map");
        return ReadResult::Corrupt;
    }
    *values = read;
    return ReadResult::Ok;
}

OvConfigFile::ReadResult OvConfigFile::read(const QString& path, QVariantMap* values,
                                            QString* error)
{
    QFile file(path);
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return ReadResult::Unreadable;
    }
    if (file.size() > kMaxFileSize) {
        *error = QStringLiteral("settings file too large (%1 bytes)").arg(file.size());
        return ReadResult::Corrupt;
    }
    return decode(file.readAll(), values, error);
}

bool OvConfigFile::write(const QString& path, const QVariantMap& values, QString* error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create folder %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    OvSafeFile file(path);
    // Settings may hold passwords and tokens: readable by the owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = encode(values);
    if (!file.open() || file.device()->write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString().isEmpty() ? file.device()->errorString() : file.errorString();
        file.cancel();
        return false;
    }
    return true;
}

QString OvConfigFile::setAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".corrupt-") + stamp;
    for (int n = 1; QFile::exists(target); ++n)
        target = path + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
    return QFile::rename(path, target) ? target : QString();
}
