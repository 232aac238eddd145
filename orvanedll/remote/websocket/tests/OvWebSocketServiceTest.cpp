// The remote-control server: when it listens, what reaches the handler, the
// signed-in client's watch, pauses, and what stopping lets go of.
#include "RemoteServiceFixture.h"

#include "support/OvBusRecorder.h"
#include "support/OvSelfSignedCertificate.h"

#include "remote/websocket/OvRemoteListenAddress.h"
#include "shell/OrvaneDllProvider.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

struct StartCase
{
    bool enabled;
    int role;
    const char *exeName;
    bool listens;
};

TEST_F(RemoteServiceTest, ListensOnlyWhenSettingRoleAndHostAllow)
{
    const StartCase cases[] = {
        {true, 1, "Orvane", true},   {true, 2, "Orvane", true},  {true, 3, "Orvane", true},
        {false, 1, "Orvane", false}, {true, 4, "Orvane", false}, {true, 8, "Orvane", false},
        {true, 0, "Orvane", false},  {true, 1, "Display", false},
    };
    OvConfiger *settings = OvConfiger::instance();
    for (const StartCase &each : cases) {
        settings->setConfigValue(QStringLiteral("CouldControlEnable"), each.enabled);
        settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), each.role);
        settings->setConfigValue(QStringLiteral("ExeName"), QLatin1String(each.exeName));
        EXPECT_FALSE(service->isListening());
        post(1158);
        EXPECT_EQ(service->isListening(), each.listens) << each.enabled << " " << each.role << " " << each.exeName;
        post(1159);
        EXPECT_FALSE(service->isListening());
    }
}

TEST_F(RemoteServiceTest, TheSettingAndTheRoleStartAndStopIt)
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("CouldControlEnable"), false);
    post(1158);
    EXPECT_FALSE(service->isListening());
    settings->setConfigValue(QStringLiteral("CouldControlEnable"), true);
    post(1102, QStringList{QStringLiteral("CouldControlEnable")});
    EXPECT_TRUE(service->isListening());
    // Other keys change nothing.
    settings->setConfigValue(QStringLiteral("CouldControlEnable"), false);
    post(1102, QStringList{QStringLiteral("EquipmentName")});
    EXPECT_TRUE(service->isListening());
    post(1102, QStringList{QStringLiteral("CouldControlEnable")});
    EXPECT_FALSE(service->isListening());

    settings->setConfigValue(QStringLiteral("CouldControlEnable"), true);
    CoreStationNetwork core;
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    post(2515);
    EXPECT_TRUE(service->isListening());
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 4);
    post(2515);
    EXPECT_FALSE(service->isListening());
}

// The operator's choice in the multi-station menu is a setting: it takes
// the server up and down with no station core to report it back.
TEST_F(RemoteServiceTest, TheRoleChosenInTheSettingsStartsAndStopsIt)
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("CouldControlEnable"), true);
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    post(1158);
    EXPECT_FALSE(service->isListening());
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    post(1102, QStringList{QStringLiteral("OrvaneDeviceRole")});
    EXPECT_TRUE(service->isListening());
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    post(1102, QStringList{QStringLiteral("OrvaneDeviceRole")});
    EXPECT_FALSE(service->isListening());
}

TEST_F(RemoteServiceTest, ARoleChangeWithoutAStationCoreChangesNothing)
{
    openProject();
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 4);
    post(2515);
    EXPECT_TRUE(service->isListening());
}

TEST_F(RemoteServiceTest, ARequestBeforeSignInGetsNoReply)
{
    openProject();
    auto first = client();
    EXPECT_TRUE(first->ask(QStringLiteral("OrvaneMsg_HeartBeat"), {{QStringLiteral("deviceid"), QStringLiteral("d")}}, 500)
                    .isEmpty());
    EXPECT_TRUE(first->frames.isEmpty());
    EXPECT_TRUE(first->connected());
}

TEST_F(RemoteServiceTest, EveryFrameIsTheIndentedRenderingOfOneObject)
{
    openProject();
    auto first = client();
    const QJsonObject reply = first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad-1"));
    ASSERT_EQ(reply.value(QStringLiteral("code")), 1);
    const QJsonObject beat = first->ask(QStringLiteral("OrvaneMsg_HeartBeat"), {{QStringLiteral("deviceid"), QStringLiteral("pad-1")}});
    ASSERT_EQ(first->texts.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(first->texts[i], QString::fromUtf8(QJsonDocument(first->frames[i]).toJson(QJsonDocument::Indented)));
    EXPECT_EQ(beat.value(QStringLiteral("identificationID")), QStringLiteral("OrvaneMsg_HeartBeat-id"));
}

TEST_F(RemoteServiceTest, UnsignedConnectionsAreCappedAndTimedOut)
{
    service->setUnsignedTimeout(400);
    openProject();
    std::vector<std::unique_ptr<RemoteTestClient>> waiting;
    for (int i = 0; i < OvWebSocketService::mostUnsignedConnections; ++i)
        waiting.push_back(client());
    settle(100);
    EXPECT_EQ(service->connectionCount(), OvWebSocketService::mostUnsignedConnections);
    auto extra = client();
    EXPECT_TRUE(extra->waitClosed());
    EXPECT_EQ(service->connectionCount(), OvWebSocketService::mostUnsignedConnections);
    // One signs in and stays; the others are let go when their time is up.
    ASSERT_EQ(waiting[0]->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad")).value(QStringLiteral("code")), 1);
    EXPECT_TRUE(waiting[1]->waitClosed(3000));
    settle(200);
    EXPECT_FALSE(waiting[0]->closed);
    EXPECT_EQ(service->connectionCount(), 1);
}

TEST_F(RemoteServiceTest, AMessageAboveOneMebibyteClosesItsConnection)
{
    openProject();
    auto first = client();
    first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    QString big(2 << 20, QLatin1Char('x'));
    first->socket.sendTextMessage(QStringLiteral("{\"OrvaneMsg\":\"") + big + QStringLiteral("\"}"));
    EXPECT_TRUE(first->waitClosed(5000));
    // Just under the limit is taken.
    auto second = client();
    second->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    const QString pad(int(OvWebSocketService::largestMessage) - 200, QLatin1Char('y'));
    const QJsonObject beat = second->askRaw(
        QStringLiteral(R"({"OrvaneMsg":"OrvaneMsg_HeartBeat","params":{"deviceid":"d","pad":"%1"}})").arg(pad));
    EXPECT_EQ(beat.value(QStringLiteral("code")), 1);
}

// A client that does the WebSocket handshake itself and then never answers
// a ping (QWebSocket always does).
class SilentClient
{
public:
    explicit SilentClient(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(3000);
        socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        OvTest::turnEventsUntil([this] { return socket.bytesAvailable() > 0 && socket.peek(4096).contains("\r\n\r\n"); }, 3000);
        const QByteArray head = socket.readAll();
        handshaken = head.startsWith("HTTP/1.1 101");
    }
    void sendText(const QByteArray &text)
    {
        QByteArray frame;
        frame.append(char(0x81));
        const quint32 mask = QRandomGenerator::global()->generate();
        if (text.size() < 126) {
            frame.append(char(0x80 | text.size()));
        } else {
            frame.append(char(0x80 | 126));
            frame.append(char(text.size() >> 8));
            frame.append(char(text.size() & 0xff));
        }
        const char maskBytes[4] = {char(mask >> 24), char(mask >> 16), char(mask >> 8), char(mask)};
        frame.append(maskBytes, 4);
        for (int i = 0; i < text.size(); ++i)
            frame.append(char(text[i] ^ maskBytes[i % 4]));
        socket.write(frame);
    }
    bool isOpen() const { return socket.state() == QAbstractSocket::ConnectedState; }

    QTcpSocket socket;
    bool handshaken = false;
};

TEST_F(RemoteServiceTest, ASignedInClientThatAnswersNoPingIsDroppedAtTheSixthTick)
{
    service->setHeartBeatInterval(60);
    openProject();
    OvBusRecorder bus({OvWebSocketManager::SignedInClientLost});
    SilentClient silent(service->serverPort());
    ASSERT_TRUE(silent.handshaken);
    silent.sendText(R"({"OrvaneMsg":"OrvaneMsg_Authentication","params":{"username":"admin","password":"pw","deviceid":"raw"}})");
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return service->signedInClient() != nullptr; }, 3000));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return service->signedInClient() == nullptr; }, 3000));
    // Five pings go out unanswered before the sixth tick lets it go.
    EXPECT_GE(clock.elapsed(), 5 * 60 - 30);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(OvWebSocketManager::SignedInClientLost); }, 1000));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return !silent.isOpen(); }, 2000));
}

TEST_F(RemoteServiceTest, AClientThatAnswersPingsStays)
{
    service->setHeartBeatInterval(40);
    openProject();
    auto first = client();
    first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    settle(600);
    EXPECT_EQ(service->signedInClient() != nullptr, true);
    EXPECT_FALSE(first->closed);
}

TEST_F(RemoteServiceTest, AContentUpdatePausesAndResumes)
{
    openProject();
    auto first = client();
    first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    post(2502);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return first->frames.size() == 2; }, 2000));
    EXPECT_EQ(first->frames[1].value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_UpdateStateChanged"));
    EXPECT_EQ(first->frames[1].value(QStringLiteral("data")).toObject().value(QStringLiteral("isUpdating")), true);
    EXPECT_FALSE(first->frames[1].contains(QStringLiteral("identificationID")));
    // Frames are dropped, not kept for later.
    EXPECT_TRUE(first->ask(QStringLiteral("OrvaneMsg_HeartBeat"), {{QStringLiteral("deviceid"), QStringLiteral("a")}}, 300).isEmpty());
    // A new connection waits.
    RemoteTestClient later(service->serverPort());
    settle(200);
    EXPECT_EQ(service->connectionCount(), 1);
    post(2503);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return first->frames.size() == 3; }, 2000));
    EXPECT_EQ(first->frames[2].value(QStringLiteral("data")).toObject().value(QStringLiteral("isUpdating")), false);
    EXPECT_TRUE(OvTest::turnEventsUntil([this] { return service->connectionCount() == 2; }, 3000));
    const QJsonObject beat = first->ask(QStringLiteral("OrvaneMsg_HeartBeat"), {{QStringLiteral("deviceid"), QStringLiteral("b")}});
    EXPECT_EQ(beat.value(QStringLiteral("data")).toObject().value(QStringLiteral("deviceid")), QStringLiteral("b"));
}

TEST_F(RemoteServiceTest, FramesAreDroppedWhileARecordingRuns)
{
    openProject();
    auto first = client();
    first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_VideoRecording"), true);
    EXPECT_TRUE(first->ask(QStringLiteral("OrvaneMsg_HeartBeat"), {{QStringLiteral("deviceid"), QStringLiteral("a")}}, 300).isEmpty());
}

TEST_F(RemoteServiceTest, ClosingTheProjectTellsTheClientThenStops)
{
    openProject();
    auto first = client();
    auto waiting = client();
    first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    post(1159);
    EXPECT_FALSE(service->isListening());
    ASSERT_TRUE(first->waitClosed());
    ASSERT_EQ(first->frames.size(), 2);
    EXPECT_EQ(first->frames[1].value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_DisconnectWebSocket"));
    EXPECT_EQ(first->frames[1].value(QStringLiteral("data")).toObject(), (QJsonObject{{QStringLiteral("discode"), 1}}));
    EXPECT_TRUE(waiting->waitClosed());
    EXPECT_EQ(service->signedInClient(), nullptr);
}

TEST_F(RemoteServiceTest, TurningTheSettingOffShutsEveryClientOut)
{
    openProject();
    auto first = client();
    first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("CouldControlEnable"), false);
    post(1102, QStringList{QStringLiteral("CouldControlEnable")});
    ASSERT_TRUE(first->waitClosed());
    EXPECT_EQ(first->frames.last().value(QStringLiteral("data")).toObject().value(QStringLiteral("discode")), 1);
}

TEST_F(RemoteServiceTest, TheOperatorDropsTheSignedInClient)
{
    openProject();
    auto first = client();
    first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    post(OvWebSocketManager::DropSignedInClient, int(OvWebSocketManager::DroppedByOperator));
    ASSERT_TRUE(first->waitClosed());
    EXPECT_EQ(first->frames.last().value(QStringLiteral("data")).toObject().value(QStringLiteral("discode")), 1);
    EXPECT_TRUE(service->isListening());
    EXPECT_EQ(service->signedInClient(), nullptr);
}

TEST_F(RemoteServiceTest, ItIsTheShellsManagerWhileItLives)
{
    EXPECT_EQ(OvWebSocketManager::shared(), service.get());
    EXPECT_EQ(OvWebSocketService::current(), service.get());
    // Provider slot 19.
    EXPECT_EQ(OrvaneDllProvider::instance()->webSocketManager(), service.get());
    service.reset();
    EXPECT_FALSE(OvWebSocketManager::isInstalled());
    EXPECT_EQ(OrvaneDllProvider::instance()->webSocketManager(), nullptr);
    EXPECT_EQ(OvWebSocketManager::shared()->signedInClient(), nullptr);
}

} // namespace

namespace {

TEST_F(RemoteServiceTest, WithACertificateItAlsoSpeaksWss)
{
    QTemporaryDir folder;
    ASSERT_TRUE(OvTest::makeSelfSignedCertificate(folder));
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("RemoteControlCertificate"), folder.filePath(QStringLiteral("cert.pem")));
    settings->setConfigValue(QStringLiteral("RemoteControlPrivateKey"), folder.filePath(QStringLiteral("key.pem")));
    settings->setConfigValue(QStringLiteral("RemoteControlSecurePort"), 0);
    openProject();
    ASSERT_NE(service->securePort(), 0);
    QWebSocket secure;
    QObject::connect(&secure, &QWebSocket::sslErrors, &secure, [&secure](const QList<QSslError> &) { secure.ignoreSslErrors(); });
    QStringList received;
    QObject::connect(&secure, &QWebSocket::textMessageReceived, [&](const QString &text) { received.append(text); });
    secure.open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(service->securePort())));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return secure.state() == QAbstractSocket::ConnectedState; }, 10000));
    secure.sendTextMessage(QStringLiteral(
        R"({"OrvaneMsg":"OrvaneMsg_Authentication","params":{"username":"admin","password":"pw","deviceid":"s"}})"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(QJsonDocument::fromJson(received[0].toUtf8()).object().value(QStringLiteral("code")), 1);
    // Plain ws stays for the clients that speak it.
    EXPECT_TRUE(client()->connected());
    for (const char *key : {"RemoteControlCertificate", "RemoteControlPrivateKey", "RemoteControlSecurePort"})
        settings->removeConfigValue(QLatin1String(key));
}

TEST_F(RemoteServiceTest, ANamedInterfaceWithoutAddressKeepsItSilent)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("RemoteControlInterface"), QStringLiteral("no-such-if0"));
    post(1158);
    EXPECT_FALSE(service->isListening());
    OvConfiger::instance()->setConfigValue(QStringLiteral("RemoteControlInterface"), QStringLiteral("lo"));
    post(1158);
    EXPECT_TRUE(service->isListening());
    OvConfiger::instance()->removeConfigValue(QStringLiteral("RemoteControlInterface"));
}

TEST(OvRemoteListenAddress, OnlyThisMachineUntilTheSettingsOpenIt)
{
    QTemporaryDir folder;
    OvConfigLocations where = OvConfigLocations::underRoot(folder.path(), QStringLiteral("ListenTest"));
    OvConfiger settings(where);
    EXPECT_EQ(OvRemoteListenAddress::resolve(settings), QHostAddress(QHostAddress::LocalHost));
    settings.setConfigValue(QStringLiteral("RemoteControlInterface"), QStringLiteral("lo"));
    EXPECT_EQ(OvRemoteListenAddress::resolve(settings), QHostAddress(QHostAddress::LocalHost));
    settings.setConfigValue(QStringLiteral("RemoteControlListenAll"), true);
    EXPECT_EQ(OvRemoteListenAddress::resolve(settings), QHostAddress(QHostAddress::Any));
}

} // namespace

namespace {

TEST_F(RemoteServiceTest, ItHearsThePrePlanMarksWhileTheServerRuns)
{
    OvRemoteCueReport::shared()->outputPrePlanChanged(QStringLiteral("{early}"));
    EXPECT_TRUE(service->outputPrePlan().isEmpty());
    openProject();
    OvRemoteCueReport::shared()->outputPrePlanChanged(QStringLiteral("{out}"));
    OvRemoteCueReport::shared()->preeditPrePlanChanged(QStringLiteral("{edit}"));
    EXPECT_EQ(service->outputPrePlan(), QStringLiteral("{out}"));
    EXPECT_EQ(service->editingPrePlan(), QStringLiteral("{edit}"));
    post(1159);
    EXPECT_TRUE(service->outputPrePlan().isEmpty());
    EXPECT_TRUE(service->editingPrePlan().isEmpty());
    service.reset();
    EXPECT_FALSE(OvRemoteCueReport::isInstalled());
    EXPECT_FALSE(OvWebPageReport::isInstalled());
    EXPECT_FALSE(OvRemoteFileReport::isInstalled());
}

} // namespace
