#include "remote/daemonlink/OvStartApp.h"

namespace OvDaemonLib {

void OvStartApp::toPack(OvDataPack pack) const
{
    OvOrderedMap table;
    table.insert(QStringLiteral("appType"), appType);
    table.insert(QStringLiteral("appModel"), appModel);
    pack.setValues(table);
    OvCommandeBase::toPack(pack);
}

void OvStartApp::fromPack(OvDataPack pack)
{
    appType = pack.value(QStringLiteral("appType")).toInt();
    appModel = pack.value(QStringLiteral("appModel")).toInt();
    OvCommandeBase::fromPack(pack);
}

} // namespace OvDaemonLib
