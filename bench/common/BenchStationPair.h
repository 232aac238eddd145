#pragma once
// A master and a slave station for the network benches: the slave is the
// bench program started again (with its own settings folder and the ports
// crossed), and says "ready ..." once its station network runs; the master
// relates with it as the application would.
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace BenchStationPair {

// Starts the slave with `flag` set and waits for its ready line; empty when
// it did not come within a minute.
inline QString startSlave(QProcess &slave, const char *self, const char *flag, const QList<quint16> &ports,
                          const QTemporaryDir &home, const QProcessEnvironment &extra = QProcessEnvironment())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(flag), QStringLiteral("1"));
    env.insert(QStringLiteral("OV_OWN_PORT"), QString::number(ports[1]));
    env.insert(QStringLiteral("OV_PEER_PORT"), QString::number(ports[0]));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    slave.setProcessEnvironment(env);
    slave.start(QString::fromLocal8Bit(self), QStringList());
    QString ready;
    OvTest::turnEventsUntil([&] {
        while (slave.canReadLine()) {
            const QString line = QString::fromUtf8(slave.readLine()).trimmed();
            if (line.startsWith(QLatin1String("ready ")))
                ready = line;
        }
        return !ready.isEmpty();
    }, 60000);
    if (ready.isEmpty())
        std::fprintf(stderr, "the slave did not start\n");
    return ready;
}

// The master's service relates with the slave of that key.
inline bool relate(OvTest::StationService &station, int slaveRole, const QString &slaveKey)
{
    station->autoBuildRelations(slaveRole, true);
    station->upgradeSettings(slaveRole, {slaveKey});
    const bool related = OvTest::turnEventsUntil(
        [&] { return station->relatedConnectionNames(slaveRole).contains(slaveKey); }, 60000);
    if (!related)
        std::fprintf(stderr, "the master did not relate with the slave\n");
    return related;
}

} // namespace BenchStationPair
