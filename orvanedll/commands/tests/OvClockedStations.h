#pragma once
// What the lock-step suites of two station processes share: each station's
// player clock read from its environment (so that an agreed moment shows
// whose it was), a teller that says every point of one lock-step name the
// station network announces ("point <progress> <value>"), and a master with
// a slave joined to it on 127.0.0.1 under one station secret, each on its
// own station core (NetworkTest::runCoreLockStepStation).
#include "OvStationProcess.h"

#include "../../network/tests/OvLockStepCoreStation.h"
#include "../../network/tests/OvNetworkTestSupport.h"

#include "media/OvVideoPlayerLoader.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "network/OvNetPointer.h"

#include <QObject>

#include <gtest/gtest.h>

#include <tuple>

namespace CommandsTest {

struct StationClock : OvVideoPlayerLoader
{
    StationClock() { install(this); }
    ~StationClock() override { install(nullptr); }
    qint64 queryRenderStat(quint16) override { return qEnvironmentVariableIntValue("OV_STATION_CLOCK"); }
};

class PointTeller : public QObject
{
public:
    explicit PointTeller(const QString &pointName) : m_name(pointName)
    {
        OvMsgEngine::instance()->subscribe(this, OvNetPointer::pointReachedMessage);
    }
    ~PointTeller() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override
    {
        const auto *data = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *point = data ? data->valueAs<std::tuple<QString, double, QVariant>>() : nullptr;
        if (point && std::get<0>(*point) == m_name)
            say(QStringLiteral("point %1 %2").arg(std::get<1>(*point)).arg(std::get<2>(*point).toString()));
    }

private:
    QString m_name;
};

// The master and its slave, each started as the test case with its clock.
struct ClockedPair
{
    ClockedPair(const QString &testCase, const QString &homes, const QString &masterClock, const QString &slaveClock)
        : environment(NetworkTest::coreGroupEnvironment(QStringList{QStringLiteral("slave")})),
          master(testCase, homes + QStringLiteral("/master"), QStringLiteral("master"), NetworkTest::masterRole,
                 NetworkTest::secret, 0, clocked(environment.master, masterClock)),
          slave(testCase, homes + QStringLiteral("/slave"), QStringLiteral("slave"), NetworkTest::slaveRole,
                NetworkTest::secret, master.port(), clocked(environment.slaves.at(0), slaveClock))
    {
    }
    static QMap<QString, QString> clocked(QMap<QString, QString> environment, const QString &clock)
    {
        environment.insert(QStringLiteral("OV_STATION_CLOCK"), clock);
        return environment;
    }
    // Whether the slave joined and the master counts it as its peer.
    ::testing::AssertionResult joined()
    {
        if (!slave.waitFor(QStringLiteral("joined")))
            return ::testing::AssertionFailure() << "the slave did not join:\n" << slave.said().toStdString();
        master.send("peers");
        if (!master.waitFor(QStringLiteral("peers 1")))
            return ::testing::AssertionFailure() << "the master has no peer:\n" << master.said().toStdString();
        return ::testing::AssertionSuccess();
    }

    NetworkTest::CoreGroupEnvironment environment;
    StationProcess master;
    StationProcess slave;
};

} // namespace CommandsTest
