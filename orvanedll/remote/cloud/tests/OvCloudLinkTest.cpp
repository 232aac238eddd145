// The cloud-platform link against a stand-in platform on 127.0.0.1: the
// login URL and serial, the states on the bus, the status reports, the ping
// watch, the frame limit, and the routing of the platform's messages
// through the host's receiver.
#include "CloudTestSupport.h"

#include "remote/cloud/OvCloudAddress.h"

#include "support/OvSelfSignedCertificate.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>

#include <QRegularExpression>
#include <QUrlQuery>

namespace CloudLinkTests {

TEST_F(CloudLinkTest, TheLinkAnnouncesAStoredSixteenDigitSerialInItsQuery)
{
    ASSERT_TRUE(openProject());
    ASSERT_EQ(platform.requests.size(), 1);
    const QUrlQuery query(platform.requests.first());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("from")), QStringLiteral("orvane"));
    const QJsonObject params =
        QJsonDocument::fromJson(query.queryItemValue(QStringLiteral("params"), QUrl::FullyDecoded).toUtf8()).object();
    const QString serial = settings()->stringValue(QStringLiteral("CloudPlatformSN"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(serial).hasMatch()) << qPrintable(serial);
    EXPECT_EQ(params, (QJsonObject{{QStringLiteral("name"), serial}, {QStringLiteral("run_state"), 1}}));
    // The next start keeps it.
    makeService();
    EXPECT_EQ(settings()->stringValue(QStringLiteral("CloudPlatformSN")), serial);
}

TEST_F(CloudLinkTest, WithoutAnAddressNothingIsTriedAndTheStateStaysIdle)
{
    settings()->setConfigValue(QStringLiteral("CloudPlatformAddress"), QString());
    OvBusRecorder bus({OvCloudPlatformLink::StateChanged});
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    settle(500);
    EXPECT_EQ(link()->state(), 0);
    EXPECT_TRUE(platform.requests.isEmpty());
    EXPECT_TRUE(bus.ids.isEmpty());
}

TEST_F(CloudLinkTest, AnAddressThatCarriesAPathIsRefusedAndShownAsFailed)
{
    settings()->setConfigValue(QStringLiteral("CloudPlatformAddress"), platform.address() + QStringLiteral("/evil?x=1"));
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    settle(500);
    EXPECT_EQ(link()->state(), 4);
    EXPECT_TRUE(platform.requests.isEmpty());
}

TEST_F(CloudLinkTest, TheStateGoesConnectingThenConnectedAndClosesIdleWithTheProject)
{
    OvBusRecorder bus({OvCloudPlatformLink::StateChanged});
    ASSERT_TRUE(openProject());
    OvTest::turnEventsUntil([&] { return bus.ids.size() >= 2; }, 2000);
    ASSERT_EQ(bus.ids.size(), 2);
    EXPECT_EQ(service->cloudState(), 3);
    EXPECT_EQ(service->cloudSocket(), link()->socket());
    OvMsgEngine::instance()->sendMessage(1159, std::any(), false);
    EXPECT_EQ(service->cloudState(), 0);
    // The close that follows leaves it idle.
    settle(300);
    EXPECT_EQ(service->cloudState(), 0);
}

TEST_F(CloudLinkTest, ASocketErrorFailsTheLinkAndTheFailureOutlastsTheDisconnection)
{
    ASSERT_TRUE(openProject());
    platform.link->abort();
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return link()->socket()->state() == QAbstractSocket::UnconnectedState; }, 5000));
    settle(100);
    EXPECT_EQ(link()->state(), 4);
    EXPECT_FALSE(link()->isOnline());
}

TEST_F(CloudLinkTest, AClosedLinkCountsAsDisconnected)
{
    ASSERT_TRUE(openProject());
    platform.link->close();
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return link()->state() != 3; }, 5000));
    EXPECT_EQ(link()->state(), 2);
}

TEST_F(CloudLinkTest, APlatformThatAnswersNoPingsIsGivenUpWith2609)
{
    SilentPlatform silent;
    settings()->setConfigValue(QStringLiteral("CloudPlatformAddress"), silent.address());
    link()->setPingInterval(20);
    OvBusRecorder bus({OvCloudPlatformLink::PingGaveUp, OvCloudPlatformLink::StateChanged});
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(OvCloudPlatformLink::PingGaveUp); }, 5000));
    OvTest::turnEventsUntil([&] { return bus.ids.count(OvCloudPlatformLink::StateChanged) >= 3; }, 2000);
    EXPECT_EQ(link()->state(), 2);
    EXPECT_FALSE(link()->isOnline());
    // The reports stop with it.
    link()->sendCloudPlatformMsg_HeartBeat();
}

TEST_F(CloudLinkTest, ThePlatformsLoginIsAnsweredByAReportAndReportsFollowOnTheTimer)
{
    ASSERT_TRUE(openProject());
    settle(100);
    EXPECT_EQ(platform.countOf(QStringLiteral("orvane_status")), 0) << "nothing is sent before the platform's login";
    const QJsonObject report = logIn(7);
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.value(QStringLiteral("role")), QStringLiteral("orvane"));
    EXPECT_EQ(report.value(QStringLiteral("orvane_server_id")), 7);
    EXPECT_EQ(report.value(QStringLiteral("state")), 1);
    EXPECT_EQ(report.value(QStringLiteral("params")).toObject().value(QStringLiteral("devices")), QJsonArray());
    link()->setReportInterval(30);
    link()->sendCloudPlatformMsg_HeartBeat();
    EXPECT_TRUE(OvTest::turnEventsUntil([this] { return platform.countOf(QStringLiteral("orvane_status")) >= 4; }, 5000));
}

TEST_F(CloudLinkTest, AFrameAboveOneMebibyteEndsTheLinkAndReachesNoHandler)
{
    ASSERT_TRUE(openProject());
    QJsonObject login{{QStringLiteral("type"), QStringLiteral("orvane_login")},
                      {QStringLiteral("orvane_server_id"), 9},
                      {QStringLiteral("padding"), QString(1100000, QLatin1Char('x'))}};
    platform.send(login);
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return link()->state() != 3; }, 5000));
    EXPECT_EQ(link()->serverId(), 0);
    EXPECT_EQ(platform.countOf(QStringLiteral("orvane_status")), 0);
}

TEST_F(CloudLinkTest, MessagesWithoutAKnownTypeAndRemoteControlRequestsGetNoAnswer)
{
    ASSERT_TRUE(openProject());
    platform.send({{QStringLiteral("type"), QStringLiteral("orvane_unknown")}, {QStringLiteral("uuid"), QStringLiteral("u")}});
    platform.send({{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_GetBlackScreen")}});
    platform.link->sendTextMessage(QStringLiteral("not json"));
    settle(300);
    EXPECT_TRUE(platform.frames.isEmpty());
    EXPECT_EQ(link()->state(), 3);
}

TEST_F(CloudLinkTest, GetAllFilesEchoesItsSourceAndARepeatedUuidGetsTheStoredReplyWordForWord)
{
    ASSERT_TRUE(openProject());
    const QJsonObject command{{QStringLiteral("type"), QStringLiteral("orvane_get_devices")},
                              {QStringLiteral("orvane_server_id"), 7},
                              {QStringLiteral("uuid"), QStringLiteral("u-1")},
                              {QStringLiteral("data"), QJsonObject{{QStringLiteral("command_source"), QStringLiteral("web")}}}};
    const QJsonObject reply = platform.ask(command, QStringLiteral("orvane_get_devices"));
    EXPECT_EQ(reply.value(QStringLiteral("uuid")), QStringLiteral("u-1"));
    EXPECT_EQ(reply.value(QStringLiteral("role")), QStringLiteral("orvane"));
    EXPECT_EQ(reply.value(QStringLiteral("orvane_server_id")), 7);
    // No program on the output: the source alone.
    EXPECT_EQ(reply.value(QStringLiteral("params")).toObject(),
              (QJsonObject{{QStringLiteral("command_source"), QStringLiteral("web")}}));
    const QString first = platform.lastTextOf(QStringLiteral("orvane_get_devices"));
    QJsonObject changed = command;
    changed.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("command_source"), QStringLiteral("other")}});
    platform.ask(changed, QStringLiteral("orvane_get_devices"));
    EXPECT_EQ(platform.lastTextOf(QStringLiteral("orvane_get_devices")), first);
}

// The link reads its frames as their bytes arrive: frames that come in one
// piece with a ping between them, and a frame cut inside its header and its
// text, are each carried out once and in order.
TEST_F(CloudLinkTest, FramesThatComeTogetherOrInPiecesAreEachCarriedOutInOrder)
{
    SilentPlatform raw;
    settings()->setConfigValue(QStringLiteral("CloudPlatformAddress"), raw.address());
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return link()->state() == OvCloudPlatformLink::Connected && raw.link; },
                                        5000));
    const auto command = [](const char *uuid) {
        const QJsonObject asked{{QStringLiteral("type"), QStringLiteral("orvane_get_devices")},
                                {QStringLiteral("uuid"), QLatin1String(uuid)},
                                {QStringLiteral("data"), QJsonObject()}};
        return SilentPlatform::frame(1, QJsonDocument(asked).toJson(QJsonDocument::Compact));
    };
    raw.write(command("u-1") + SilentPlatform::frame(9, "are you there") + command("u-2"));
    const QByteArray cut = command("u-3");
    for (const QByteArray &piece : {cut.left(1), cut.mid(1, 12), cut.mid(13)}) {
        raw.write(piece);
        // Apart, most likely; the answer is the same if they still come
        // together.
        settle(20);
    }
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return raw.textsOf(1).size() >= 3; }, 5000));
    settle(100);
    QStringList uuids;
    for (const QByteArray &text : raw.textsOf(1))
        uuids.append(QJsonDocument::fromJson(text).object().value(QStringLiteral("uuid")).toString());
    EXPECT_EQ(uuids, (QStringList{QStringLiteral("u-1"), QStringLiteral("u-2"), QStringLiteral("u-3")}));
    EXPECT_EQ(raw.textsOf(10), QList<QByteArray>{"are you there"});
    EXPECT_EQ(link()->state(), OvCloudPlatformLink::Connected);
}

// A wss platform with a self-signed certificate for 127.0.0.1.
class SecurePlatform : public QObject
{
public:
    explicit SecurePlatform(const QTemporaryDir &folder) : server(QStringLiteral("secure"), QWebSocketServer::SecureMode)
    {
        QFile certificate(folder.filePath(QStringLiteral("cert.pem")));
        QFile key(folder.filePath(QStringLiteral("key.pem")));
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
        configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(configuration);
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *socket = server.nextPendingConnection()) {
                socket->setParent(this);
                ++accepted;
            }
        });
    }
    QString address() const { return QStringLiteral("wss://127.0.0.1:%1").arg(server.serverPort()); }

    QWebSocketServer server;
    int accepted = 0;
};

TEST_F(CloudLinkTest, AWssPlatformMustShowACertificateThatVerifies)
{
    QTemporaryDir folder;
    ASSERT_TRUE(OvTest::makeSelfSignedCertificate(folder));
    SecurePlatform secure(folder);
    ASSERT_TRUE(secure.server.isListening());
    settings()->setConfigValue(QStringLiteral("CloudPlatformAddress"), secure.address());
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return link()->state() == 4; }, 10000)) << link()->state();
    EXPECT_EQ(secure.accepted, 0);
    // Trusted as the platform's own authority, the same certificate passes.
    settings()->setConfigValue(QStringLiteral("CloudPlatformCaCertificates"), folder.filePath(QStringLiteral("cert.pem")));
    OvMsgEngine::instance()->sendMessage(1158, std::any(), false);
    EXPECT_TRUE(OvTest::turnEventsUntil([this] { return link()->state() == 3; }, 10000)) << link()->state();
    EXPECT_EQ(secure.accepted, 1);
    settings()->removeConfigValue(QStringLiteral("CloudPlatformCaCertificates"));
}

struct AddressCase
{
    const char *address;
    const char *url;  // empty: refused
};

TEST(OvCloudAddress, OnlyAHostAndAPortMakeTheLinksUrl)
{
    const AddressCase cases[] = {
        {"platform.example.com", "ws://platform.example.com:7200"},
        {"10.0.0.5", "ws://10.0.0.5:7200"},
        {"10.0.0.5:9000", "ws://10.0.0.5:9000"},
        {"wss://platform.example.com", "wss://platform.example.com:7200"},
        {"ws://localhost:7300/", "ws://localhost:7300"},
        {"[::1]:7201", "ws://[::1]:7201"},
        {"  host.lan  ", "ws://host.lan:7200"},
        {"host.lan/path", ""},
        {"host.lan?from=x", ""},
        {"host.lan#frag", ""},
        {"user@host.lan", ""},
        {"http://host.lan", ""},
        {"bad_host!", ""},
        {"host.lan:0", ""},
        {"", ""},
    };
    for (const AddressCase &row : cases) {
        QString why;
        const QUrl url = OvCloudAddress::linkUrl(QLatin1String(row.address), QStringLiteral("0123456789abcdef"), &why);
        SCOPED_TRACE(row.address);
        if (!*row.url) {
            EXPECT_TRUE(url.isEmpty()) << qPrintable(url.toString());
            continue;
        }
        ASSERT_FALSE(url.isEmpty()) << qPrintable(why);
        EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString(), QLatin1String(row.url));
    }
}

TEST(OvCloudAddress, ASerialCannotBreakOutOfItsQueryValue)
{
    const QUrl url = OvCloudAddress::linkUrl(QStringLiteral("host.lan"), QStringLiteral("a&run_state=9\"}#x"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_FALSE(url.hasFragment());
    const QJsonObject params =
        QJsonDocument::fromJson(query.queryItemValue(QStringLiteral("params"), QUrl::FullyDecoded).toUtf8()).object();
    EXPECT_EQ(params.value(QStringLiteral("name")), QStringLiteral("a&run_state=9\"}#x"));
    EXPECT_EQ(params.value(QStringLiteral("run_state")), 1);
}

} // namespace CloudLinkTests
