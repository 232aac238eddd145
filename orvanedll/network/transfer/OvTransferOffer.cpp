#include "network/transfer/OvTransferOffer.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>

OvDataPack OvTransferOffer::toPack() const
{
    OvDataPack pack;
    OvDataPack::pack(pack, path, entryBytes(entry), files);
    return pack;
}

QByteArray OvTransferOffer::entryBytes(const OvMD5CacheEntry &entry)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << entry;
    return bytes;
}

bool OvTransferOffer::readEntry(const QByteArray &bytes, OvMD5CacheEntry &entry, bool digestRequired)
{
    if (bytes.isEmpty() || bytes.size() > maxEntryBytes)
        return false;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    OvMD5CacheEntry read;
    in >> read;
    const bool digestFits = read.md5.size() == 16 || (!digestRequired && read.md5.isEmpty());
    if (in.status() != QDataStream::Ok || !digestFits || read.suffix.size() > maxPathLength)
        return false;
    entry = read;
    return true;
}

bool OvTransferOffer::cleanRelativeName(const QString &name, QString &clean)
{
    if (name.isEmpty() || name.size() > maxPathLength)
        return false;
    QString slashed = name;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (slashed.startsWith(QLatin1Char('/')) || slashed.contains(QLatin1Char(':'))
        || slashed.contains(QChar(0)))
        return false;
    const QStringList parts = slashed.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    clean = slashed;
    return true;
}

QString OvTransferOffer::placeInside(const QString &folder, const QString &name)
{
    QString clean;
    if (folder.isEmpty() || !cleanRelativeName(name, clean))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString place = QDir::cleanPath(root + QLatin1Char('/') + clean);
    if (!place.startsWith(root + QLatin1Char('/')))
        return QString();
    return place;
}

bool OvTransferOffer::fromPack(const OvDataPack &pack, OvTransferOffer &offer, QString *why, bool digestRequired)
{
    auto refuse = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return false;
    };
    const QVariant path = pack.value(OvDataPack::positionalKey(0));
    const QVariant entry = pack.value(OvDataPack::positionalKey(1));
    const QVariant files = pack.value(OvDataPack::positionalKey(2));
    if (path.userType() != QMetaType::QString || entry.userType() != QMetaType::QByteArray
        || files.userType() != QMetaType::QStringList)
        return refuse("fields of the wrong type");
    OvTransferOffer read;
    read.path = path.toString();
    if (read.path.isEmpty() || read.path.size() > maxPathLength)
        return refuse("no path, or a path too long");
    if (!readEntry(entry.toByteArray(), read.entry, digestRequired))
        return refuse("unreadable description");
    if (read.entry.size == 0)
        return refuse("nothing to send");
    read.files = files.toStringList();
    if (read.files.isEmpty() || read.files.size() > maxFiles)
        return refuse("no file list, or one too long");
    if (!read.entry.isDir && read.files.size() != 1)
        return refuse("a single file offered with several names");
    for (const QString &name : qAsConst(read.files)) {
        if (name.size() > maxPathLength)
            return refuse("a file name too long");
        QString clean;
        if (read.entry.isDir && !cleanRelativeName(name, clean))
            return refuse("a file name that leaves the folder");
    }
    offer = read;
    return true;
}
