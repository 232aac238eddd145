#pragma once
// Operate an auxiliary program on the machine connectName: appType 3 is the
// VNC server, appControl 1 starts it and 2 stops it; appParam travels but
// nothing reads it.
#include "remote/daemonlink/OvCommandeBase.h"

#include <QStringList>

namespace OvDaemonLib {

class OvOperateApp : public OvCommandeBase
{
public:
    void toPack(OvDataPack pack) const override;
    void fromPack(OvDataPack pack) override;

    int appType = 0;
    int appControl = 0;
    QStringList appParam;
};

} // namespace OvDaemonLib
