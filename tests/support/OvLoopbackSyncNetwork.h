#pragma once
// The station network with its lock-step points over a loopback station:
// node records and data as OvLoopbackSDNetwork carries them, plus the inner
// pointer of OvLoopbackSyncClient, which the main thread's points
// (OvNetPointer) reach through this seam. Installed while it lives.
//
// A multi-station test gives every station (in this process or a child
// process) one LoopbackStation with the group's secret, one
// OvLoopbackStationNetwork (commands are forwarded and a peer's command runs
// with its origin) and one OvLoopbackSyncNetwork, made after it; the
// stations join each other, "FrameSynchro" is switched on, and a command
// executed on the top station runs on its peers with every OvNetPointer of
// its redo meeting at the same points:
//
//   OvTest::LoopbackStation station(name, role, secret);
//   OvLoopbackStationNetwork commands(station);
//   OvLoopbackSyncNetwork network(station, QStringLiteral("127.0.0.1"));
//   OvConfiger::instance()->setConfigValue(QStringLiteral("FrameSynchro"), true);
//   station.join(peerPort);
//   OvCMD::executeCommand(command);   // its redo makes an OvNetPointer
//
// Only one station per process may run commands (the command manager and
// the seams are per process); more stations of the lock-step run as child
// processes (see orvanedll/network/tests/OvLockStepProcessesTest.cpp).
// Header-only, so only suites that link the network area pull it in.
#include "support/OvLoopbackSDNetwork.h"
#include "support/OvLoopbackSyncClient.h"

class OvLoopbackSyncNetwork : public OvLoopbackSDNetwork
{
public:
    OvLoopbackSyncNetwork(OvTest::LoopbackStation &station, const QString &address)
        : OvLoopbackSDNetwork(station, address), client(station)
    {
    }

    bool canSync(bool localExecution) const override { return client.canSync(localExecution); }
    void beginSync(bool localExecution, int syncFlags) override
    {
        client.innerPointer()->beginSync(localExecution, syncFlags);
    }
    void updateSelf(const QString &name, int progress, const std::function<QVariant()> &result) override
    {
        client.innerPointer()->updateSelf(name, progress, result);
    }
    void finishSync() override { client.innerPointer()->finish(); }
    void quitSync() override { client.innerPointer()->quitSync(); }

    OvLoopbackSyncClient client;
};
