#pragma once
// What the network area's suites share: the station roles and the station
// group's secret of their loopback stations.
#include <QByteArray>

namespace NetworkTest {
constexpr int masterRole = 2, backupRole = 4, slaveRole = 8, displayRole = 16;
inline const QByteArray secret("lock-step-secret");
} // namespace NetworkTest
