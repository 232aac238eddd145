#include "remote/daemonlink/OvOperateApp.h"

namespace OvDaemonLib {

void OvOperateApp::toPack(OvDataPack pack) const
{
    OvOrderedMap table;
    table.insert(QStringLiteral("appType"), appType);
    table.insert(QStringLiteral("appControl"), appControl);
    table.insert(QStringLiteral("appParam"), appParam);
    pack.setValues(table);
    OvCommandeBase::toPack(pack);
}

void OvOperateApp::fromPack(OvDataPack pack)
{
    appType = pack.value(QStringLiteral("appType")).toInt();
    appControl = pack.value(QStringLiteral("appControl")).toInt();
    appParam = pack.value(QStringLiteral("appParam")).toStringList();
    OvCommandeBase::fromPack(pack);
}

} // namespace OvDaemonLib
