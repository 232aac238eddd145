#pragma once
// Another station for the settings dialog to edit: a slave case of this test
// program started in a child process that serves until the stop file
// appears, and the loopback network with requests, which does for the
// dialog what the station network core does.
#include "ovconfig/OvConfiger.h"
#include "support/OvChildCaseRun.h"
#include "support/OvLoopbackRequests.h"
#include "support/OvLoopbackSDNetwork.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace SettingsTest {

class RequestingNetwork : public OvLoopbackSDNetwork
{
public:
    explicit RequestingNetwork(OvTest::LoopbackStation &station)
        : OvLoopbackSDNetwork(station, QStringLiteral("127.0.0.1")), m_own(station)
    {
    }
    bool sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done) override
    {
        return m_own.sendRequest(name, type, OvDataPack::toByteArray(pack), false, waitMs, std::move(done));
    }

private:
    OvTest::LoopbackStation &m_own;
};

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

    QTemporaryDir m_run;
    QProcess m_child;
    QString m_out;
};

// This process as the master station (role 2), joined to the slave's port
// and proven to it with the secret.
struct MasterStation
{
    explicit MasterStation(const QByteArray &secret) : station(QStringLiteral("master"), 2, secret), network(station) {}
    bool join(int port)
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
        return port > 0 && station.join(quint16(port))
               && QTest::qWaitFor([this] { return station.isProven(QStringLiteral("slave")); }, 10000);
    }

    OvTest::LoopbackStation station;
    RequestingNetwork network;
};

// A slave case's line for the master to read.
inline void say(const char *key, const QString &value)
{
    std::printf("%s %s\n", key, qPrintable(value));
    std::fflush(stdout);
}

} // namespace SettingsTest
