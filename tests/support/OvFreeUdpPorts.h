#pragma once
// UDP ports on 127.0.0.1 that nobody holds right now, for suites and
// benches that start several peers on this machine. Each probe holds its
// port until all are chosen, so the system gives none twice.
// Header-only.
#include <QHostAddress>
#include <QList>
#include <QUdpSocket>

#include <memory>
#include <vector>

namespace OvTest {

inline QList<quint16> freeUdpPorts(int count)
{
    std::vector<std::unique_ptr<QUdpSocket>> probes;
    QList<quint16> ports;
    for (int i = 0; i < count; ++i) {
        probes.push_back(std::make_unique<QUdpSocket>());
        probes.back()->bind(QHostAddress(QHostAddress::LocalHost), 0);
        ports.append(probes.back()->localPort());
    }
    return ports;
}

inline quint16 freeUdpPort()
{
    return freeUdpPorts(1).first();
}

} // namespace OvTest
