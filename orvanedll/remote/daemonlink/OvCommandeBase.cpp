#include "remote/daemonlink/OvCommandeBase.h"

namespace OvDaemonLib {

void OvCommandeBase::toPack(OvDataPack pack) const
{
    pack.setValue(QStringLiteral("connectName"), connectName);
}

void OvCommandeBase::fromPack(OvDataPack pack)
{
    connectName = pack.value(QStringLiteral("connectName")).toString();
}

} // namespace OvDaemonLib
