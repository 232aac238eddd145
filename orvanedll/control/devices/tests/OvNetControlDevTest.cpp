#include "control/devices/OvCentralControlSettings.h"
#include "control/devices/OvDevProtocol.h"
#include "control/devices/OvNetControlDev.h"
#include "control/devices/OvNetDevManager.h"
#include "control/devices/OvShowControlTarget.h"
#include "control/devices/tests/OvRecordingControlDev.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

// Answers every datagram with "ok:" and the bytes, to its sender, and
// records the text commands it is asked to carry out.
class AnsweringProtocol : public OvDevProtocol, public OvShowControlTarget
{
public:
    using OvDevProtocol::OvDevProtocol;
    void parse(const QByteArray &data, const QByteArray &replyTo) override
    {
        const QByteArray answer = "ok:" + data;
        writeToDevice(answer.constData(), answer.size(), replyTo);
    }
    bool playStages(int selector) override { calls << QStringLiteral("play %1").arg(selector); return true; }
    bool pauseStages(int selector) override { calls << QStringLiteral("pause %1").arg(selector); return true; }
    void gotoControlCue(int cue) override { calls << QStringLiteral("cue %1").arg(cue); }
    QStringList calls;
};

quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

QByteArray waitForDatagram(QUdpSocket &socket, int ms = 3000)
{
    if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(ms))
        return QByteArray();
    return socket.receiveDatagram().data();
}

class OvNetControlDevTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library makes the main-thread invoker ready as it loads.
        InvokerHelper::initOnLoad();
        OvNetControlDev::centralControlPort = freePort();
        OvNetControlDev::textCommandPort = freePort();
        OvConfiger *settings = OvConfiger::instance();
        settings->setConfigValue(OvCentralControlSettings::controlAddressKey, QString());
        settings->setConfigValue(OvCentralControlSettings::bindAddressKey, QStringLiteral("127.0.0.1"));
        settings->setConfigValue(OvCentralControlSettings::textCommandsKey, false);
        settings->setConfigValue(OvCentralControlSettings::allowedSendersKey, QString());
        OvNetDevManager::setCentralProtocolMaker([](OvControlDev *device) { return new AnsweringProtocol(device); });
    }
    void TearDown() override { manager.clear(); }

    void settingsChanged(const QStringList &keys)
    {
        OvMsgEngine::instance()->sendMessage(1102, keys, false);
    }
    void pump(int ms)
    {
        OvRecordingControlDev clock;
        clock.settle(ms);
    }

    OvNetDevManager manager;
};

TEST_F(OvNetControlDevTest, CentralControlAnswersTheSenderAtItsAddressAndPort)
{
    manager.startCentralControl();
    QUdpSocket console;
    ASSERT_TRUE(console.bind(QHostAddress(QHostAddress::LocalHost), 0));
    console.writeDatagram("frame", QHostAddress::LocalHost, quint16(OvNetControlDev::centralControlPort));
    QByteArray answer;
    for (int i = 0; i < 100 && answer.isEmpty(); ++i) {
        pump(20);
        if (console.hasPendingDatagrams())
            answer = console.receiveDatagram().data();
    }
    EXPECT_EQ(answer, QByteArray("ok:frame"));
}

TEST_F(OvNetControlDevTest, TheSocketListensOnlyOnTheConfiguredInterface)
{
    manager.startCentralControl();
    QUdpSocket console;
    ASSERT_TRUE(console.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 port = quint16(OvNetControlDev::centralControlPort);
    console.writeDatagram("elsewhere", QHostAddress(QStringLiteral("127.0.0.2")), port);
    console.writeDatagram("here", QHostAddress::LocalHost, port);
    QList<QByteArray> answers;
    for (int i = 0; i < 100 && answers.isEmpty(); ++i) {
        pump(20);
        while (console.hasPendingDatagrams())
            answers << console.receiveDatagram().data();
    }
    pump(100);
    while (console.hasPendingDatagrams())
        answers << console.receiveDatagram().data();
    EXPECT_EQ(answers, QList<QByteArray>{"ok:here"});
}

TEST_F(OvNetControlDevTest, AJ7IsHeardOnlyWhileThisStationIsTheMaster)
{
    manager.startCentralControl();
    OvNetControlDev *device = manager.find(OvNetControlDev::centralControlPort);
    device->setType(COM::ConsoleJ7, false);
    device->sendHello(QHostAddress(QStringLiteral("127.0.0.9")));
    QUdpSocket console;
    ASSERT_TRUE(console.bind(QHostAddress(QHostAddress::LocalHost), 0));
    for (const int role : {8, 2}) {
        OvConfiger::instance()->setConfigValue(OvCentralControlSettings::roleKey, role);
        console.writeDatagram("frame", QHostAddress::LocalHost, quint16(OvNetControlDev::centralControlPort));
        for (int i = 0; i < (role == 2 ? 150 : 10) && !console.hasPendingDatagrams(); ++i)
            pump(20);
        EXPECT_EQ(console.hasPendingDatagrams(), role == 2) << role;
        if (role != 2)
            EXPECT_FALSE(device->heartbeatActive()) << "the hello stops";
    }
    OvConfiger::instance()->setConfigValue(OvCentralControlSettings::roleKey, 0);
}

TEST_F(OvNetControlDevTest, AChangedControlAddressIsGreetedAtOnceAndEverySecond)
{
    manager.startCentralControl();
    QUdpSocket controller;
    ASSERT_TRUE(controller.bind(QHostAddress(QStringLiteral("127.0.0.2")), quint16(OvNetControlDev::centralControlPort)));
    OvConfiger::instance()->setConfigValue(OvCentralControlSettings::controlAddressKey, QStringLiteral("127.0.0.2"));
    settingsChanged({OvCentralControlSettings::controlAddressKey});
    EXPECT_EQ(waitForDatagram(controller, 200), OvNetControlDev::helloDatagram());
    pump(1300);
    EXPECT_EQ(waitForDatagram(controller, 10), OvNetControlDev::helloDatagram());
}

TEST_F(OvNetControlDevTest, ABusyPortIsLoggedAndRetriedUntilItIsFree)
{
    // Another program that asks to share the port does not get this one's
    // datagrams: the device waits for the port instead.
    auto *holder = new QUdpSocket;
    ASSERT_TRUE(holder->bind(QHostAddress::Any, quint16(OvNetControlDev::centralControlPort),
                             QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
    OvNetControlDev *device = manager.acquire(OvNetControlDev::centralControlPort, QString());
    EXPECT_FALSE(device->isBound());
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("udp 绑定:端口%1 失败").arg(OvNetControlDev::centralControlPort)));
    delete holder;
    pump(2500);
    EXPECT_TRUE(device->isBound());
}

TEST_F(OvNetControlDevTest, AcquireTwiceSharesOneDeviceAndChangePortRebindsASoleUser)
{
    const int port = OvNetControlDev::centralControlPort;
    OvNetControlDev *first = manager.acquire(port, QString());
    EXPECT_EQ(manager.acquire(port, QString()), first);
    EXPECT_EQ(first->useCount(), 2);
    EXPECT_FALSE(first->heartbeatActive());

    const int other = freePort();
    EXPECT_TRUE(manager.changePort(port, other, QString()));
    EXPECT_EQ(first->useCount(), 1);
    OvNetControlDev *moved = manager.find(other);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, first);

    const int third = freePort();
    EXPECT_TRUE(manager.changePort(other, third, QString()));
    EXPECT_EQ(manager.find(third), moved);
    EXPECT_EQ(moved->id(), third);
}

TEST_F(OvNetControlDevTest, TextCommandsListenOnlyWhileSwitchedOn)
{
    manager.startCentralControl();
    EXPECT_EQ(manager.find(OvNetControlDev::textCommandPort), nullptr);
    OvConfiger::instance()->setConfigValue(OvCentralControlSettings::textCommandsKey, true);
    settingsChanged({OvCentralControlSettings::textCommandsKey});
    OvNetControlDev *device = manager.find(OvNetControlDev::textCommandPort);
    ASSERT_NE(device, nullptr);
    auto *protocol = dynamic_cast<AnsweringProtocol *>(device->protocol());
    ASSERT_NE(protocol, nullptr);

    QUdpSocket show;
    show.writeDatagram("rrun halt gotoControlCue\"7\"", QHostAddress::LocalHost,
                       quint16(OvNetControlDev::textCommandPort));
    for (int i = 0; i < 100 && protocol->calls.size() < 3; ++i)
        pump(20);
    EXPECT_EQ(protocol->calls, (QStringList{"play 1", "pause 1", "cue 7"}));

    OvConfiger::instance()->setConfigValue(OvCentralControlSettings::textCommandsKey, false);
    settingsChanged({OvCentralControlSettings::textCommandsKey});
    EXPECT_EQ(manager.find(OvNetControlDev::textCommandPort), nullptr);
}

TEST_F(OvNetControlDevTest, SendsGoOutFromAnEphemeralSocketAndOpenNoListener)
{
    QUdpSocket target;
    ASSERT_TRUE(target.bind(QHostAddress(QHostAddress::LocalHost), 0));
    EXPECT_TRUE(manager.sendTo(target.localPort(), QStringLiteral("127.0.0.1"), "cmd", 3));
    EXPECT_EQ(waitForDatagram(target), QByteArray("cmd"));
    EXPECT_TRUE(manager.devices().isEmpty());
    EXPECT_FALSE(manager.sendTo(5000, QStringLiteral("not an address"), "cmd", 3));
}

TEST(OvCentralControlSettingsTest, OnlyTheControllerLoopbackAndListedSendersAreAllowed)
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(OvCentralControlSettings::controlAddressKey, QStringLiteral("192.168.5.9"));
    settings->setConfigValue(OvCentralControlSettings::allowedSendersKey, QStringLiteral("10.0.0.7, 10.0.0.8;fe80::1"));
    const struct
    {
        const char *address;
        bool allowed;
    } cases[] = {{"127.0.0.1", true},  {"::ffff:127.0.0.1", true}, {"192.168.5.9", true}, {"::ffff:192.168.5.9", true},
                 {"10.0.0.8", true},   {"fe80::1", true},          {"192.168.5.10", false}, {"10.0.0.9", false},
                 {"127.0.0.2", false}, {"::1", true}};
    for (const auto &c : cases)
        EXPECT_EQ(OvCentralControlSettings::isAllowedSender(QHostAddress(QString::fromLatin1(c.address))), c.allowed)
            << c.address;
    settings->setConfigValue(OvCentralControlSettings::allowedSendersKey, QString());
    settings->setConfigValue(OvCentralControlSettings::controlAddressKey, QString());
}

} // namespace
