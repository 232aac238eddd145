// The host's remote-control receiver: how frames are routed by name and
// gated by sign-in, and what goes back on the socket.
#include "RecordingRemoteHandler.h"

#include "remote/OvHostMessageReceiver.h"
#include "remote/OvRemoteRoute.h"
#include "remote/websocket/OvRemoteMessage.h"

#include "support/OvWaitUntil.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace {

struct RouteCase
{
    const char *text;
    bool signedIn;
    int mode;
    OvRemoteRoute::Outcome outcome;
};

TEST(OvRemoteRoute, DecidesByNameSignInAndMode)
{
    const RouteCase cases[] = {
        {R"({"OrvaneMsg":"OrvaneMsg_HeartBeat","params":{}})", true, 1, OvRemoteRoute::Run},
        {R"({"OrvaneMsg":"OrvaneMsg_HeartBeat"})", false, 1, OvRemoteRoute::NotSignedIn},
        {R"({"OrvaneMsg":"OrvaneMsg_Play"})", false, 1, OvRemoteRoute::NotSignedIn},
        {R"({"OrvaneMsg":"OrvaneMsg_Authentication"})", false, 1, OvRemoteRoute::Run},
        {R"({"OrvaneMsg":"OrvaneMsg_Authentication"})", true, 4, OvRemoteRoute::Run},
        {R"({"OrvaneMsg":"OrvaneMsg_Play"})", true, 4, OvRemoteRoute::Run},
        // A mode the command's entry does not hold is refused; sign-in never.
        {R"({"OrvaneMsg":"OrvaneMsg_Play"})", true, 0, OvRemoteRoute::ModeRefused},
        {R"({"OrvaneMsg":"OrvaneMsg_Authentication"})", true, 0, OvRemoteRoute::Run},
        // Names are exact: case and prefix count.
        {R"({"OrvaneMsg":"orvanemsg_play"})", true, 1, OvRemoteRoute::UnknownCommand},
        {R"({"OrvaneMsg":"Play"})", true, 1, OvRemoteRoute::UnknownCommand},
        {R"({"OrvaneMsg":"OrvaneMsg_Nothing"})", true, 1, OvRemoteRoute::UnknownCommand},
        {R"({"OrvaneMsg":7})", true, 1, OvRemoteRoute::NoName},
        {R"({"identificationID":"a"})", true, 1, OvRemoteRoute::NoName},
        {R"(["OrvaneMsg_Play"])", true, 1, OvRemoteRoute::NotJson},
        {R"({"OrvaneMsg":"OrvaneMsg_Play")", true, 1, OvRemoteRoute::NotJson},
        {"", true, 1, OvRemoteRoute::NotJson},
        {"\"OrvaneMsg_Play\"", true, 1, OvRemoteRoute::NotJson},
    };
    for (const RouteCase &each : cases) {
        const OvRemoteRoute route = OvRemoteRoute::of(QString::fromUtf8(each.text), each.signedIn, each.mode);
        EXPECT_EQ(route.outcome, each.outcome) << each.text;
    }
}

TEST(OvRemoteRoute, NamesTheHandlerOperationAndTheRequestId)
{
    const OvRemoteRoute route =
        OvRemoteRoute::of(QStringLiteral(R"({"OrvaneMsg":"OrvaneMsg_GetThumbnail","identificationID":"x-1"})"), true, 1);
    EXPECT_EQ(route.operation(), QByteArray("onResponeGetThumbnail"));
    EXPECT_EQ(route.identificationID, QStringLiteral("x-1"));
}

TEST(OvRemoteCommandTable, OnlySignInIsOpenBeforeSignIn)
{
    for (int i = 0; i < OvRemoteCommandTable::size(); ++i) {
        const OvRemoteCommand &command = OvRemoteCommandTable::at(i);
        EXPECT_EQ(command.beforeSignIn, QLatin1String(command.name) == QLatin1String("Authentication")) << command.name;
        EXPECT_EQ(command.takesSocket, command.beforeSignIn) << command.name;
        EXPECT_EQ(OvRemoteCommandTable::find(QStringLiteral("OrvaneMsg_") + QLatin1String(command.name)), &command);
    }
}

// A receiver behind a real server on 127.0.0.1, and one client of it.
class ReceiverOverSocket : public ::testing::Test
{
protected:
    void SetUp() override
    {
        handler = new RecordingRemoteHandler;
        receiver = std::make_unique<OvHostMessageReceiver>(handler, [this] { return &gate; });
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            serverSide = server.nextPendingConnection();
            QObject::connect(serverSide, &QWebSocket::textMessageReceived, [this](const QString &text) {
                auto *message = new OvRemoteMessage;
                message->socket = serverSide;
                message->text = text;
                receiver->takeMessage(message);
                unwrittenAfterReply = serverSide->bytesToWrite();
            });
        });
        client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort())));
        ASSERT_TRUE(OvTest::turnEventsUntil([this] { return serverSide && client.state() == QAbstractSocket::ConnectedState; }, 5000));
        QObject::connect(&client, &QWebSocket::textMessageReceived, [this](const QString &text) { replies.append(text); });
    }

    // Sends the frame and waits up to `ms` for replies.
    void send(const char *text, int ms = 500)
    {
        const int before = replies.size();
        client.sendTextMessage(QString::fromUtf8(text));
        OvTest::turnEventsUntil([&] { return replies.size() > before; }, ms);
    }

    FixedRemoteGate gate;
    RecordingRemoteHandler *handler = nullptr;
    std::unique_ptr<OvHostMessageReceiver> receiver;
    QWebSocketServer server{QStringLiteral("test"), QWebSocketServer::NonSecureMode};
    QPointer<QWebSocket> serverSide;
    QWebSocket client;
    QStringList replies;
    qint64 unwrittenAfterReply = -1;  // of the server's socket, as a frame's reply was given
};

TEST_F(ReceiverOverSocket, AConnectionNotSignedInReachesOnlySignIn)
{
    send(R"({"OrvaneMsg":"OrvaneMsg_Play","identificationID":"p"})");
    EXPECT_TRUE(replies.isEmpty());
    EXPECT_TRUE(handler->calls.isEmpty());

    send(R"({"OrvaneMsg":"OrvaneMsg_Authentication","identificationID":"a","params":{"username":"u"}})");
    ASSERT_EQ(replies, QStringList{handler->answer});
    EXPECT_EQ(handler->calls, QStringList{QStringLiteral("Authentication a")});
    // The operation gets the request and the socket it came on.
    EXPECT_EQ(handler->lastRequest.value(QStringLiteral("params")).toObject().value(QStringLiteral("username")),
              QStringLiteral("u"));
    EXPECT_EQ(handler->sockets.value(0), serverSide.data());
}

TEST_F(ReceiverOverSocket, TheSignedInClientIsRoutedByNameWithItsRequestId)
{
    gate.client = serverSide;
    send(R"({"OrvaneMsg":"OrvaneMsg_HeartBeat","identificationID":"h1","params":{"deviceid":"d"}})");
    send(R"({"OrvaneMsg":"OrvaneMsg_Play","identificationID":"p2"})");
    EXPECT_EQ(handler->calls, (QStringList{QStringLiteral("HeartBeat h1"), QStringLiteral("Play p2")}));
    EXPECT_EQ(replies.size(), 2);
    // Another socket signed in: this one is gated again.
    gate.client = nullptr;
    send(R"({"OrvaneMsg":"OrvaneMsg_Play","identificationID":"p3"})");
    EXPECT_EQ(handler->calls.size(), 2);
}

TEST_F(ReceiverOverSocket, AReplyIsWrittenBeforeTheEventLoopTurnsAgain)
{
    gate.client = serverSide;
    send(R"({"OrvaneMsg":"OrvaneMsg_HeartBeat","identificationID":"w"})");
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(unwrittenAfterReply, 0) << "the reply waited in the socket's buffer";
}

TEST_F(ReceiverOverSocket, AnEmptyReplySendsNothing)
{
    gate.client = serverSide;
    handler->answer.clear();
    send(R"({"OrvaneMsg":"OrvaneMsg_HeartBeat"})");
    EXPECT_EQ(handler->calls.size(), 1);
    EXPECT_TRUE(replies.isEmpty());
}

TEST_F(ReceiverOverSocket, UnknownNamesAndBrokenFramesGetNoReply)
{
    gate.client = serverSide;
    for (const char *text : {"not json", "{\"OrvaneMsg\":\"OrvaneMsg_Unknown\"}", "[1,2]", "{}",
                             // A known command that no handler operation serves yet.
                             "{\"OrvaneMsg\":\"OrvaneMsg_GetSchedule\"}"})
        send(text, 200);
    EXPECT_TRUE(replies.isEmpty());
    EXPECT_TRUE(handler->calls.isEmpty());
    // The connection still works.
    send(R"({"OrvaneMsg":"OrvaneMsg_HeartBeat","params":{"deviceid":"d"}})");
    EXPECT_EQ(replies.size(), 1);
}

TEST_F(ReceiverOverSocket, ARefusedLoginModeIsAnsweredWithCodeZero)
{
    gate.client = serverSide;
    gate.mode = 0;
    send(R"({"OrvaneMsg":"OrvaneMsg_Play","identificationID":"m"})");
    EXPECT_TRUE(handler->calls.isEmpty());
    ASSERT_EQ(replies.size(), 1);
    const QJsonObject reply = QJsonDocument::fromJson(replies[0].toUtf8()).object();
    EXPECT_EQ(reply.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_Play"));
    EXPECT_EQ(reply.value(QStringLiteral("identificationID")), QStringLiteral("m"));
    EXPECT_EQ(reply.value(QStringLiteral("code")), 0);
    EXPECT_EQ(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("error")), 0);
    EXPECT_EQ(replies[0], QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Indented)));
}

TEST(OvHostMessageReceiver, WithoutAServiceNothingIsSignedIn)
{
    auto *handler = new RecordingRemoteHandler;
    OvHostMessageReceiver receiver(handler, [] { return nullptr; });
    EXPECT_TRUE(receiver.receive(nullptr, QStringLiteral(R"({"OrvaneMsg":"OrvaneMsg_Play"})")).isEmpty());
    EXPECT_EQ(receiver.receive(nullptr, QStringLiteral(R"({"OrvaneMsg":"OrvaneMsg_Authentication"})")),
              handler->answer);
    EXPECT_EQ(handler->calls, QStringList{QStringLiteral("Authentication ")});
}

} // namespace
