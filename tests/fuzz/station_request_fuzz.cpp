// Fuzz target: a station request a peer sent, as the station network hands
// it to the request table: the first byte picks the request (or the GUID
// map of a lock-step point) and whether the peer proved the station secret
// and ranks above this station; the rest is the request's pack in stream
// form, or the map's bytes. Any bytes answer or are refused, never crash;
// an unproven peer is always refused and changes no setting; a GUID map
// that reads writes and reads back the same.
#include "OvFuzzQt.h"

#include "commands/OvGuidMapBytes.h"
#include "shell/OvRequestHandlerMap.h"

#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int requestIds[] = {10001, 10002, 10003, 10004, 10005, 10007, 10008,
                              10015, 11003, 11004, 11007, 11008, 11009, 11005, 11006};
constexpr int requestCount = int(sizeof(requestIds) / sizeof(requestIds[0]));
constexpr uint8_t provenPeer = 0x80;
constexpr uint8_t masterPeer = 0x40;
constexpr int slaveRole = 8;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir settingsRoot;
    OvConfiger::setDefaultRegRoot(settingsRoot.path());
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), slaveRole);
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int pick = data[0] & 0x3f;
    if (pick >= requestCount) {
        QMap<QString, QString> map;
        if (OvGuidMapBytes::read(rest, map)) {
            QMap<QString, QString> again;
            OvFuzz::require(OvGuidMapBytes::read(OvGuidMapBytes::write(map), again) && again == map);
        } else {
            OvFuzz::require(map.isEmpty());
        }
        return 0;
    }
    OvDataPack pack;
    if (!rest.isEmpty() && !OvDataPack::tryFromByteArray(rest, pack))
        return 0;
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("Volume"), 50);
    const bool proven = (data[0] & provenPeer) != 0;
    const OvRequestConnection peer{QStringLiteral("master"), QStringLiteral("127.0.0.9"),
                                   (data[0] & masterPeer) ? 2 : 16, proven};
    const int id = requestIds[pick];
    const OvRequestHandlerMap::Answer answer = OvRequestHandlerMap::answer(id, &peer, pack);
    if (!proven) {
        OvFuzz::require(answer.refused && !answer.result.isValid());
        OvFuzz::require(settings->getConfigInt(QStringLiteral("Volume")) == 50);
    }
    QCoreApplication::processEvents();
    return 0;
}
