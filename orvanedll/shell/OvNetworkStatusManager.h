#pragma once
// The stations' live states as the remote-management link keeps them: one
// item per known station with its state bits. The link installs itself;
// until then no station has a state.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

struct OvStatusItemData
{
    // State bits: each set bit is a condition met.
    enum : quint32 {
        Reachable = 0x1,
        ProgramDetected = 0x2,
        VersionsMatch = 0x8,
        NotHeldByOther = 0x20,
        ClockSynchronised = 0x40,
        PasswordAccepted = 0x80,
        ConnectionStarted = 0x100,
        ControlEndAllowed = 0x200,
    };
    QString statusKey;        // the node name
    QString connectionKey;
    int roleBits = 0;
    int modeValue = 0;        // the station's work mode (1: control-end mode)
    QString holderKey;
    quint32 stateBits = 0;
};

class OvNetworkStatusManager : public OvInstalledSeam<OvNetworkStatusManager>
{
public:
    virtual ~OvNetworkStatusManager() = default;

    virtual QList<QSharedPointer<OvStatusItemData>> statusItems() const { return {}; }
    // Asks the station again after its password changed.
    virtual void recomputeState(const QString &connectionKey) { (void)connectionKey; }
};
