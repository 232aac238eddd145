// Command forwarding between a master and a slave, two processes on
// 127.0.0.1 (this program started again), each with the station network
// service on the real station core and one station secret. Ours: from
// executeCommand on the master to the redo on the slave (the command record
// through the master's network thread, the command channel, the slave's bus
// and main-thread invoker). The anchor, measured between the same two
// processes in the same run: a bare length-prefixed QTcpSocket one-way send
// of the same pack. Both are stamped with the machine's monotonic clock,
// which the two processes share. Prints p50 and p99 of each and the p99
// ratio, for three rounds.
#include "common/BenchStationPair.h"
#include "common/BenchStats.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include "shell/OvProjectStateProbe.h"
#include "shell/OvSDNetwork.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QLoggingCategory>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int probeType = 99301;
constexpr int sends = 400;
constexpr int rounds = 3;
constexpr int slaveRole = 8, masterRole = 2;
const QByteArray groupSecret("command-forward-bench");

qint64 nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// A pack the size of a small command's: a stamp and a few values.
OvDataPack probePack(qint64 stamp)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("stamp"), stamp);
    pack.setValue(QStringLiteral("volume"), 40);
    pack.setValue(QStringLiteral("name"), QStringLiteral("forward probe"));
    return pack;
}

// On the slave its redo says how long it took since the master's stamp.
class ProbeCommand : public OvCMD::OvCommandBase
{
public:
    explicit ProbeCommand(const OvDataPack &pack) : OvCommandBase(pack) {}
    void redo() override
    {
        if (isReceived())
            say(QStringLiteral("fwd %1").arg(nowUs() - args().value(QStringLiteral("stamp")).toLongLong()));
    }
    void undo() override {}
    int type() const override { return probeType; }
    int syncFlags() const override { return slaveRole; }
    QString text() const override { return QStringLiteral("probe"); }
    OvCMD::RemoteCommandAttributes attributes() const override { return {}; }
    std::any getResult() const override { return {}; }
};

double percentile(std::vector<double> values, int percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * size_t(percent) / 100)];
}

OvStationClient::Setup setupFor(const QString &identifier, quint16 own, quint16 peer)
{
    return OvTest::loopbackStationSetup(identifier, own, {peer}, groupSecret);
}

// The slave: the service on its core, a bare server, and the redo's lines.
int runSlave()
{
    OvProjectStateProbe::install([] { return int(OvProjectState::Open); });
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), slaveRole);
    OvTest::StationService station(setupFor(QStringLiteral("bench-slave"), quint16(qEnvironmentVariableIntValue("OV_OWN_PORT")),
                                            quint16(qEnvironmentVariableIntValue("OV_PEER_PORT"))));
    if (!station.start())
        return 1;
    QTcpServer bare;
    bare.listen(QHostAddress::LocalHost);
    QByteArray buffer;
    QObject::connect(&bare, &QTcpServer::newConnection, [&bare, &buffer] {
        QTcpSocket *socket = bare.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [socket, &buffer] {
            buffer += socket->readAll();
            while (buffer.size() >= 4) {
                QDataStream head(buffer.left(4));
                quint32 length = 0;
                head >> length;
                if (buffer.size() < int(4 + length))
                    return;
                OvDataPack pack;
                OvDataPack::tryFromByteArray(buffer.mid(4, int(length)), pack);
                buffer.remove(0, int(4 + length));
                say(QStringLiteral("bare %1").arg(nowUs() - pack.value(QStringLiteral("stamp")).toLongLong()));
            }
        });
    });
    say(QStringLiteral("ready %1 %2").arg(bare.serverPort()).arg(station.key()));
    return QCoreApplication::exec();
}

std::vector<double> collect(QProcess &slave, const QString &tag, int count)
{
    std::vector<double> values;
    OvTest::turnEventsUntil([&] {
        while (slave.canReadLine()) {
            const QString next = QString::fromUtf8(slave.readLine()).trimmed();
            if (next.startsWith(tag + QLatin1Char(' ')))
                values.push_back(next.section(QLatin1Char(' '), 1).toDouble());
        }
        return int(values.size()) >= count;
    }, 60000);
    return values;
}

int runMaster(const char *self)
{
    const QList<quint16> ports = OvTest::freeUdpPorts(2);
    QTemporaryDir slaveHome;
    QProcess slave;
    const QString ready = BenchStationPair::startSlave(slave, self, "OV_FORWARD_SLAVE", ports, slaveHome);
    if (ready.isEmpty())
        return 1;
    const quint16 barePort = quint16(ready.section(QLatin1Char(' '), 1, 1).toUInt());
    const QString slaveKey = ready.section(QLatin1Char(' '), 2);

    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), masterRole);
    OvTest::StationService station(setupFor(QStringLiteral("bench-master"), ports[0], ports[1]));
    if (!station.start())
        return 1;
    if (!BenchStationPair::relate(station, slaveRole, slaveKey))
        return 1;
    QTcpSocket bare;
    bare.connectToHost(QHostAddress::LocalHost, barePort);
    bare.waitForConnected(5000);

    std::printf("%d sends a round, %d rounds; microseconds (ratio: ours / anchor at p99; goal <= 3)\n", sends, rounds);
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < sends; ++i) {
            const QByteArray bytes = OvDataPack::toByteArray(probePack(nowUs()));
            QByteArray framed;
            QDataStream out(&framed, QIODevice::WriteOnly);
            out << quint32(bytes.size());
            framed += bytes;
            bare.write(framed);
            bare.flush();
            OvTest::turnEventsUntil([] { return false; }, 2);
        }
        const std::vector<double> anchor = collect(slave, QStringLiteral("bare"), sends);
        for (int i = 0; i < sends; ++i) {
            OvCMD::executeCommand(std::make_shared<ProbeCommand>(probePack(nowUs())));
            OvTest::turnEventsUntil([] { return false; }, 2);
        }
        const std::vector<double> ours = collect(slave, QStringLiteral("fwd"), sends);
        const double ratio = percentile(anchor, 99) > 0 ? percentile(ours, 99) / percentile(anchor, 99) : 0;
        std::printf("round %d: forwarded p50 %.0f p99 %.0f (%zu) | bare send p50 %.0f p99 %.0f (%zu) | ratio %.2f\n",
                    round, percentile(ours, 50), percentile(ours, 99), ours.size(), percentile(anchor, 50),
                    percentile(anchor, 99), anchor.size(), ratio);
    }
    slave.kill();
    slave.waitForFinished(3000);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    OvCMD::registerCommandBuilder(probeType, [](const OvDataPack &pack) -> OvCMD::CommandPtr {
        return std::make_shared<ProbeCommand>(pack);
    });
    if (qEnvironmentVariableIsSet("OV_FORWARD_SLAVE"))
        return runSlave();
    QTemporaryDir masterHome;
    qputenv("XDG_CONFIG_HOME", masterHome.path().toLocal8Bit());
    return runMaster(argv[0]);
}
