#pragma once
// the installer file: 13009 sends it to the machine connectName, 13012 has that machine run it.
#include "remote/daemonlink/OvCommandeBase.h"

namespace OvDaemonLib {

class OvUpgradeApp : public OvCommandeBase
{
public:
    void toPack(OvDataPack pack) const override;
    void fromPack(OvDataPack pack) override;

    QString filePath;
};

} // namespace OvDaemonLib
