#include "ovconfig/OvConfigFile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
        QDataStream map(&payload, QIODevice::WriteOnly);
        map.setVersion(QDataStream::Qt_5_12);
        map << values;
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << kMagic << kFormatVersion << payload << mapDigest(payload);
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
    in >> payload >> digest;
    if (in.status() != QDataStream::Ok || !in.atEnd() || digest != mapDigest(payload)) {
        *error = QStringLiteral("damaged settings file (checksum mismatch or truncated)");
        return ReadResult::Corrupt;
    }
    QDataStream map(payload);
    map.setVersion(QDataStream::Qt_5_12);
    QVariantMap read;
    map >> read;
    if (map.status() != QDataStream::Ok || !map.atEnd()) {
        *error = QStringLiteral("damaged settings map");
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Settings may hold passwords and tokens: readable by the owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = encode(values);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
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
