// Fuzz target: the station network's records as the settings file holds
// them. The first byte picks the record: 0, the relation lists in the
// current layout; 1, in the older layout; 2, the node table; 3, the older
// plain table of connection passwords. Whatever reads stays within the
// bounds, and what the writers make of it reads back the same.
#include "OvFuzzQt.h"

#include "network/link/OvStationSettingsRecords.h"

#include <QDataStream>

namespace {

void relationLists(const QByteArray &bytes, bool oldLayout)
{
    const OvStationSettingsRecords::RelationLists lists = OvStationSettingsRecords::readRelationLists(bytes, oldLayout);
    OvFuzz::require(lists.size() <= OvStationSettingsRecords::mostEntries);
    if (oldLayout)
        OvFuzz::require(lists.isEmpty() || lists.keys() == QList<int>{2});
    const QByteArray again = OvStationSettingsRecords::relationListsBytes(lists);
    OvFuzz::require(OvStationSettingsRecords::readRelationLists(again, false) == lists);
}

void nodeTable(const QByteArray &bytes)
{
    const QMap<QString, OvNetData> table = OvStationSettingsRecords::readNodeTable(bytes);
    OvFuzz::require(table.size() <= OvStationSettingsRecords::mostEntries);
    for (const OvNetData &record : table)
        OvFuzz::require(record.isValid());
    const QMap<QString, OvNetData> again =
        OvStationSettingsRecords::readNodeTable(OvStationSettingsRecords::nodeTableBytes(table));
    OvFuzz::require(again.keys() == table.keys());
    for (const QString &key : table.keys())
        OvFuzz::require(again.value(key).key() == table.value(key).key()
                        && again.value(key).role == table.value(key).role);
}

void plainPasswords(const QByteArray &bytes)
{
    const QMap<QString, QString> table = OvStationSettingsRecords::readPlainPasswords(bytes);
    OvFuzz::require(table.size() <= OvStationSettingsRecords::mostEntries);
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    out << table;
    OvFuzz::require(OvStationSettingsRecords::readPlainPasswords(again) == table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 4) {
    case 0:
        relationLists(bytes, false);
        break;
    case 1:
        relationLists(bytes, true);
        break;
    case 2:
        nodeTable(bytes);
        break;
    default:
        plainPasswords(bytes);
        break;
    }
    return 0;
}
