#pragma once
// The station waits of the program operations that run on every station in
// step: request 10001 (the listed programs have loaded) and 10006 (the
// switch detector is idle), answered by this station's own handler or asked
// of the peers of role groups. A wait that runs out of time is logged with
// the request and the peers, shown in the status bar, and answered false, so
// that the operation that needed it reports failure.
//
// Main thread; the waits turn events (timers drive them, no busy loop).
#include <QString>
#include <QStringList>

class OvStationWaits
{
public:
    enum Request { ProgramsLoaded = 10001, SwitchIdle = 10006 };
    // Backup, slave and display stations.
    static constexpr int replicaGroups = 4 | 8 | 16;
    static constexpr int localWaitMs = 5000;
    static constexpr int peerWaitMs = 2000;

    // This station's answer to the request now.
    static bool answersHere(int request, const QStringList &programIds);
    static bool waitHere(int request, const QStringList &programIds, int timeoutMs, const QString &operation);
    static bool askPeers(int request, const QStringList &programIds, int timeoutMs, const QString &operation);
    // waitHere for 10006 then askPeers for it.
    static bool waitForIdleStations(const QString &operation);

    // Logs a wait that ran out and shows it in the status bar.
    static void reportTimeOut(int request, const QString &peers, int timeoutMs, const QString &operation);
};
