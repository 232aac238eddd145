#pragma once
// The record of one station of the station network: its name, address, role
// and the station that holds its connection, with a table of named data
// packs the station publishes. The short form streams the record without its
// table; reading it back checks every field, since the bytes come from a
// peer or from a project file.
#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QString>

class OvNetData
{
public:
    static constexpr qint32 validMagic = 1234;
    // Role bits.
    enum Role { ControlEnd = 1, Master = 2, Backup = 4, Slave = 8, DisplayEnd = 16 };
    // No station name or key is longer.
    static constexpr int maxTextLength = 256;

    qint32 magic = 0;
    QString name;
    QHostAddress address;
    qint32 role = 0;
    QString connectedBy;
    QMap<QString, OvDataPack> data;

    // Magic 1234 and a name.
    bool isValid() const { return magic == validMagic && !name.isEmpty(); }
    // "address:name", the connection key of the station.
    QString key() const;
    // An address a station may have: an IPv4 or IPv6 host address, not the
    // unspecified, broadcast or multicast address.
    static bool isStationAddress(const QHostAddress &address);
    // The part of a key before its last ":" (the whole text without one).
    static QString addressOfKey(const QString &key);

    QByteArray toShortBytes() const;
    // False, leaving `into` alone, for bytes that are not a whole short
    // record with a valid magic, a name and texts of bounded length.
    static bool fromShortBytes(const QByteArray &bytes, OvNetData &into);
};
