#include "remote/daemonlink/OvRemoteLogInfo.h"

namespace OvDaemonLib {

void OvRemoteLogInfo::toPack(OvDataPack pack) const
{
    pack.appendChild(listing);
    OvCommandeBase::toPack(pack);
}

void OvRemoteLogInfo::fromPack(OvDataPack pack)
{
    if (pack.childCount() > 0)
        listing = pack.firstChild();
    OvCommandeBase::fromPack(pack);
}

} // namespace OvDaemonLib
