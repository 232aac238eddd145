#include "remote/daemonlink/OvUpgradeApp.h"

namespace OvDaemonLib {

void OvUpgradeApp::toPack(OvDataPack pack) const
{
    OvOrderedMap table;
    table.insert(QStringLiteral("filePath"), filePath);
    pack.setValues(table);
    OvCommandeBase::toPack(pack);
}

void OvUpgradeApp::fromPack(OvDataPack pack)
{
    filePath = pack.value(QStringLiteral("filePath")).toString();
    OvCommandeBase::fromPack(pack);
}

} // namespace OvDaemonLib
