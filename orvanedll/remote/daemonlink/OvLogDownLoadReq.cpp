#include "remote/daemonlink/OvLogDownLoadReq.h"

namespace OvDaemonLib {

void OvLogDownLoadReq::toPack(OvDataPack pack) const
{
    OvOrderedMap table;
    table.insert(QStringLiteral("filePath"), filePath);
    pack.setValues(table);
    OvCommandeBase::toPack(pack);
}

void OvLogDownLoadReq::fromPack(OvDataPack pack)
{
    filePath = pack.value(QStringLiteral("filePath")).toString();
    OvCommandeBase::fromPack(pack);
}

} // namespace OvDaemonLib
