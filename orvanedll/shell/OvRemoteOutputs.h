#pragma once
// The outputs of the open project that other machines carry, as the display
// footer needs them. The output manager installs itself; until then there
// are none.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QString>

struct OvRemoteOutput
{
    QString address;     // the display machine's address text
    QString userName;    // the output's name for the operator
};

class OvRemoteOutputs : public OvInstalledSeam<OvRemoteOutputs>
{
public:
    virtual ~OvRemoteOutputs() = default;

    virtual QList<OvRemoteOutput> remoteOutputs() const { return {}; }
    // Makes the station network know the display nodes the outputs name.
    virtual void syncDisplayNodes() {}
};
