// Fuzz target: what a peer station sends the output manager. The first byte
// picks: 0, a node record's short form (from a peer, or the cache a project
// file keeps in an output record), which either reads whole and writes back
// as the same bytes or leaves the record untouched; otherwise a
// "RemoteMonitors" pack in the data-pack stream form, as node data of a
// proven peer (bit 1 set) or of one that did not prove the station secret.
// The peers' table takes a list only from a proven peer, never more than the
// cap, and an unproven peer's data changes nothing.
#include "OvFuzzQt.h"

#include "OvHostMonitorRegistry.h"

#include "datapack/OvDataPack.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvNetData.h"
#include "shell/OvSDNetwork.h"
#include "shell/st_MonitorInfoStru.h"

#include <QApplication>

#include <tuple>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QApplication>();
    OvFuzz::useTemporaryHome();
    return 0;
}

namespace {

const QString peerAddress = QStringLiteral("192.0.2.16");
const QString provenKey = peerAddress + QStringLiteral(":wall");
const QString unprovenKey = QStringLiteral("192.0.2.66:rogue");

struct FuzzNetwork : OvSDNetwork
{
    bool hasCore() const override { return true; }
    OvNetData nodeRecord(const QString &key) const override
    {
        OvNetData node;
        node.magic = OvNetData::validMagic;
        node.name = key.section(QLatin1Char(':'), 1);
        node.identifier = node.name;
        node.address = QHostAddress(OvNetData::addressOfKey(key));
        return node;
    }
    bool isProvenPeer(const QString &key) const override { return key == provenKey; }
};

void nodeRecord(const QByteArray &bytes)
{
    OvNetData kept;
    kept.name = QStringLiteral("kept");
    if (!OvNetData::fromShortBytes(bytes, kept)) {
        OvFuzz::require(kept.name == QLatin1String("kept"));
        return;
    }
    OvFuzz::require(kept.isValid());
    OvNetData again;
    OvFuzz::require(OvNetData::fromShortBytes(kept.toShortBytes(), again));
    OvFuzz::require(again.key() == kept.key() && again.role == kept.role && again.name == kept.name
                    && again.version == kept.version && again.boundKey == kept.boundKey);
}

void remoteMonitors(const QByteArray &bytes, bool proven)
{
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return;
    OvMonitorManager *manager = OvMonitorManager::instance();
    const QString key = proven ? provenKey : unprovenKey;
    const QString address = OvNetData::addressOfKey(key);
    const auto before = manager->remoteOutputs();
    OvMsgEngine::instance()->sendMessageTo(OvSDNetwork::NodeDataArrived,
                                           std::make_tuple(key, QStringLiteral("RemoteMonitors"), pack), manager, false);
    const int taken = manager->remoteOutputInfos(address).size();
    OvFuzz::require(taken <= OvMonitorManager::maxRemoteOutputs);
    if (!proven) {
        OvFuzz::require(manager->remoteOutputs().keys() == before.keys());
        return;
    }
    if (pack.childCount() <= OvMonitorManager::maxRemoteOutputs)
        OvFuzz::require(taken == pack.childCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzNetwork network;
    static const bool ready = [] {
        OvSDNetwork::install(&network);
        OvMonitorManager::instance()->setRegistry(
            std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if (data[0] == 0)
        nodeRecord(rest);
    else
        remoteMonitors(rest, (data[0] & 2) != 0);
    return 0;
}
