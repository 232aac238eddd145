#pragma once
// The station network's records kept in the settings, in their stored
// forms (Qt data streams at version 18, Base64 in the setting):
// - the relation lists ("OrvaneConnectionName"): local role, then peer
//   role, to peer keys; the older layout "1.0" holds one map of peer role
//   to peer keys;
// - the node table ("SDNetworkConnectionData"): an int32 count, then peer
//   key and record in the plain form, from the last key to the first;
// - the older plain table of connection passwords ("SDNetworkConnectionPwd"
//   before it was sealed): a map of full key to password.
// Readers take whatever the settings file holds: a stream that fails or
// holds more than the bounds gives an empty result, never half of one.
#include "network/link/OvNetData.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class OvStationSettingsRecords
{
public:
    using RelationLists = QMap<int, QMap<int, QStringList>>;
    // No list, table or map holds more entries.
    static constexpr int mostEntries = 4096;

    static QByteArray relationListsBytes(const RelationLists &lists);
    // `oldLayout`: the "1.0" form, read as the lists of local role 2.
    static RelationLists readRelationLists(const QByteArray &bytes, bool oldLayout);

    static QByteArray nodeTableBytes(const QMap<QString, OvNetData> &table);
    // Valid records only.
    static QMap<QString, OvNetData> readNodeTable(const QByteArray &bytes);

    static QMap<QString, QString> readPlainPasswords(const QByteArray &bytes);
};
