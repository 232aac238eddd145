#pragma once
// The record of one station (magic 1234) or one daemon (magic 3721) of the
// station network: who it is, how to reach it and, in its full form, a
// table of named data packs it publishes.
//
// Three wire forms. The data-stream operators write the fields without the
// table (the form stored in settings, several records in one stream); the
// byte-array form adds the table when the record is full (form false); the
// bounded short form carries name, address, role, identifier, version and
// bound key alone. Every reader checks the stream and the lengths, since
// the bytes come from a peer or from a stored setting.
//
// A station record without an identifier is never sent on its own (its
// byte array is empty); in a stream it is written with the fields its reader
// reads back (1 to 5), so a stream of several records stays aligned.
#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QMap>
#include <QString>

class QDataStream;

class OvNetData
{
    Q_DECLARE_TR_FUNCTIONS(OvNetData)
public:
    static constexpr qint32 validMagic = 1234;
    static constexpr qint32 daemonMagic = 3721;
    // Role bits.
    enum Role { ControlEnd = 1, Master = 2, Backup = 4, Slave = 8, DisplayEnd = 16 };
    // No station name, identifier or version is longer.
    static constexpr int maxTextLength = 256;
    // No key is longer: an address, ":" and an identifier.
    static constexpr int maxKeyLength = maxTextLength + 64;
    // A published table holds at most this many packs.
    static constexpr int maxTableEntries = 1024;

    qint32 magic = validMagic;
    QString name;             // a daemon's node text (its host name)
    QHostAddress address;
    qint32 role = Master;     // role bits; a daemon's record has none
    QString identifier;       // the second part of the key; a daemon's product
    QString version;
    quint32 port = 0;         // TCP port of the station's network core
    bool bound = false;
    QString boundKey;         // key of the station this one is bound to
    QHostAddress broadcast;
    QString instanceText;     // a daemon's instance id
    bool form = true;         // true: short, the table does not follow
    QString buildText;
    QString extraText;        // the adapter's hardware address
    bool allowRelation = true;
    QMap<QString, OvDataPack> data;

    bool isDaemon() const { return magic == daemonMagic; }
    // A station or daemon record with an identifier (a daemon's product).
    bool isValid() const { return (magic == validMagic || magic == daemonMagic) && !identifier.isEmpty(); }
    // "address:identifier", the full key of the station: the key of its
    // password and state.
    QString key() const;
    // The name the network knows the station by: the bare address of a
    // display end, the full key of any other; a daemon's is always full.
    QString peerKey() const;
    // Two daemon records name the same daemon.
    bool sameDaemon(const OvNetData &other) const;
    // Takes what a received record says about the station; the table only
    // from a full record, so a short heart-beat keeps the last full table.
    void update(const OvNetData &received);

    // The name of one role bit, translated; empty for anything else.
    static QString roleName(int role);
    // The 16-bit mask of every bit above the highest bit of a positive n.
    static quint16 maskAboveHighestBit(int n);

    // An address a station may have: an IPv4 or IPv6 host address, not the
    // unspecified, broadcast or multicast address.
    static bool isStationAddress(const QHostAddress &address);
    // The part of a key before its last ":" (the whole text without one).
    static QString addressOfKey(const QString &key);

    // The record with `form` stored, then the table when not short; empty
    // for a station record without an identifier.
    QByteArray toByteArray(bool shortForm) const;
    // False, leaving `into` alone, for bytes that do not read soundly.
    static bool fromByteArray(const QByteArray &bytes, OvNetData &into);

    QByteArray toShortBytes() const;
    // False, leaving `into` alone, for bytes that are not a whole short
    // record with a valid magic, an identifier and texts of bounded length.
    static bool fromShortBytes(const QByteArray &bytes, OvNetData &into);

    // The fields without the table. Reading fails the stream (ReadCorruptData)
    // on texts beyond their bound.
    friend QDataStream &operator<<(QDataStream &stream, const OvNetData &record);
    friend QDataStream &operator>>(QDataStream &stream, OvNetData &record);

private:
    bool carriesDetails() const { return magic == validMagic && !identifier.isEmpty(); }
    bool textsBounded() const;
    void writeFields(QDataStream &stream) const;
    void readFields(QDataStream &stream);
    static void writeTable(QDataStream &stream, const QMap<QString, OvDataPack> &table);
    static bool readTable(QDataStream &stream, QMap<QString, OvDataPack> &table);
};

Q_DECLARE_METATYPE(OvNetData)
