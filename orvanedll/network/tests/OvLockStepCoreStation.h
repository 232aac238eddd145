#pragma once
// A station process of the lock-step suites on the real station core: this
// program started again (CommandsTest::StationProcess) with its name (also
// its identifier, so its key is "127.0.0.1:<name>"), role and secret in its
// environment, the station network service on its own core with lock-step
// on and a project open, on the discovery port OV_STATION_PORT looking at
// the ports of OV_STATION_TARGETS ("a,b"). It says "port <n>"; a station
// given the port of a master to join (OV_STATION_CONNECT) looks for it
// there and says "joined" once that master controls it, or "refused"; a
// master relates on its own with the stations named in OV_STATION_SLAVES
// (slaves, or "<role>:<name>"). `prepare` runs once the core runs.
// Each command the framework sends to the related stations is told as
// "sent <type> flags <flags> to <related stations it went to>".
// Then it runs lines from its standard input: "peers" says how many
// stations it controls (once all it was told of are, or after 10 s); every
// other line goes to `runLine`.
#include "commands/tests/OvStationProcess.h"

#include "shell/OvProjectStateProbe.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvTellingStationNetwork.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QMap>

#include <functional>
#include <memory>

namespace NetworkTest {

// The key a station of that role and identifier on 127.0.0.1 is known by: a
// display end's is its address alone.
inline QString loopbackStationKey(int role, const QString &identifier)
{
    return role == 16 ? QStringLiteral("127.0.0.1") : QStringLiteral("127.0.0.1:") + identifier;
}

// Stores the stations named ("<role>:<name>", or a slave's name alone) in
// the service's relation lists by their roles, with automatic building on
// for backups, slaves and display ends, so it relates with them as they come.
inline void relateByRole(OvSDNetwork &service, const QStringList &stations)
{
    QMap<int, QStringList> keysByRole;
    for (const QString &station : stations) {
        const bool withRole = station.contains(QLatin1Char(':'));
        const int role = withRole ? station.section(QLatin1Char(':'), 0, 0).toInt() : 8;
        keysByRole[role] << loopbackStationKey(role, station.section(QLatin1Char(':'), withRole ? 1 : 0));
    }
    service.autoBuildRelations(4 | 8 | 16, true);
    for (auto entry = keysByRole.cbegin(); entry != keysByRole.cend(); ++entry)
        service.upgradeSettings(entry.key(), entry.value());
}

// The station a station process runs as, on its own core, from its
// environment, with a project taken as open; `lockStep` switches the
// points on ("FrameSynchro"). It counts the commands its controlling station
// sent it by type (`received`).
class CoreEnvironmentStation : public QObject
{
public:
    explicit CoreEnvironmentStation(bool lockStep = true, const std::function<void()> &prepare = {})
        : m_own(settingsFromEnvironment(lockStep)), m_station(setupFromEnvironment(m_own)),
          m_telling(m_station.service())
    {
        OvMsgEngine::instance()->subscribe(this, OvSDNetwork::CommandArrived);
        if (!m_station.start())
            return;
        m_started = true;
        m_telling.onSend = [](int flags, int typeId, int reached) {
            CommandsTest::say(QStringLiteral("sent %1 flags %2 to %3").arg(typeId).arg(flags).arg(reached));
        };
        relateWithSlaves();
        if (prepare)
            prepare();
        CommandsTest::say(QStringLiteral("port %1").arg(m_own));
        if (qEnvironmentVariableIsSet("OV_STATION_CONNECT"))
            join();
    }
    ~CoreEnvironmentStation() override { OvMsgEngine::instance()->removeReceiver(this); }
    CoreEnvironmentStation(const CoreEnvironmentStation &) = delete;
    CoreEnvironmentStation &operator=(const CoreEnvironmentStation &) = delete;

    bool started() const { return m_started; }
    OvSDNetwork &service() { return m_station.service(); }
    // Runs lines from the standard input until "quit": "peers" says how
    // many stations it controls (once all it was told of are, or after
    // 10 s); every other line goes to `runLine`.
    int runLines(const std::function<void(const QString &)> &runLine)
    {
        if (!m_started)
            return 1;
        return CommandsTest::runLinesUntilQuit([&](const QString &line) {
            if (line == QLatin1String("peers")) {
                // A slave knows it is controlled a moment before its
                // master's own relation list says so.
                OvTest::turnEventsUntil([&] { return relatedCount() >= m_slaves.size(); }, 10000);
                CommandsTest::say(QStringLiteral("peers %1").arg(relatedCount()));
            } else {
                runLine(line);
            }
        });
    }

    QMap<int, int> received;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *command = any ? any->valueAs<std::tuple<QString, int, OvDataPack>>() : nullptr;
        if (command && std::get<0>(*command) == m_station->controllingKey())
            ++received[std::get<1>(*command)];
    }

private:
    static constexpr int slaveRoles = 4 | 8 | 16;

    // The process's settings, before its service exists; its own port.
    static quint16 settingsFromEnvironment(bool lockStep)
    {
        InvokerHelper::initOnLoad();
        if (lockStep)
            OvConfiger::instance()->setConfigValue(QStringLiteral("FrameSynchro"), true);
        // A station runs a show's commands only with a project open.
        OvProjectStateProbe::install([] { return int(OvProjectState::Open); });
        OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"),
                                               qEnvironmentVariableIntValue("OV_STATION_ROLE"));
        return qEnvironmentVariableIsSet("OV_STATION_PORT") ? quint16(qEnvironmentVariableIntValue("OV_STATION_PORT"))
                                                            : OvTest::freeUdpPorts(1).first();
    }
    static OvStationClient::Setup setupFromEnvironment(quint16 own)
    {
        QList<quint16> targets;
        for (const QString &port : qEnvironmentVariable("OV_STATION_TARGETS").split(QLatin1Char(','), Qt::SkipEmptyParts))
            targets << quint16(port.toUInt());
        if (qEnvironmentVariableIsSet("OV_STATION_CONNECT"))
            targets << quint16(qEnvironmentVariableIntValue("OV_STATION_CONNECT"));
        return OvTest::loopbackStationSetup(qEnvironmentVariable("OV_STATION_NAME"), own, targets,
                                            qgetenv("OV_STATION_SECRET"));
    }
    int relatedCount() { return m_station->relatedConnectionNames(slaveRoles).size(); }
    // "name" (a slave) or "<role>:name", comma-separated.
    void relateWithSlaves()
    {
        m_slaves = qEnvironmentVariable("OV_STATION_SLAVES").split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (m_slaves.isEmpty())
            return;
        relateByRole(m_station.service(), m_slaves);
    }
    void join()
    {
        // A station that cannot join (without the secret, say) is told so
        // sooner when its environment says how long to try.
        const int joinMs = qEnvironmentVariableIsSet("OV_STATION_JOIN_MS") ? qEnvironmentVariableIntValue("OV_STATION_JOIN_MS")
                                                                           : 60000;
        const bool joined = OvTest::turnEventsUntil([&] { return !m_station->controllingKey().isEmpty(); }, joinMs);
        CommandsTest::say(joined ? QStringLiteral("joined") : QStringLiteral("refused"));
    }

    quint16 m_own;
    OvTest::StationService m_station;
    OvTellingStationNetwork m_telling;
    QStringList m_slaves;
    bool m_started = false;
};

inline int runCoreLockStepStation(const std::function<void(const QString &)> &runLine,
                                  const std::function<void()> &prepare = {})
{
    CoreEnvironmentStation station(true, prepare);
    return station.runLines(runLine);
}

// The environment of a master and its slaves: every station's discovery
// port known before any starts, the master told its slaves' names.
struct CoreGroupEnvironment
{
    QStringList slaveNames;
    QMap<QString, QString> master;
    QList<QMap<QString, QString>> slaves;
};

inline CoreGroupEnvironment coreGroupEnvironment(const QStringList &slaveNames)
{
    const QList<quint16> ports = OvTest::freeUdpPorts(slaveNames.size() + 1);
    CoreGroupEnvironment group;
    group.slaveNames = slaveNames;
    QStringList slavePorts;
    for (int i = 0; i < slaveNames.size(); ++i) {
        slavePorts << QString::number(ports[i + 1]);
        group.slaves.append({{QStringLiteral("OV_STATION_PORT"), QString::number(ports[i + 1])},
                             {QStringLiteral("OV_STATION_TARGETS"), QString::number(ports[0])}});
    }
    group.master = {{QStringLiteral("OV_STATION_SLAVES"), slaveNames.join(QLatin1Char(','))},
                    {QStringLiteral("OV_STATION_PORT"), QString::number(ports[0])},
                    {QStringLiteral("OV_STATION_TARGETS"), slavePorts.join(QLatin1Char(','))}};
    return group;
}

// "slave1" to "slave<n>".
inline QStringList numberedSlaves(int slaves)
{
    QStringList names;
    for (int i = 0; i < slaves; ++i)
        names << QStringLiteral("slave%1").arg(i + 1);
    return names;
}

inline CoreGroupEnvironment coreGroupEnvironment(int slaves)
{
    return coreGroupEnvironment(numberedSlaves(slaves));
}

// A master and its slaves as station processes on the real core (the
// disabled case `stationCase`, which runs `runCoreLockStepStation`), every
// discovery port known before any starts; `more` adds to a station's
// environment by its name.
struct CoreGroup : CommandsTest::StationProcesses
{
    using More = std::function<QMap<QString, QString>(const QString &name)>;

    CoreGroup(const QString &stationCase, const QByteArray &secret, const QStringList &slaveNames,
              const More &more = {})
        : environment(coreGroupEnvironment(slaveNames))
    {
        const auto with = [&more](const QString &name, QMap<QString, QString> environment) {
            if (more) {
                const QMap<QString, QString> extra = more(name);
                for (auto entry = extra.cbegin(); entry != extra.cend(); ++entry)
                    environment.insert(entry.key(), entry.value());
            }
            return environment;
        };
        master = std::make_unique<CommandsTest::StationProcess>(stationCase, homes.filePath(QStringLiteral("master")),
                                                                QStringLiteral("master"), masterRole, secret, 0,
                                                                with(QStringLiteral("master"), environment.master));
        const quint16 port = master->port();
        if (port == 0)
            return;
        for (int i = 0; i < slaveNames.size(); ++i) {
            const QString &name = slaveNames.at(i);
            slaves.push_back(std::make_unique<CommandsTest::StationProcess>(
                stationCase, homes.filePath(name), name, slaveRole, secret, port, with(name, environment.slaves.at(i))));
        }
    }

    CoreGroupEnvironment environment;
};

} // namespace NetworkTest

namespace NetworkTest {

// This test process as the master on its own station core, relating on its
// own with station processes (each run by `runCoreLockStepStation`) of the
// names given ("<role>:<name>", or a slave's name alone). Each station's
// environment holds its ports and the master's port to look for.
class CoreMaster
{
public:
    CoreMaster(const QByteArray &secret, const QStringList &stations)
        : m_stations(stations), m_environment(coreGroupEnvironment(namesOf(stations))),
          m_service(OvTest::loopbackStationSetup(QStringLiteral("master"), masterPort(), slavePorts(), secret))
    {
    }

    // Starts the core and relates with the stations as they come.
    bool start()
    {
        OvTest::setStationSettings(QStringLiteral("master"), CommandsTest::StationProcesses::masterRole);
        if (!m_service.start())
            return false;
        relateByRole(m_service.service(), m_stations);
        return true;
    }
    // The environment of the station at that index of the names given.
    QMap<QString, QString> stationEnvironment(int index) const
    {
        QMap<QString, QString> environment = m_environment.slaves.at(index);
        environment.insert(QStringLiteral("OV_STATION_CONNECT"), QString::number(masterPort()));
        return environment;
    }
    // Whether the station process said it joined and every station is
    // related, within a generous bound. The service runs on this process's
    // events, so they turn meanwhile (a process's own wait would hold them).
    bool joined(CommandsTest::StationProcess &station, int milliseconds = 60000)
    {
        return OvTest::turnEventsUntil([&station] { return station.said().contains(QStringLiteral("\njoined")); },
                                       milliseconds)
               && OvTest::turnEventsUntil(
                   [this] { return m_service->relatedConnectionNames(4 | 8 | 16).size() >= m_stations.size(); },
                   milliseconds);
    }
    OvSDNetwork &service() { return m_service.service(); }

private:
    static QStringList namesOf(const QStringList &stations)
    {
        QStringList names;
        for (const QString &station : stations)
            names << station.section(QLatin1Char(':'), -1);
        return names;
    }
    quint16 masterPort() const { return quint16(m_environment.master.value(QStringLiteral("OV_STATION_PORT")).toUInt()); }
    QList<quint16> slavePorts() const
    {
        QList<quint16> ports;
        for (const auto &slave : m_environment.slaves)
            ports << quint16(slave.value(QStringLiteral("OV_STATION_PORT")).toUInt());
        return ports;
    }

    QStringList m_stations;
    CoreGroupEnvironment m_environment;
    OvTest::StationService m_service;
};

} // namespace NetworkTest

namespace NetworkTest {

// A master and one other station ("slave", of the role given), each a
// station process on its own core run by the disabled case `stationCase`,
// the master relating with the other on its own; the master also gets
// `masterEnvironment`.
struct CoreStationPair
{
    CoreStationPair(const QString &stationCase, int slaveRole, int masterRole,
                    const QMap<QString, QString> &masterEnvironment = {})
        : environment(pairEnvironment(slaveRole, masterEnvironment)),
          master(stationCase, homes.filePath("master"), "master", masterRole, secret, 0, environment.master),
          slave(stationCase, homes.filePath("slave"), "slave", slaveRole, secret, master.port(),
                environment.slaves.front())
    {
    }
    // The slave is controlled by the master, and the master relates with it.
    bool joined()
    {
        if (!slave.waitFor(QStringLiteral("joined")))
            return false;
        master.send(QStringLiteral("peers"));
        return master.waitFor(QStringLiteral("peers 1"));
    }
    QString all() { return QStringLiteral("master:\n") + master.said() + QStringLiteral("\nslave:\n") + slave.said(); }

    static CoreGroupEnvironment pairEnvironment(int slaveRole, const QMap<QString, QString> &masterEnvironment)
    {
        CoreGroupEnvironment group = coreGroupEnvironment(QStringList{QStringLiteral("slave")});
        for (auto entry = masterEnvironment.cbegin(); entry != masterEnvironment.cend(); ++entry)
            group.master.insert(entry.key(), entry.value());
        group.master.insert(QStringLiteral("OV_STATION_SLAVES"), QStringLiteral("%1:slave").arg(slaveRole));
        return group;
    }

    const QByteArray secret = QByteArrayLiteral("one-group-secret");
    QTemporaryDir homes;
    CoreGroupEnvironment environment;
    CommandsTest::StationProcess master;
    CommandsTest::StationProcess slave;
};

} // namespace NetworkTest
