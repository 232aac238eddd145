#pragma once
// Another station for the settings dialog to edit: a slave case of this test
// program started in a child process that serves until the stop file
// appears, both stations being the station network service on a real core
// of their own over 127.0.0.1 with the group's secret, the discovery ports
// of both chosen here before the child starts.
#include "ovconfig/OvConfiger.h"
#include "support/OvChildCaseRun.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace SettingsTest {

// The slave's key, the one the master knows it by.
const QString slaveKey = QStringLiteral("127.0.0.1:slave");

// The slave: a disabled case of this program in a child process, which
// prints "KEY value" lines and serves until the stop file appears (its path
// in OV_SLAVE_STOP_FILE).
class SlaveProcess
{
public:
    explicit SlaveProcess(const QString &slaveCase)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OV_SLAVE_STOP_FILE"), stopFile());
        env.insert(QStringLiteral("OV_SLAVE_PORT"), QString::number(m_ports[1]));
        env.insert(QStringLiteral("OV_MASTER_PORT"), QString::number(m_ports[0]));
        m_child.setProcessEnvironment(env);
        startChildCases(m_child, slaveCase);
    }
    ~SlaveProcess()
    {
        if (m_child.state() != QProcess::NotRunning) {
            m_child.kill();
            m_child.waitForFinished(5000);
        }
    }
    // The value of the line KEY, waiting for it at most `ms`; empty when the
    // child ended or the time ran out first.
    QString value(const QString &key, int ms = 60000)
    {
        QTest::qWaitFor(
            [&] {
                m_out += QString::fromUtf8(m_child.readAllStandardOutput());
                return !printed(key).isEmpty() || m_child.state() == QProcess::NotRunning;
            },
            ms);
        return printed(key);
    }
    // Stops the slave: true when its cases passed.
    bool finish()
    {
        QFile(stopFile()).open(QIODevice::WriteOnly);
        const bool ended = m_child.waitForFinished(30000);
        m_out += QString::fromUtf8(m_child.readAll());
        return ended && m_out.contains(QStringLiteral("[  PASSED  ]"));
    }
    quint16 masterPort() const { return m_ports[0]; }
    quint16 slavePort() const { return m_ports[1]; }
    QString output() const { return m_out + QString::fromUtf8(const_cast<QProcess &>(m_child).readAllStandardError()); }

private:
    QString stopFile() const { return m_run.filePath(QStringLiteral("stop")); }
    QString printed(const QString &key) const
    {
        const int at = m_out.indexOf(key + QLatin1Char(' '));
        if (at < 0 || m_out.indexOf(QLatin1Char('\n'), at) < 0)
            return QString();
        return m_out.mid(at + key.size() + 1).section(QLatin1Char('\n'), 0, 0);
    }

    const QList<quint16> m_ports = OvTest::freeUdpPorts(2);
    QTemporaryDir m_run;
    QProcess m_child;
    QString m_out;
};

// The slave's station, in the child: the service on its own core at the
// port the master chose, looking for the master's; the settings store is
// the child's own and holds its role before the core starts.
struct SlaveStation
{
    explicit SlaveStation(const QByteArray &secret)
        : station(OvTest::loopbackStationSetup(QStringLiteral("slave"),
                                               quint16(qEnvironmentVariableIntValue("OV_SLAVE_PORT")),
                                               {quint16(qEnvironmentVariableIntValue("OV_MASTER_PORT"))}, secret))
    {
    }
    bool start()
    {
        InvokerHelper::initOnLoad();
        return station.start();
    }

    OvTest::StationService station;
};

// This process as the master station (role 2) on its own core, proven to
// the slave with the secret.
struct MasterStation
{
    MasterStation(const QByteArray &secret, const SlaveProcess &slave)
        : station(OvTest::loopbackStationSetup(QStringLiteral("master"), slave.masterPort(), {slave.slavePort()}, secret))
    {
    }
    bool join()
    {
        OvTest::setStationSettings(QStringLiteral("master-box"), 2);
        return station.start()
               && OvTest::turnEventsUntil([this] { return station->isProvenPeer(slaveKey); }, 60000);
    }

    OvTest::StationService station;
};

// A slave case's line for the master to read.
inline void say(const char *key, const QString &value)
{
    std::printf("%s %s\n", key, qPrintable(value));
    std::fflush(stdout);
}

} // namespace SettingsTest
