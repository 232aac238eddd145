#pragma once
// Bit words and handles shared by every command and the command manager.
//
// Three words meet when a command is forwarded to peer stations:
//  - the attribute set a command class states (what it may do);
//  - the sync-flag word of one command instance (what this instance allows);
//  - the forwarding flags computed from both, which travel with the command.
#include <QFlags>
#include <QString>

#include <any>
#include <memory>

namespace OvCMD {

class OvCommandBase;
using CommandPtr = std::shared_ptr<OvCommandBase>;

// Per command class, returned by `attributes`.
enum RemoteCommandAttribute : int {
    NoRemoteAttribute = 0x00,
    ForwardToGroupA = 0x01,         // forwarding flag 0x04 when sync bit 0x01 is set
    ForwardToGroupB = 0x02,         // forwarding flag 0x08 when sync bit 0x02 is set
    ForwardToGroupC = 0x04,         // forwarding flag 0x10 when sync bit 0x04 is set
    ForwardWhenSyncDisabled = 0x08, // forward even with "SyncCommandEnable" off
    KeepInHistory = 0x10,           // recorded in the manager's undo history
    ForwardFromControlEnd = 0x20,   // at a control end, flag 0x02 when sync bit 0x10 is set
};
Q_DECLARE_FLAGS(RemoteCommandAttributes, RemoteCommandAttribute)

// Bits of the sync-flag word of one command instance.
enum SyncFlag : int {
    SyncGroupA = 0x01,
    SyncGroupB = 0x02,
    SyncGroupC = 0x04,
    SyncFromPeer = 0x08,       // the command came from a peer station
    SyncFromControlEnd = 0x10,
    DefaultSyncWord = 0x17,
};

// Bits of the forwarding flags handed to the station network.
enum ForwardingFlag : int {
    ForwardingControlEnd = 0x02,
    ForwardingGroupA = 0x04,
    ForwardingGroupB = 0x08,
    ForwardingGroupC = 0x10,
};

// Role value of a control-end station as the station network reports it.
constexpr int ControlEndRole = 1;

// Where a command received from a peer came from, as the station network
// saw it: the peer's address, the role bits it holds and whether it proved
// knowledge of the station group's secret. Commands whose effect a peer must
// be trusted for check it where they run.
struct CommandOrigin
{
    QString address;
    int role = 0;
    bool proven = false;
    // The network's name of the connection it came on (its lock-step points
    // report to that station).
    QString connection{};
};

// What `executeCommand` tells its caller: whether the command ran, and its
// result. A refused command (failed precondition, not accepted from a peer)
// has `executed` false, so a refusal never reads as success.
struct ExecuteResult
{
    bool executed = false;
    std::any result;

    explicit operator bool() const { return executed; }
};

} // namespace OvCMD

Q_DECLARE_OPERATORS_FOR_FLAGS(OvCMD::RemoteCommandAttributes)
