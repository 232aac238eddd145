// Remote client sign-in: the accounts of "CloudControlUserData", the reply
// of each outcome, seizing, login modes, the heart beat and the back-off
// after failures.
#include "RemoteServiceFixture.h"

#include "support/OvBusRecorder.h"

#include <QElapsedTimer>

namespace {

QJsonObject dataOf(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("data")).toObject();
}

struct SignInCase
{
    const char *user;
    const char *password;
    int code;
    int error;  // -1: none
    const char *message;
};

TEST_F(RemoteServiceTest, SignInRepliesByOutcome)
{
    openProject();
    const SignInCase cases[] = {
        {"nobody", "pw", 0, 3, "用户名错误"},
        {"Admin", "pw", 0, 3, "用户名错误"},  // names are case-sensitive
        {"admin", "PW", 0, 1, "密码错误"},
        {"admin", "", 0, 1, "密码错误"},
        {"admin", "pw", 1, -1, ""},
    };
    for (const SignInCase &each : cases) {
        auto pad = client();
        const QJsonObject reply = pad->signIn(QLatin1String(each.user), QLatin1String(each.password), QStringLiteral("pad"));
        const QJsonObject data = dataOf(reply);
        EXPECT_EQ(reply.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_Authentication"));
        EXPECT_EQ(reply.value(QStringLiteral("identificationID")), QStringLiteral("OrvaneMsg_Authentication-id"));
        EXPECT_EQ(reply.value(QStringLiteral("code")), each.code) << each.user << "/" << each.password;
        EXPECT_EQ(data.value(QStringLiteral("protocolVersion")), QStringLiteral("1.0"));
        EXPECT_EQ(data.value(QStringLiteral("showPreediting")), true);
        EXPECT_EQ(data.value(QStringLiteral("showUpdate")), true);
        if (each.error >= 0) {
            EXPECT_EQ(data.value(QStringLiteral("error")), each.error) << each.user;
            EXPECT_EQ(data.value(QStringLiteral("msg")), QString::fromUtf8(each.message));
            EXPECT_FALSE(data.contains(QStringLiteral("playUrl")));
        } else {
            EXPECT_EQ(data.value(QStringLiteral("serverName")), QStringLiteral("stage-pc"));
            EXPECT_EQ(data.value(QStringLiteral("supportMode")), 7);
            EXPECT_TRUE(data.contains(QStringLiteral("playUrl")));
            EXPECT_TRUE(data.contains(QStringLiteral("productName")));
        }
    }
}

TEST_F(RemoteServiceTest, ASignInWithoutParamsIsRefusedWithoutData)
{
    openProject();
    auto pad = client();
    for (const QString &text : {QStringLiteral(R"({"OrvaneMsg":"OrvaneMsg_Authentication","identificationID":"e"})"),
                                QStringLiteral(R"({"OrvaneMsg":"OrvaneMsg_Authentication","params":{}})")}) {
        const QJsonObject reply = pad->askRaw(text);
        EXPECT_EQ(reply.value(QStringLiteral("code")), 0);
        EXPECT_FALSE(reply.contains(QStringLiteral("data")));
    }
    EXPECT_EQ(service->signedInClient(), nullptr);
}

TEST_F(RemoteServiceTest, TheFirstAccountOfANameDecides)
{
    setUsers({{QStringLiteral("twin"), OvCloudUserPasswords::hashPassword(QStringLiteral("one"), 1000), 4},
              {QStringLiteral("twin"), OvCloudUserPasswords::hashPassword(QStringLiteral("two"), 1000), 1}});
    openProject();
    auto pad = client();
    EXPECT_EQ(dataOf(pad->signIn(QStringLiteral("twin"), QStringLiteral("two"), QStringLiteral("p"))).value(QStringLiteral("error")), 1);
    EXPECT_EQ(dataOf(pad->signIn(QStringLiteral("twin"), QStringLiteral("one"), QStringLiteral("p"))).value(QStringLiteral("supportMode")), 4);
}

TEST_F(RemoteServiceTest, ASecondDeviceIsRefusedUnlessItSeizes)
{
    openProject();
    OvBusRecorder bus({OvWebSocketManager::ClientSignedIn});
    auto first = client();
    auto second = client();
    ASSERT_EQ(first->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad-1")).value(QStringLiteral("code")), 1);
    ASSERT_TRUE(OvTest::turnEventsUntil([this] { return service->signedInDeviceId() == QLatin1String("pad-1"); }, 2000));
    EXPECT_EQ(bus.texts.value(0), QStringLiteral("pad-1"));

    const QJsonObject refused = second->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad-2"));
    EXPECT_EQ(refused.value(QStringLiteral("code")), 0);
    EXPECT_EQ(dataOf(refused).value(QStringLiteral("error")), 2);
    EXPECT_EQ(dataOf(refused).value(QStringLiteral("msg")), QStringLiteral("已有用户连接"));
    EXPECT_EQ(dataOf(refused).value(QStringLiteral("deviceid")), QStringLiteral("pad-1"));
    EXPECT_EQ(service->signedInClient()->peerPort(), first->socket.localPort());

    const QJsonObject seized = second->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad-2"), true);
    EXPECT_EQ(seized.value(QStringLiteral("code")), 1);
    ASSERT_TRUE(first->waitClosed());
    const QJsonObject told = first->frames.last();
    EXPECT_EQ(told.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_DisconnectWebSocket"));
    EXPECT_EQ(dataOf(told), (QJsonObject{{QStringLiteral("discode"), 3}, {QStringLiteral("deviceid"), QStringLiteral("pad-2")}}));
    EXPECT_EQ(service->signedInClient()->peerPort(), second->socket.localPort());
}

TEST_F(RemoteServiceTest, LoginModesFollowTheAccountsPermissions)
{
    openProject();
    auto pad = client();
    pad->signIn(QStringLiteral("talk"), QStringLiteral("tp"), QStringLiteral("pad"));
    EXPECT_EQ(service->loginMode(), 1);
    struct ModeCase { int type; int code; int modeAfter; };
    // The presenter account holds mode 4 only.
    for (const ModeCase &each : {ModeCase{4, 1, 4}, ModeCase{2, 0, 4}, ModeCase{3, 0, 4}}) {
        const QJsonObject reply = pad->ask(QStringLiteral("OrvaneMsg_LoginMode"), {{QStringLiteral("type"), each.type}});
        EXPECT_EQ(reply.value(QStringLiteral("code")), each.code) << each.type;
        EXPECT_FALSE(reply.contains(QStringLiteral("data")));
        EXPECT_EQ(service->loginMode(), each.modeAfter) << each.type;
    }
    // No params: taken, nothing changes.
    EXPECT_EQ(pad->ask(QStringLiteral("OrvaneMsg_LoginMode"), {}).value(QStringLiteral("code")), 1);

    pad->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    EXPECT_EQ(service->loginMode(), 1);  // a new sign-in starts in mode 1
    EXPECT_EQ(pad->ask(QStringLiteral("OrvaneMsg_LoginMode"), {{QStringLiteral("type"), 2}}).value(QStringLiteral("code")), 1);
    EXPECT_EQ(service->loginMode(), 2);
    EXPECT_EQ(pad->ask(QStringLiteral("OrvaneMsg_LoginMode"), {{QStringLiteral("type"), 3}}).value(QStringLiteral("code")), 1);
    EXPECT_EQ(service->loginMode(), 1);
}

TEST_F(RemoteServiceTest, TheHeartBeatEchoesTheDeviceAndIsSilentWithoutParams)
{
    openProject();
    auto pad = client();
    pad->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("pad"));
    EXPECT_TRUE(pad->ask(QStringLiteral("OrvaneMsg_HeartBeat"), {}, 300).isEmpty());
    const QJsonObject beat = pad->ask(QStringLiteral("OrvaneMsg_HeartBeat"), {{QStringLiteral("deviceid"), QStringLiteral("dev-9")}});
    EXPECT_EQ(beat, (QJsonObject{{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_HeartBeat")},
                                 {QStringLiteral("identificationID"), QStringLiteral("OrvaneMsg_HeartBeat-id")},
                                 {QStringLiteral("data"), QJsonObject{{QStringLiteral("deviceid"), QStringLiteral("dev-9")}}},
                                 {QStringLiteral("code"), 1}}));
}

TEST_F(RemoteServiceTest, TheSixthFailureInARowWaitsForTheBackOff)
{
    openProject();
    auto pad = client();
    for (int i = 0; i < OvSignInThrottle::freeFailures; ++i) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(dataOf(pad->signIn(QStringLiteral("admin"), QStringLiteral("bad"), QStringLiteral("p"))).value(QStringLiteral("error")), 1);
        EXPECT_LT(clock.elapsed(), OvSignInThrottle::firstWaitMs / 2);
    }
    QElapsedTimer clock;
    clock.start();
    // Even the right password waits its turn, then is taken.
    const QJsonObject reply = pad->signIn(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("p"), false);
    EXPECT_GE(clock.elapsed(), OvSignInThrottle::firstWaitMs - 50);
    EXPECT_EQ(reply.value(QStringLiteral("code")), 1);
    EXPECT_EQ(service->signInThrottle().failures(QStringLiteral("127.0.0.1")), 0);
}

TEST(OvSignInThrottle, WaitsLongerAfterEachFurtherFailureAndForgetsOnSuccess)
{
    OvSignInThrottle throttle;
    const QString address = QStringLiteral("10.0.0.5");
    for (int i = 0; i < 4; ++i)
        throttle.failed(address);
    EXPECT_EQ(throttle.waitMs(address), 0);
    throttle.failed(address);
    EXPECT_GT(throttle.waitMs(address), OvSignInThrottle::firstWaitMs - 50);
    throttle.failed(address);
    EXPECT_GT(throttle.waitMs(address), 2 * OvSignInThrottle::firstWaitMs - 50);
    EXPECT_EQ(throttle.waitMs(QStringLiteral("10.0.0.6")), 0);  // per address
    for (int i = 0; i < 40; ++i)
        throttle.failed(address);
    EXPECT_LE(throttle.waitMs(address), OvSignInThrottle::longestWaitMs);
    throttle.succeeded(address);
    EXPECT_EQ(throttle.waitMs(address), 0);
}

// The sign-in reads the users page's list: a damaged one holds no user, a
// clear entry of an older version still signs in, an empty one never does.
TEST(RemoteSignInUsers, TheUsersPagesListIsReadAndADamagedOneHoldsNoUser)
{
    const OvCloudControlUserList::Users users{{QStringLiteral("a"), QStringLiteral("x"), 1},
                                              {QStringLiteral("b"), QStringLiteral("y"), 6}};
    const QByteArray bytes = OvCloudControlUserList::toBytes(users);
    const OvCloudControlUserList::Users back = OvCloudControlUserList::fromBytes(bytes);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].userName, QStringLiteral("b"));
    EXPECT_TRUE(OvCloudControlUserList::verify(back[1], QStringLiteral("y")));
    EXPECT_EQ(back[1].supportMode, 6);
    // The layout: a big-endian count, then name, password, permissions.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("00000002"));
    for (int cut : {1, 4, 9, int(bytes.size()) - 1})
        EXPECT_TRUE(OvCloudControlUserList::fromBytes(bytes.left(cut)).isEmpty()) << cut;
    EXPECT_TRUE(OvCloudControlUserList::fromBytes(QByteArray::fromHex("7fffffff")).isEmpty());
}

TEST(RemoteSignInUsers, HashedAndClearEntriesMatchButAnEmptyOneNever)
{
    const auto user = [](const QString &entry) { return st_CloudUserStru{QStringLiteral("u"), entry, 1}; };
    const QString hash = OvCloudUserPasswords::hashPassword(QStringLiteral("secret"), 1000);
    EXPECT_TRUE(OvCloudControlUserList::verify(user(hash), QStringLiteral("secret")));
    EXPECT_FALSE(OvCloudControlUserList::verify(user(hash), QStringLiteral("secreT")));
    EXPECT_TRUE(OvCloudControlUserList::verify(user(QStringLiteral("plain")), QStringLiteral("plain")));
    EXPECT_FALSE(OvCloudControlUserList::verify(user(QStringLiteral("plain")), QStringLiteral("plain2")));
    EXPECT_FALSE(OvCloudControlUserList::verify(user(QString()), QString()));
}

} // namespace
