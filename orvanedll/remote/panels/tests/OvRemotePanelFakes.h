#pragma once
// What the remote windows' suites stand on: the station fakes with a local
// status record of their own, and the daemon-link commands the windows hand
// to the local daemon, kept in order (or refused, as a link that is down
// refuses them).
#include "remote/panels/OvDaemonCommandSender.h"
#include "shell/tests/OvStationFakes.h"

#include "datapack/OvDataPack.h"
#include "remote/OvStatusItemData.h"

#include <QList>

namespace OvRemotePanelTest {

class Stations : public OvTest::StationFakes
{
public:
    Record localItem() const override { return localRecord; }
    // A relation in some role is one of the related stations.
    bool hasConnection(const QString &name, int) const override { return related.contains(name); }
    OvNetData &addStation(const QString &address, int role, bool connected = true)
    {
        OvNetData node;
        node.address = QHostAddress(address);
        node.identifier = QStringLiteral("Orvane");
        node.role = role;
        return addNode(node, connected);
    }
    // A record as the manager keeps one.
    Record addRecord(const QString &address, int sources, int expectedRole, int statusFlags = 0x3FF)
    {
        auto record = QSharedPointer<OvStatusItemData>::create();
        record->address = QHostAddress(address);
        record->key = address + QStringLiteral(":Orvane");
        record->connectionName = record->key;
        record->daemonKey = record->key;
        record->machineName = QStringLiteral("m-") + address;
        record->product = QStringLiteral("Orvane");
        record->version = QStringLiteral("4.1");
        record->sourceFlags = sources;
        record->expectedRole = expectedRole;
        record->role = expectedRole;
        record->statusFlags = statusFlags;
        statusItems.append(record);
        return record;
    }
    Record makeLocal(const QString &address = QStringLiteral("10.0.0.1"))
    {
        localRecord = addRecord(address, OvStatusItemData::SourceLocal, 2);
        return localRecord;
    }

    Record localRecord;
};

struct SentCommand
{
    int type = 0;
    OvDataPack pack;
};

// Keeps the commands; `linkUp` false refuses them.
class DaemonCommands
{
public:
    DaemonCommands()
    {
        OvDaemonCommandSender::setSender([this](int type, const OvDataPack &pack) {
            if (!linkUp)
                return false;
            sent.append({type, pack.clone()});
            return true;
        });
    }
    ~DaemonCommands() { OvDaemonCommandSender::setSender(nullptr); }
    QList<int> types() const
    {
        QList<int> list;
        for (const SentCommand &command : sent)
            list.append(command.type);
        return list;
    }

    bool linkUp = true;
    QList<SentCommand> sent;
};

} // namespace OvRemotePanelTest
