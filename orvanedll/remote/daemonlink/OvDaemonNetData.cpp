#include "remote/daemonlink/OvDaemonNetData.h"

#include "datapack/OvDataPackRecordWriter.h"

namespace OvDaemonLib {

void OvDaemonNetData::toPack(OvDataPack pack) const
{
    for (const OvDaemonNetDataItem &item : items) {
        OvDataPack child;
        item.toPack(child);
        pack.appendChild(child);
    }
}

QByteArray OvDaemonNetData::toByteArray() const
{
    // About what one machine's record takes, so the bytes grow rarely.
    constexpr int bytesPerItem = 560;
    OvDataPackRecordWriter writer(64 + bytesPerItem * items.size());
    writer.beginNode(0);
    writer.beginChildren(items.size());
    for (const OvDaemonNetDataItem &item : items)
        item.writeRecord(writer);
    writer.endNode();
    return writer.take();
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
