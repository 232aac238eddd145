#pragma once
// Start or restart the program on the machine connectName: appType 1 the
// main program (appModel 0 master, 1 backup, 2 slave), any other value the
// display-station program.
#include "remote/daemonlink/OvCommandeBase.h"

namespace OvDaemonLib {

class OvStartApp : public OvCommandeBase
{
public:
    void toPack(OvDataPack pack) const override;
    void fromPack(OvDataPack pack) override;

    int appType = 1;
    int appModel = 0;
};

} // namespace OvDaemonLib
