#pragma once
// the path of a log file on the machine connectName, as its listing gave it.
#include "remote/daemonlink/OvCommandeBase.h"

namespace OvDaemonLib {

class OvLogDownLoadReq : public OvCommandeBase
{
public:
    void toPack(OvDataPack pack) const override;
    void fromPack(OvDataPack pack) override;

    QString filePath;
};

} // namespace OvDaemonLib
