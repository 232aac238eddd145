#pragma once
// Daemon peer-network threads in one test process, each with its core on
// 127.0.0.1 and a discovery port of its own that names the others' as its
// targets ("node 0", "node 1", ...), moving files as the daemon does.
#include "app/OvSDNetwork.h"
#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"
#include "core/tests/OvPeerCoreTestSupport.h"

#include <memory>
#include <vector>

namespace OvSDNetworkTest {

inline std::vector<std::unique_ptr<OvSDNetwork>> startNetworks(int count)
{
    const QList<quint16> ports = OvPeerTest::freeUdpPorts(count);
    std::vector<std::unique_ptr<OvSDNetwork>> networks;
    for (int i = 0; i < count; ++i) {
        QList<quint16> others = ports;
        others.removeAt(i);
        networks.push_back(std::make_unique<OvSDNetwork>());
        networks.back()->setNodeName(QStringLiteral("node %1").arg(i));
        networks.back()->setOptions(OvPeerTest::options(ports[i], others));
        networks.back()->setTransferPolicy(OvDaemonTransfer::policy(&OvTransferExpectations::process()));
        networks.back()->start();
    }
    return networks;
}

} // namespace OvSDNetworkTest
