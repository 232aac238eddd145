#pragma once
// Cores of the peer network in one test process, each on 127.0.0.1 with a
// discovery port of its own that names the others' as its targets, and a
// recorder of the core's bus messages (1102, 1103, 1104).
#include "core/OvClient.h"
#include "support/OvFreeUdpPorts.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QTest>
#include <QUdpSocket>

#include <memory>
#include <tuple>
#include <vector>

namespace OvPeerTest {

inline const QByteArray secret = QByteArrayLiteral("one group's secret");

using OvTest::freeUdpPort;
using OvTest::freeUdpPorts;

inline OvClientOptions options(quint16 discoveryPort, const QList<quint16> &others, const QByteArray &key = secret)
{
    OvClientOptions made;
    made.discoveryPort = discoveryPort;
    for (quint16 port : others)
        made.targets.append(OvClientOptions::Target(QHostAddress(QHostAddress::LocalHost), port));
    made.secret = key;
    return made;
}

// `count` started cores that each announce themselves to all the others.
inline std::vector<std::unique_ptr<OvClient>> startCores(int count, const QList<QByteArray> &secrets = {})
{
    const QList<quint16> ports = freeUdpPorts(count);
    std::vector<std::unique_ptr<OvClient>> cores;
    for (int i = 0; i < count; ++i) {
        QList<quint16> others = ports;
        others.removeAt(i);
        const QByteArray key = i < secrets.size() ? secrets[i] : secret;
        cores.push_back(std::make_unique<OvClient>(QStringLiteral("node %1").arg(i), QMap<QString, OvDataPack>(),
                                                   options(ports[i], others, key)));
        cores.back()->start();
    }
    return cores;
}

// The key the other cores know a core on 127.0.0.1 by.
inline QString keyOf(const OvClient &core)
{
    return QStringLiteral("127.0.0.1:Orvane Y4:%1").arg(core.serverPort());
}

class BusRecorder : public QObject
{
public:
    BusRecorder()
    {
        for (int id : {int(OvClient::ConnectionComplete), int(OvClient::NodeChanged), int(OvClient::NodeTableEntry)})
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~BusRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }

    QList<std::tuple<QString, OvNetData>> complete;
    QList<std::tuple<QString, OvNetData, OvNetData>> changed;
    QList<std::tuple<QString, QString, OvDataPack>> entries;

    int completeFor(const QString &key) const
    {
        int found = 0;
        for (const auto &one : complete)
            found += std::get<0>(one) == key;
        return found;
    }

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (!any)
            return;
        if (auto *value = any->valueAs<std::tuple<QString, OvNetData>>())
            complete.append(*value);
        else if (auto *value = any->valueAs<std::tuple<QString, OvNetData, OvNetData>>())
            changed.append(*value);
        else if (auto *value = any->valueAs<std::tuple<QString, QString, OvDataPack>>())
            entries.append(*value);
    }
};

} // namespace OvPeerTest
