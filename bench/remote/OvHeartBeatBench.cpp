// HeartBeat round trips of a python3-websockets client (/usr/bin/python3)
// against the remote-control service on 127.0.0.1: the real service, the
// host's message receiver and the command handler, signed in. The anchor: a
// bare QWebSocketServer in the same process that parses each frame as JSON
// and answers with the same reply in the same indented rendering, driven by
// the same client in the same run. Three rounds, interleaved; prints the
// p50 and p99 of each side per round, the medians, and our p99 over the
// anchor's (goal: at most 1.5).
#include "common/BenchStats.h"

#include "remote/OvHostMessageReceiver.h"
#include "smalldialogs/OvCloudControlUserList.h"
#include "remote/websocket/OvWebSocketResponeHandler.h"
#include "remote/websocket/OvWebSocketService.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvCloudUserPasswords.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 3;
constexpr int beatsPerRound = 3000;

// The anchor: parse, build the heart beat's reply, render it indented.
class EchoServer : public QObject
{
public:
    EchoServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket *socket = server.nextPendingConnection();
            connect(socket, &QWebSocket::textMessageReceived, socket, [socket](const QString &text) {
                const QJsonObject request = QJsonDocument::fromJson(text.toUtf8()).object();
                const QJsonObject params = request.value(QStringLiteral("params")).toObject();
                const QJsonObject reply{
                    {QStringLiteral("OrvaneMsg"), request.value(QStringLiteral("OrvaneMsg"))},
                    {QStringLiteral("identificationID"), request.value(QStringLiteral("identificationID"))},
                    {QStringLiteral("data"), QJsonObject{{QStringLiteral("deviceid"), params.value(QStringLiteral("deviceid"))}}},
                    {QStringLiteral("code"), 1}};
                socket->sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Indented)));
            });
        });
    }
    quint16 port() const { return server.serverPort(); }

private:
    QWebSocketServer server{QStringLiteral("anchor"), QWebSocketServer::NonSecureMode};
};

struct Figures
{
    double p50 = 0;
    double p99 = 0;
};

// Runs the client against the port while this thread's events turn.
Figures drive(quint16 port)
{
    QProcess client;
    QEventLoop loop;
    QObject::connect(&client, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    client.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OV_BENCH_SOURCE_DIR "/heartbeat_client.py"), QString::number(port),
                  QString::number(beatsPerRound)});
    loop.exec();
    Figures figures;
    for (const QByteArray &line : client.readAllStandardOutput().split('\n')) {
        if (line.startsWith("P50 "))
            figures.p50 = line.mid(4).toDouble();
        else if (line.startsWith("P99 "))
            figures.p99 = line.mid(4).toDouble();
    }
    if (figures.p99 <= 0)
        std::fprintf(stderr, "client failed: %s\n", client.readAllStandardError().constData());
    return figures;
}

void prepareSettings()
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("CouldControlEnable"), true);
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 1);
    settings->setConfigValue(QStringLiteral("RemoteControlPort"), 0);
    OvCloudControlUserList::save(*settings, OvCloudControlUserList::Users({{QStringLiteral("admin"), OvCloudUserPasswords::hashPassword(QStringLiteral("pw")), 7}}));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        qputenv(variable, home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    prepareSettings();
    OvWebSocketService service([] {
        return new OvHostMessageReceiver(new OvWebSocketResponeHandler, [] { return OvWebSocketManager::shared(); });
    });
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    EchoServer anchor;
    if (!service.isListening() || !anchor.port()) {
        std::fprintf(stderr, "no server\n");
        return 1;
    }
    std::vector<double> ours50, ours99, anchor50, anchor99;
    std::printf("HeartBeat round trips, %d per round (microseconds)\n", beatsPerRound);
    for (int round = 0; round < rounds; ++round) {
        const Figures echo = drive(anchor.port());
        const Figures ours = drive(service.serverPort());
        std::printf("round %d: ours p50 %.1f p99 %.1f | echo p50 %.1f p99 %.1f\n", round + 1, ours.p50, ours.p99,
                    echo.p50, echo.p99);
        ours50.push_back(ours.p50);
        ours99.push_back(ours.p99);
        anchor50.push_back(echo.p50);
        anchor99.push_back(echo.p99);
    }
    const double p99 = BenchStats::median(ours99), echo99 = BenchStats::median(anchor99);
    std::printf("median: ours p50 %.1f p99 %.1f | echo p50 %.1f p99 %.1f\n", BenchStats::median(ours50), p99,
                BenchStats::median(anchor50), echo99);
    std::printf("ratio p99 ours/echo %.2f (goal <= 1.5)\n", echo99 > 0 ? p99 / echo99 : 0.0);
    OvMsgEngine::instance()->sendMessage(1159, std::any(), false);
    return 0;
}
