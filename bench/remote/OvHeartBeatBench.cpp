// Request round trips of a python3-websockets client (/usr/bin/python3)
// against the remote-control service on 127.0.0.1: the real service, the
// host's message receiver and the command handler, signed in. The anchor: a
// bare QWebSocketServer in the same process that parses each frame as JSON
// and answers with the same reply our handler gave (in the same indented
// rendering), driven by the same client in the same run. Per request (the
// heart beat, GetBlackScreen, Volume 40 and GetSchedule with 100 timed
// tasks) three rounds, interleaved; prints the p50 and p99 of each side per
// round, the medians, and our p99 over the anchor's (goals: at most 1.5 for
// the heart beat, 2 for the show-control commands).
#include "common/BenchStats.h"

#include "remote/OvHostMessageReceiver.h"
#include "smalldialogs/OvCloudControlUserList.h"
#include "remote/websocket/OvWebSocketResponeHandler.h"
#include "remote/websocket/OvWebSocketService.h"

#include "project/OvScheduledManager.h"
#include "project/st_ScheduledTaskStru.h"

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

#include <QMap>

#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 3;
constexpr int requestsPerRound = 3000;
constexpr int scheduledTasks = 100;

struct Measured
{
    const char *label;
    const char *request;
    double goal;
};

const Measured kMeasured[] = {
    {"HeartBeat", R"({"OrvaneMsg":"OrvaneMsg_HeartBeat","identificationID":"h","params":{"deviceid":"bench"}})", 1.5},
    {"GetBlackScreen", R"({"OrvaneMsg":"OrvaneMsg_GetBlackScreen","identificationID":"b","params":{}})", 2},
    {"Volume", R"({"OrvaneMsg":"OrvaneMsg_Volume","identificationID":"v","params":{"volume":40}})", 2},
    {"GetSchedule", R"({"OrvaneMsg":"OrvaneMsg_GetSchedule","identificationID":"s"})", 2},
};

// The anchor: parse, take the reply our handler gave to the request of that
// name, give it the request's id and render it indented.
class EchoServer : public QObject
{
public:
    explicit EchoServer(QMap<QString, QJsonObject> givenReplies)
        : replies(std::move(givenReplies))
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket *socket = server.nextPendingConnection();
            connect(socket, &QWebSocket::textMessageReceived, socket, [this, socket](const QString &text) {
                const QJsonObject request = QJsonDocument::fromJson(text.toUtf8()).object();
                QJsonObject reply = replies.value(request.value(QStringLiteral("OrvaneMsg")).toString());
                reply.insert(QStringLiteral("identificationID"), request.value(QStringLiteral("identificationID")));
                socket->sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Indented)));
            });
        });
    }
    quint16 port() const { return server.serverPort(); }

private:
    QMap<QString, QJsonObject> replies;
    QWebSocketServer server{QStringLiteral("anchor"), QWebSocketServer::NonSecureMode};
};

// What our handler answers to each measured request (the sign-in reply for
// the client's first frame).
QMap<QString, QJsonObject> handlerReplies()
{
    OvWebSocketResponeHandler handler;
    QMap<QString, QJsonObject> replies;
    replies.insert(QStringLiteral("OrvaneMsg_Authentication"),
                   QJsonObject{{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_Authentication")}, {QStringLiteral("code"), 1}});
    for (const Measured &measured : kMeasured) {
        const QJsonObject request = QJsonDocument::fromJson(measured.request).object();
        const QString name = request.value(QStringLiteral("OrvaneMsg")).toString();
        QString text;
        QMetaObject::invokeMethod(&handler, QByteArray("onRespone" + name.mid(10).toLatin1()).constData(),
                                  Q_RETURN_ARG(QString, text), Q_ARG(QJsonObject, request));
        replies.insert(name, QJsonDocument::fromJson(text.toUtf8()).object());
    }
    return replies;
}

void addScheduledTasks()
{
    for (int n = 0; n < scheduledTasks; ++n) {
        st_TaskTimeStru when;
        when.name = QStringLiteral("预案%1").arg(n + 1);
        when.content = QStringLiteral("打开预案 ") + when.name;
        when.execTime = QDateTime(QDate(2026, 1, 1), QTime(8, 0).addSecs(n * 60));
        when.dateLimited = n % 2 == 0;
        when.startDate = QDate(2026, 1, 1);
        when.endDate = QDate(2026, 12, 31);
        when.weekLimited = true;
        when.weekdays = {true, true, true, true, true, false, false};
        st_ScheduledTaskStru task;
        task.setSchedule(when);
        OvScheduledManager::instance()->addTask(task);
    }
}

struct Figures
{
    double p50 = 0;
    double p99 = 0;
};

// Runs the client against the port while this thread's events turn.
Figures drive(quint16 port, const char *request)
{
    QProcess client;
    QEventLoop loop;
    QObject::connect(&client, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    client.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OV_BENCH_SOURCE_DIR "/heartbeat_client.py"), QString::number(port),
                  QString::number(requestsPerRound), QString::fromUtf8(request)});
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
    addScheduledTasks();
    EchoServer anchor(handlerReplies());
    if (!service.isListening() || !anchor.port()) {
        std::fprintf(stderr, "no server\n");
        return 1;
    }
    for (const Measured &measured : kMeasured) {
        std::vector<double> ours50, ours99, anchor50, anchor99;
        std::printf("%s round trips, %d per round (microseconds)\n", measured.label, requestsPerRound);
        for (int round = 0; round < rounds; ++round) {
            const Figures echo = drive(anchor.port(), measured.request);
            const Figures ours = drive(service.serverPort(), measured.request);
            std::printf("round %d: ours p50 %.1f p99 %.1f | echo p50 %.1f p99 %.1f | p99 ratio %.2f\n", round + 1,
                        ours.p50, ours.p99, echo.p50, echo.p99, echo.p99 > 0 ? ours.p99 / echo.p99 : 0.0);
            ours50.push_back(ours.p50);
            ours99.push_back(ours.p99);
            anchor50.push_back(echo.p50);
            anchor99.push_back(echo.p99);
        }
        const double p99 = BenchStats::median(ours99), echo99 = BenchStats::median(anchor99);
        std::printf("median: ours p50 %.1f p99 %.1f | echo p50 %.1f p99 %.1f\n", BenchStats::median(ours50), p99,
                    BenchStats::median(anchor50), echo99);
        std::printf("%s ratio p99 ours/echo %.2f (goal <= %.1f)\n", measured.label, echo99 > 0 ? p99 / echo99 : 0.0,
                    measured.goal);
        std::fflush(stdout);
    }
    OvMsgEngine::instance()->sendMessage(1159, std::any(), false);
    return 0;
}
