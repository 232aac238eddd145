#pragma once
// A station process of the lock-step suites and bench: this program started
// again (CommandsTest::StationProcess) with its name, role, secret and the
// port of the station to join in its environment. It holds a loopback
// station with the command framework's and the station network's loopback
// seams (lock-step on), lets `prepare` add to the station, says "port <n>",
// joins and says "joined" or "refused", and then runs lines from its
// standard input: "peers" says how many stations it is connected to; every
// other line goes to `runLine`.
#include "commands/tests/OvStationProcess.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvLoopbackStation.h"
#include "support/OvLoopbackStationNetwork.h"
#include "support/OvLoopbackSyncNetwork.h"

#include <functional>

namespace NetworkTest {

inline int runLockStepStation(const std::function<void(OvTest::LoopbackStation &, const QString &)> &runLine,
                              const std::function<void(OvTest::LoopbackStation &)> &prepare = {})
{
    InvokerHelper::initOnLoad();
    OvConfiger::instance()->setConfigValue(QStringLiteral("FrameSynchro"), true);
    OvTest::LoopbackStation station(qEnvironmentVariable("OV_STATION_NAME"),
                                    qEnvironmentVariableIntValue("OV_STATION_ROLE"), qgetenv("OV_STATION_SECRET"));
    OvLoopbackStationNetwork commands(station);
    OvLoopbackSyncNetwork network(station, QStringLiteral("127.0.0.1"));
    if (prepare)
        prepare(station);
    CommandsTest::say(QStringLiteral("port %1").arg(station.port()));
    if (qEnvironmentVariableIsSet("OV_STATION_CONNECT"))
        CommandsTest::say(station.join(quint16(qEnvironmentVariableIntValue("OV_STATION_CONNECT")))
                              ? QStringLiteral("joined")
                              : QStringLiteral("refused"));
    return CommandsTest::runLinesUntilQuit([&](const QString &line) {
        if (line == QLatin1String("peers"))
            CommandsTest::say(QStringLiteral("peers %1").arg(station.connectionNames().size()));
        else
            runLine(station, line);
    });
}

} // namespace NetworkTest
