#include "remote/daemonlink/OvDaemonNetData.h"

namespace OvDaemonLib {

void OvDaemonNetData::toPack(OvDataPack pack) const
{
    for (const OvDaemonNetDataItem &item : items) {
        OvDataPack child;
        item.toPack(child);
        pack.appendChild(child);
    }
}

void OvDaemonNetData::fromPack(OvDataPack pack)
{
    const int count = qMin(pack.childCount(), maxItems);
    for (int i = 0; i < count; ++i) {
        OvDaemonNetDataItem item;
        item.fromPack(pack.childAt(i));
        items.append(item);
    }
}

} // namespace OvDaemonLib
