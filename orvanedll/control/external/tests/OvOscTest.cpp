// The OSC input: the message form it accepts, bounded reads of every
// argument, and the real socket on 127.0.0.1 driving the volume setter
// through the invoker and the bindings manager, dropping bad datagrams one
// by one, obeying only allowed senders and following its settings.
#include "ExternalControlTestSupport.h"

#include "control/external/OvExternalControlInvoker.h"
#include "control/external/OvOsc.h"

#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"

#include <QSignalSpy>
#include <QUdpSocket>

using namespace ExternalControlTest;

namespace {

struct ParseCase
{
    const char *what;
    QByteArray datagram;
    bool parses;
    QList<qint32> types;
};

TEST(OscParsing, ReadsTheMessageFormAndRefusesEveryReadPastTheEnd)
{
    const QByteArray blob5 = oscInt(5) + QByteArray("abcde\0\0\0", 8);
    const ParseCase cases[] = {
        {"comma alone", oscMessage("/abc", ",", {}), true, {}},
        {"float and int", oscMessage("/osc/x", ",fi", oscFloat(0.5f) + oscInt(7)), true, {102, 105}},
        {"two-character string then int", oscMessage("/a", ",si", oscText("hi") + oscInt(1)), true, {115, 105}},
        {"four-character string", oscMessage("/a", ",s", oscText("four")), true, {115}},
        {"empty blob", oscMessage("/a", ",bi", oscInt(0) + oscInt(3)), true, {98, 105}},
        {"blob of 5", oscMessage("/a", ",bi", blob5 + oscInt(3)), true, {98, 105}},
        {"letter outside ifsb", oscMessage("/a", ",T", {}), false, {}},
        {"no leading comma", oscMessage("/a", "f", oscFloat(1)), false, {}},
        {"float past the end", oscMessage("/a", ",f", QByteArray(2, '\0')), false, {}},
        {"string without its zero", oscMessage("/a", ",s", QByteArray("abc", 3)), false, {}},
        {"negative blob size", oscMessage("/a", ",b", oscInt(-4) + QByteArray(8, 'x')), false, {}},
        {"blob longer than the datagram", oscMessage("/a", ",b", oscInt(1000) + QByteArray(8, 'x')), false, {}},
        {"huge blob size", oscMessage("/a", ",b", oscInt(0x7FFFFFFF)), false, {}},
        {"no type tags", oscText("/a"), false, {}},
        {"address without its zero", QByteArray("/abc"), false, {}},
    };
    for (const ParseCase &c : cases) {
        OscMessage message;
        EXPECT_EQ(OvOsc::parseMessage(c.datagram, message), c.parses) << c.what;
        if (!c.parses)
            continue;
        QList<qint32> types;
        for (const OscArgument &argument : message.arguments)
            types << argument.type;
        EXPECT_EQ(types, c.types) << c.what;
    }
}

TEST(OscParsing, PlacesTypeTagsAndArgumentsByTheirPaddingAndKeepsValues)
{
    OscMessage message;
    ASSERT_TRUE(OvOsc::parseMessage(oscMessage("/abc", ",fi", oscFloat(0.5f) + oscInt(7)), message));
    EXPECT_EQ(message.address, QStringLiteral("/abc"));
    EXPECT_EQ(message.arguments.at(0).value.toFloat(), 0.5f);
    EXPECT_EQ(message.arguments.at(1).value.toInt(), 7);
    // A four-character address puts the type tags at byte 8.
    QByteArray four = QByteArray("/abc\0\0\0\0,f\0\0", 12) + oscFloat(2.0f);
    ASSERT_TRUE(OvOsc::parseMessage(four, message));
    EXPECT_EQ(message.arguments.at(0).value.toFloat(), 2.0f);
    const QByteArray blob = oscMessage("/a", ",bs", oscInt(5) + QByteArray("12345\0\0\0", 8) + oscText("t"));
    ASSERT_TRUE(OvOsc::parseMessage(blob, message));
    EXPECT_EQ(message.arguments.at(0).value.toByteArray(), QByteArray("12345"));
    EXPECT_EQ(message.arguments.at(1).value.toString(), QStringLiteral("t"));

    OscMessage again;
    ASSERT_TRUE(OscMessage::fromByteArray(message.toByteArray(), again));
    EXPECT_EQ(again.address, message.address);
    ASSERT_EQ(again.arguments.size(), 2);
    EXPECT_EQ(again.arguments.at(0).type, 98);
    EXPECT_FALSE(OscMessage::fromByteArray(message.toByteArray().left(14), again));
    EXPECT_TRUE(again.arguments.isEmpty());
}

TEST(OscParsing, TellsMessagesFromBundlesAndOthers)
{
    EXPECT_EQ(OvOsc::packetKind("/a"), 0);
    EXPECT_EQ(OvOsc::packetKind("#bundle"), 1);
    EXPECT_EQ(OvOsc::packetKind("x"), -1);
    EXPECT_EQ(OvOsc::packetKind(QByteArray()), -1);
}

quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

class OscInput : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        settings()->setConfigValue(QStringLiteral("OSCInPort"), port);
        settings()->setConfigValue(QStringLiteral("OSCInEnable"), true);
        OvExternalControlInvoker::instance()->addDevice(OvOsc::instance());
        ASSERT_TRUE(OvOsc::instance()->followSettings()) << qPrintable(OvOsc::instance()->lastError());
    }
    void TearDown() override
    {
        OvOsc::instance()->close({});
        Fixture::TearDown();
    }
    void send(const QByteArray &datagram, quint16 to = 0)
    {
        sender.writeDatagram(datagram, QHostAddress::LocalHost, to ? to : port);
    }
    // Turns the loop until the posted commands hold `count` entries (or a
    // short while passed, for "nothing happens").
    QStringList postedAfter(int count = 1, int timeoutMs = 3000)
    {
        OvTest::turnEventsUntil([&] { return posted.size() >= count; }, timeoutMs);
        return takePosted();
    }
    static QByteArray volume(float x) { return oscMessage("/osc/play/GlobalVolume", ",f", oscFloat(x)); }

    quint16 port = freePort();
    QUdpSocket sender;
};

TEST_F(OscInput, AFloatToTheVolumeAddressSetsTheVolumeInRealModeOnly)
{
    send(volume(0.5f));
    EXPECT_EQ(postedAfter(), QStringList{QStringLiteral("volume 50")});
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
    send(volume(0.7f));
    EXPECT_TRUE(postedAfter(1, 300).isEmpty());
}

TEST_F(OscInput, AnIntArgumentABundleAndAMessageWithoutAProjectDoNothing)
{
    send(oscMessage("/osc/play/GlobalVolume", ",i", oscInt(1)));
    send(oscText("#bundle") + QByteArray(8, '\0') + oscInt(int(volume(0.5f).size())) + volume(0.5f));
    EXPECT_TRUE(postedAfter(1, 300).isEmpty());
    projects.closeProject();
    send(volume(0.4f));
    EXPECT_TRUE(postedAfter(1, 300).isEmpty());
}

TEST_F(OscInput, BadDatagramsAreDroppedOneByOneAndTheOnesBehindThemStillAct)
{
    QSignalSpy actions(OvOsc::instance(), &OvExternalControlDevice::controlAction);
    // Waiting at once: a good one, a bad type tag, junk, a good one.
    send(volume(0.125f));
    send(oscMessage("/osc/play/GlobalVolume", ",d", QByteArray(8, '\0')));
    send(QByteArray("junk"));
    send(volume(0.375f));
    EXPECT_EQ(postedAfter(2), (QStringList{QStringLiteral("volume 12"), QStringLiteral("volume 37")}));
    ASSERT_EQ(actions.size(), 2);
    EXPECT_TRUE(actions.first().at(2).toString().startsWith(QStringLiteral("127.0.0.1:"))) << "the sender as key";
}

TEST_F(OscInput, OnlyAllowedSendersAreObeyedAndTheOthersLogged)
{
    settings()->setConfigValue(QStringLiteral("ExternalControlAllowedSenders"), QStringLiteral("10.1.2.3, 10.1.2.4"));
    OvTest::LogCapture log;
    send(volume(0.5f));
    EXPECT_TRUE(postedAfter(1, 300).isEmpty());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("not allowed")).isEmpty());
    settings()->setConfigValue(QStringLiteral("ExternalControlAllowedSenders"), QStringLiteral("10.1.2.3 127.0.0.1"));
    send(volume(0.625f));
    EXPECT_EQ(postedAfter(), QStringList{QStringLiteral("volume 62")});
    EXPECT_FALSE(log.linesContaining(QStringLiteral("from 127.0.0.1:")).isEmpty()) << "acted messages name the sender";
}

TEST_F(OscInput, ChangedSettingsRebindWithoutARestart)
{
    const quint16 moved = freePort();
    settings()->setConfigValue(QStringLiteral("OSCInPort"), moved);
    OvMsgEngine::instance()->sendMessage(OvOsc::SettingsChangedMessage, QStringList{QStringLiteral("OSCInPort")}, true);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return OvOsc::instance()->boundPort() == moved; }, 3000));
    send(volume(0.75f), moved);
    EXPECT_EQ(postedAfter(), QStringList{QStringLiteral("volume 75")});

    settings()->setConfigValue(QStringLiteral("OSCInEnable"), false);
    OvMsgEngine::instance()->sendMessage(OvOsc::SettingsChangedMessage, QStringList{QStringLiteral("OSCInEnable")},
                                         false);
    EXPECT_FALSE(OvOsc::instance()->isOpened({}));
    // Another key leaves the input as it is.
    settings()->setConfigValue(QStringLiteral("OSCInEnable"), true);
    OvMsgEngine::instance()->sendMessage(OvOsc::SettingsChangedMessage, QStringList{QStringLiteral("Volume")}, false);
    EXPECT_FALSE(OvOsc::instance()->isOpened({}));
}

TEST_F(OscInput, ABindThatFailsMakesOpenFalseWithItsReasonInTheStatusBar)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::LocalHost), 0));
    settings()->setConfigValue(QStringLiteral("ExternalControlBindAddress"), QStringLiteral("192.0.2.77"));
    OvTest::LogCapture log;
    OvBusRecorder statusBar{13002};
    EXPECT_FALSE(OvOsc::instance()->open({}));
    turn();
    ASSERT_EQ(statusBar.texts.size(), 1) << "the operator is told in the status bar";
    EXPECT_EQ(statusBar.texts.first(), OvOsc::instance()->lastError());
    EXPECT_FALSE(OvOsc::instance()->isOpened({}));
    EXPECT_TRUE(OvOsc::instance()->lastError().startsWith(QStringLiteral("OvOsc::open: cannot listen on 192.0.2.77")))
        << qPrintable(OvOsc::instance()->lastError());
    settings()->setConfigValue(QStringLiteral("ExternalControlBindAddress"), QStringLiteral("not an address"));
    EXPECT_FALSE(OvOsc::instance()->open({}));
    EXPECT_TRUE(OvOsc::instance()->lastError().contains(QStringLiteral("is no address")));
    settings()->setConfigValue(QStringLiteral("ExternalControlBindAddress"), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(OvOsc::instance()->open({}));
    send(volume(0.25f));
    EXPECT_EQ(postedAfter(), QStringList{QStringLiteral("volume 25")});
}

} // namespace
