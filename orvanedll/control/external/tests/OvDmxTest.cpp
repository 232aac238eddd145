// Art-Net DMX: the packet checks, the real socket on 127.0.0.1 reporting the
// configured universe's levels, the channel differ feeding the DMX bindings
// (its edge table, lock gating and the one deferred unlock), learning and
// the editor's channel texts and conflicts.
#include "ExternalControlTestSupport.h"

#include "control/external/OvDmx.h"
#include "control/external/OvDmxChannelDiffer.h"
#include "control/external/OvDmxManager.h"
#include "control/external/OvExternalControlInvoker.h"

#include "smalldialogs/OvLockPassword.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvLogCapture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QUdpSocket>

#include <limits>

using namespace ExternalControlTest;

namespace {

TEST(ArtNetPackets, AreCheckedForIdentifierOpcodeAndLength)
{
    ArtDmxPacket packet;
    EXPECT_TRUE(OvDmx::parseArtDmx(artNet(0x5000, 0x21, 3, QByteArray(512, '\x07')), packet));
    EXPECT_EQ(packet.levels.size(), 512);
    EXPECT_EQ(packet.subnet, 2);
    EXPECT_EQ(packet.universe, 1);
    EXPECT_EQ(packet.net, 3);
    EXPECT_TRUE(OvDmx::parseArtDmx(artNet(0x5000, 0, 0, QByteArray(510, '\x01')), packet)) << "length 0x01FE";
    EXPECT_FALSE(OvDmx::parseArtDmx(artNet(0x5000, 0, 0, QByteArray(510, '\x01'), 512), packet));
    EXPECT_FALSE(OvDmx::parseArtDmx(artNet(0x5000, 0, 0, QByteArray(514, '\x01')), packet)) << "over 512 levels";
    EXPECT_FALSE(OvDmx::parseArtDmx(artNet(0x5000).left(19), packet));
    EXPECT_TRUE(OvDmx::isArtNetPacket(artNet(0x2000)));
    EXPECT_FALSE(OvDmx::isArtNetPacket(QByteArray("Art-Nex\0", 8)));
    EXPECT_FALSE(OvDmx::isArtNetPacket(QByteArray("Art-Net")));
    EXPECT_EQ(OvDmx::artNetOpcode(artNet(0x5000)), 0x5000);
    EXPECT_EQ(OvDmx::artNetOpcode(QByteArray("Art-Net\0\0", 9)), 0xFFFF);
}

TEST(DmxValues, FollowTheEdgeTableOfEachAction)
{
    struct Case
    {
        int action;
        int range;
        int from;
        int to;
        int expected; // INT_MIN: no call
    };
    constexpr int none = std::numeric_limits<int>::min();
    const Case cases[] = {
        {1, 100, 0, 200, 200}, {1, 100, 200, 255, none}, {1, 100, 255, 0, none}, {2, 100, 0, 10, 0},
        {2, 100, 10, 0, 1},    {2, 100, 10, 20, none},   {0, 100, 0, 255, 100},  {0, 100, 255, 128, 50},
        {0, 50, 0, 255, 50},   {0, 100, 1, 0, 0},        {-1, 100, 0, 9, none},
    };
    for (const Case &c : cases) {
        DmxInvokeConf conf;
        conf.action = c.action;
        conf.range = c.range;
        EXPECT_EQ(OvDmxManager::valueOf(conf, c.to, c.from).value_or(none), c.expected)
            << c.action << " " << c.from << "->" << c.to;
    }
}

TEST(DmxManagerTexts, NameChannelsAndRefuseSharedChannelsOutsideTheEffects)
{
    OvDmxManager manager;
    EXPECT_EQ(OvDmxManager::channelText(0), QStringLiteral("Ch1"));
    EXPECT_EQ(OvDmxManager::channelText(511), QStringLiteral("Ch512"));
    EXPECT_TRUE(OvDmxManager::channelText(512).isEmpty());
    EXPECT_TRUE(OvDmxManager::channelText(-1).isEmpty());
    EXPECT_TRUE(manager.commandNameOfChannel(3).isEmpty());
    EXPECT_EQ(manager.idOfChannel(3), 100000);
    manager.setInvokeConf(100016, {3, 2, 0, true, 100});
    manager.setInvokeConf(100030, {4, 1, 0, true, 100});
    EXPECT_EQ(manager.commandNameOfChannel(3), QStringLiteral("闪屏开关"));
    EXPECT_EQ(manager.commandNameOfChannel(4), QStringLiteral("预案调用6"));
    EXPECT_FALSE(manager.isChannelTaken(100020, 3)) << "effects share";
    EXPECT_TRUE(manager.isChannelTaken(100001, 3));
    EXPECT_TRUE(manager.isChannelTaken(100017, 4));
    EXPECT_TRUE(manager.isChannelTaken(100099, 9));
    manager.clearInvokeConf(100030);
    EXPECT_EQ(manager.invokeConf(100030).chno, -1);
}

class DmxInput : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        OvDmxChannelDiffer::instance()->reset();
        addPreplan(QStringLiteral("A"));
        addPreplan(QStringLiteral("B"));
        library.setActiveGroup(group);
        manager = OvDmxManager::instance();
        saved = manager->invokeConfs();
        manager->setInvokeConf(100003, {10, 0, 1, false, 100});
        manager->setInvokeConf(100026, {11, 1, 0, true, 100});
        manager->setInvokeConf(100014, {12, 2, 1, false, 100});
        manager->setInvokeConf(100013, {12, 2, 0, false, 100});
    }
    void TearDown() override
    {
        OvDmx::instance()->close({});
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            manager->setInvokeConf(it.key(), it.value());
        Fixture::TearDown();
    }
    // One packet of universe 0 with the levels at the channels.
    void feed(const QMap<int, int> &levels)
    {
        QByteArray data(512, '\0');
        for (auto it = levels.cbegin(); it != levels.cend(); ++it)
            data[it.key()] = char(it.value());
        OvDmxChannelDiffer::instance()->take(0, data);
    }

    OvDmxManager *manager = nullptr;
    QHash<int, DmxInvokeConf> saved;
};

TEST_F(DmxInput, TheFirstPacketIsTheBaseAndLaterChangesDriveTheBoundCommands)
{
    feed({{10, 255}, {11, 200}});
    EXPECT_TRUE(takePosted().isEmpty()) << "the first packet only sets the base";
    feed({{10, 128}, {11, 0}});
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("volume 50")});
    feed({{10, 128}, {11, 200}});
    ASSERT_EQ(takePosted().size(), 1) << "the trigger's rising edge opens its pre-plan call";
    feed({{10, 128}, {11, 255}});
    EXPECT_TRUE(takePosted().isEmpty());
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
    feed({{10, 255}, {11, 255}});
    EXPECT_TRUE(takePosted().isEmpty()) << "the volume binding acts in real-time mode only";
}

TEST_F(DmxInput, WhileLockedOnlyAChannelHoldingTheLockActsWithAllItsCommands)
{
    settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
    feed({{10, 0}, {12, 0}});
    feed({{10, 255}});
    EXPECT_TRUE(takePosted().isEmpty());
    // Channel 12 holds the lock and the black-out: a rising edge gives both 0.
    feed({{10, 255}, {12, 10}});
    feed({{10, 255}, {12, 0}});
    const QStringList acted = takePosted();
    EXPECT_TRUE(acted.contains(QStringLiteral("black switch"))) << qPrintable(acted.join(';'));
}

TEST_F(DmxInput, AFaderStreamUnlockingWithAPasswordOpensOnePrompt)
{
    manager->setInvokeConf(100014, {-1, 2, 1, false, 100});
    settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
    OvLockPassword::set(*settings(), QStringLiteral("s3cret"));
    int prompts = 0;
    OvDialogAutoAnswer answers;
    answers.setTimeout(5000);
    answers.run([&](QWidget *dialog) {
        ++prompts;
        // The fader goes on moving while the prompt is open.
        for (int level : {0, 40, 0, 80, 0, 90})
            feed({{12, level}});
        turn();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    feed({{12, 0}});
    feed({{12, 30}});
    EXPECT_TRUE(manager->isBusy());
    feed({{12, 0}});
    feed({{12, 60}});
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return prompts > 0 && !manager->isBusy(); }, 5000));
    turn();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(DmxInput, LearnReportsWithin40MsGiveOneReportOfTheLastChannel)
{
    QSignalSpy study(manager, &OvDmxManager::channelStudy);
    manager->setLearning(true);
    manager->setLearnAccept(true);
    QElapsedTimer clock;
    clock.start();
    for (int chno : {4, 5, 6})
        manager->onChannelStudy(chno);
    ASSERT_TRUE(study.wait(1000));
    EXPECT_GE(clock.elapsed(), 35);
    turn();
    ASSERT_EQ(study.size(), 1);
    EXPECT_EQ(study.first().at(0).toInt(), 6);
    manager->setLearnAccept(false);
    manager->onChannelStudy(7);
    EXPECT_FALSE(study.wait(150)) << "dropped while the editor's warning is open";
    manager->setLearning(false);
}

TEST_F(DmxInput, TheSocketReportsTheConfiguredUniverseOnlyAndObeysAllowedSenders)
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 port = probe.localPort();
    probe.close();
    OvDmx::setPortForTests(port);
    settings()->setConfigValue(QStringLiteral("DMXEnable"), true);
    settings()->setConfigValue(QStringLiteral("DMXUniverse"), 1);
    OvExternalControlInvoker::instance()->addDevice(OvDmx::instance());
    ASSERT_TRUE(OvDmx::instance()->followSettings()) << qPrintable(OvDmx::instance()->lastError());
    QSignalSpy actions(OvDmx::instance(), &OvExternalControlDevice::controlAction);
    QUdpSocket console;
    auto send = [&](const QByteArray &packet) { console.writeDatagram(packet, QHostAddress::LocalHost, port); };
    OvTest::LogCapture log;
    send(artNet(0x5000, 0x02, 0, QByteArray(512, '\0')));  // universe 2
    send(artNet(0x5000, 0x01, 1, QByteArray(512, '\0')));  // net 1
    send(artNet(0x2000));                                   // poll
    send(artNet(0x6000, 0, 0, QByteArray(4, '\x01')));     // unknown opcode
    send(QByteArray("not art-net at all"));
    send(artNet(0x5000, 0x01, 0, QByteArray(512, '\0')));  // ours: the base
    QByteArray levels(512, '\0');
    levels[11] = char(200);
    send(artNet(0x5000, 0x01, 0, levels));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return actions.size() >= 2; }, 3000));
    turn();
    EXPECT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.first().at(4).toByteArray().size(), 512);
    EXPECT_EQ(takePosted().size(), 1) << "0 to 200 on the trigger channel opens its pre-plan call";
    EXPECT_EQ(log.linesContaining(QStringLiteral(">>Unknown opcode")).size(), 1);

    settings()->setConfigValue(QStringLiteral("ExternalControlAllowedSenders"), QStringLiteral("10.9.9.9"));
    send(artNet(0x5000, 0x01, 0, QByteArray(512, '\0')));
    send(artNet(0x5000, 0x01, 0, levels));
    turn(50);
    OvTest::turnEventsUntil([&] { return !log.linesContaining(QStringLiteral("not allowed")).isEmpty(); }, 2000);
    EXPECT_EQ(actions.size(), 2);
    EXPECT_TRUE(takePosted().isEmpty());
    EXPECT_EQ(log.linesContaining(QStringLiteral("not allowed")).size(), 1) << "one line for the sender's burst";

    // The switch written through the system settings closes the input.
    settings()->setConfigValue(QStringLiteral("DMXEnable"), false);
    OvMsgEngine::instance()->sendMessage(OvDmx::SettingsChangedMessage, QStringList{QStringLiteral("DMXEnable")}, false);
    EXPECT_FALSE(OvDmx::instance()->isOpened({}));
    EXPECT_EQ(OvDmx::instance()->boundPort(), 0);
    OvDmx::setPortForTests(OvDmx::artNetPort);
}

} // namespace
