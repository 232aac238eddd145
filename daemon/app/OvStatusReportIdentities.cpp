#include "app/OvStatusReportIdentities.h"

#include "remote/daemonlink/OvDaemonNetDataItem.h"

#include "datapack/OvDataPackRecordWriter.h"
#include "network/link/OvNetData.h"

namespace {

// The same text, as written: a null text and an empty one compare equal
// but are written apart. Texts a record still shares are told at once.
bool sameText(const QString &kept, const QString &now)
{
    return kept.size() == now.size() && kept.isNull() == now.isNull()
           && (kept.constData() == now.constData() || kept == now);
}

} // namespace

bool OvStatusReportIdentities::Identity::holds(const OvNetData &node) const
{
    return sameText(name, node.name) && sameText(product, node.identifier) && sameText(version, node.version)
           && sameText(build, node.buildText) && address == node.address;
}

void OvStatusReportIdentities::write(OvDataPackRecordWriter &writer, int place, const OvNetData &node)
{
    if (place < size() && places[size_t(place)].holds(node)) {
        writer.append(places[size_t(place)].bytes);
        return;
    }
    if (place >= size())
        places.resize(size_t(place) + 1);
    Identity &kept = places[size_t(place)];
    kept.name = node.name;
    kept.address = node.address;
    kept.product = node.identifier;
    kept.version = node.version;
    kept.build = node.buildText;
    const int start = writer.size();
    OvDaemonLib::OvDaemonNetDataItem::writeIdentity(writer, kept.name, node.address.toString(), kept.product,
                                                    kept.version, kept.build);
    kept.bytes = writer.bytesFrom(start);
}

void OvStatusReportIdentities::keep(int count)
{
    if (count < size())
        places.resize(size_t(count));
}
