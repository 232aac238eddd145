#include "network/link/OvStationSettingsRecords.h"

#include "envelope/OvRecordEnvelope.h"

#include <QDataStream>

namespace {

constexpr int masterRole = 2;

QDataStream &prepared(QDataStream &stream)
{
    stream.setVersion(OvRecordEnvelope::streamVersion);
    return stream;
}

// A count as Qt writes it before a map's or a list's entries, checked
// against the bound before anything is read.
bool boundedCount(QDataStream &in, quint32 *count)
{
    in >> *count;
    return in.status() == QDataStream::Ok && *count <= quint32(OvStationSettingsRecords::mostEntries);
}

bool readKeys(QDataStream &in, QStringList *keys)
{
    quint32 count = 0;
    if (!boundedCount(in, &count))
        return false;
    QStringList read;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        in >> key;
        if (in.status() != QDataStream::Ok || key.size() > OvNetData::maxKeyLength)
            return false;
        read.append(key);
    }
    *keys = read;
    return true;
}

bool readRoleLists(QDataStream &in, QMap<int, QStringList> *lists)
{
    quint32 count = 0;
    if (!boundedCount(in, &count))
        return false;
    QMap<int, QStringList> read;
    for (quint32 i = 0; i < count; ++i) {
        qint32 role = 0;
        QStringList keys;
        in >> role;
        if (in.status() != QDataStream::Ok || !readKeys(in, &keys))
            return false;
        read.insert(role, keys);
    }
    *lists = read;
    return true;
}

} // namespace

QByteArray OvStationSettingsRecords::relationListsBytes(const RelationLists &lists)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepared(out) << lists;
    return bytes;
}

OvStationSettingsRecords::RelationLists OvStationSettingsRecords::readRelationLists(const QByteArray &bytes,
                                                                                     bool oldLayout)
{
    QDataStream in(bytes);
    prepared(in);
    RelationLists lists;
    if (oldLayout) {
        QMap<int, QStringList> old;
        if (readRoleLists(in, &old))
            lists.insert(masterRole, old);
        return lists;
    }
    quint32 count = 0;
    if (!boundedCount(in, &count))
        return {};
    for (quint32 i = 0; i < count; ++i) {
        qint32 localRole = 0;
        QMap<int, QStringList> inner;
        in >> localRole;
        if (in.status() != QDataStream::Ok || !readRoleLists(in, &inner))
            return {};
        lists.insert(localRole, inner);
    }
    return lists;
}

QByteArray OvStationSettingsRecords::nodeTableBytes(const QMap<QString, OvNetData> &table)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepared(out) << qint32(table.size());
    for (auto it = table.constEnd(); it != table.constBegin();) {
        --it;
        out << it.key() << it.value();
    }
    return bytes;
}

QMap<QString, OvNetData> OvStationSettingsRecords::readNodeTable(const QByteArray &bytes)
{
    QDataStream in(bytes);
    prepared(in);
    qint32 count = 0;
    in >> count;
    QMap<QString, OvNetData> table;
    if (in.status() != QDataStream::Ok || count < 0 || count > mostEntries)
        return table;
    for (qint32 i = 0; i < count; ++i) {
        QString key;
        OvNetData record;
        in >> key;
        if (in.status() != QDataStream::Ok || key.size() > OvNetData::maxKeyLength)
            return {};
        in >> record;
        if (in.status() != QDataStream::Ok)
            return {};
        if (record.isValid())
            table.insert(key, record);
    }
    return table;
}

QMap<QString, QString> OvStationSettingsRecords::readPlainPasswords(const QByteArray &bytes)
{
    // Written at the stream's default version, as that table always was.
    QDataStream in(bytes);
    quint32 count = 0;
    if (!boundedCount(in, &count))
        return {};
    QMap<QString, QString> table;
    for (quint32 i = 0; i < count; ++i) {
        QString key, password;
        in >> key >> password;
        if (in.status() != QDataStream::Ok || key.size() > OvNetData::maxKeyLength
            || password.size() > OvNetData::maxTextLength)
            return {};
        table.insert(key, password);
    }
    return table;
}
