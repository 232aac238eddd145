#pragma once
// The record of one station of the station network: its name, address, role,
// identifier and version, and the station it is bound to, with a table of
// named data packs the station publishes. The short form streams the record without its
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
    // No station name, identifier or version is longer.
    static constexpr int maxTextLength = 256;
    // No key is longer: an address, ":" and an identifier.
    static constexpr int maxKeyLength = maxTextLength + 64;

    qint32 magic = 0;
    QString name;
    QHostAddress address;
    qint32 role = 0;          // role bits; 0 for an unknown station
    QString identifier;       // the product, second part of the key
    QString version;
    QString boundKey;         // key of the station this one is bound to
    QMap<QString, OvDataPack> data;

    // Magic 1234 and an identifier.
    bool isValid() const { return magic == validMagic && !identifier.isEmpty(); }
    // "address:identifier", the full key of the station: the key of its
    // password and state.
    QString key() const;
    // The name the network knows the station by: the bare address of a
    // display end, the full key of any other.
    QString peerKey() const;
    // An address a station may have: an IPv4 or IPv6 host address, not the
    // unspecified, broadcast or multicast address.
    static bool isStationAddress(const QHostAddress &address);
    // The part of a key before its last ":" (the whole text without one).
    static QString addressOfKey(const QString &key);

    QByteArray toShortBytes() const;
    // False, leaving `into` alone, for bytes that are not a whole short
    // record with a valid magic, an identifier and texts of bounded length.
    static bool fromShortBytes(const QByteArray &bytes, OvNetData &into);
};
