#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiOut.h"
#include "control/external/tests/MidiTestSupport.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvScopedSetting.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace midiDevicesTest {

using MidiTest::bytes;

struct ControlAction
{
    int port;
    QString key;
    int value;
    QByteArray raw;
};

struct TimeCode
{
    int port, kind, rate, hour, minute, second, frame;
};

class MidiDevices : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        settings()->setConfigValue(QStringLiteral("MidiAllChn"), true);
        settings()->setConfigValue(QStringLiteral("TimeCodeMode"), 0);
        settings()->setConfigValue(QStringLiteral("MTCDeviceName"), QStringLiteral("MTC source"));
        settings()->setConfigValue(QStringLiteral("MTCOutDevs"), QString());
    }
    static OvConfiger *settings() { return OvConfiger::instance(); }
    void watch(OvMidiIn &in)
    {
        QObject::connect(&in, &OvMidiIn::controlAction, &in,
                         [this](ECD_Type, ECD_ID id, QString key, int value, QByteArray raw) {
                             actions.push_back({id.toInt(), key, value, raw});
                         });
        QObject::connect(&in, &OvMidiIn::timecodeAction, &in,
                         [this](ECD_Type, ECD_ID id, int kind, int rate, uchar h, uchar m, uchar s, uchar f) {
                             codes.push_back({id.toInt(), kind, rate, h, m, s, f});
                         });
    }
    // Sends from the peer on a thread of its own, as the system's MIDI
    // thread delivers, and waits for the queued signals.
    void sendFrom(const QString &peer, const QByteArray &message)
    {
        std::thread([&] { midi.backend.inject(peer, message); }).join();
        QCoreApplication::processEvents();
    }

    MidiTest::InstalledBackend midi;
    std::vector<ControlAction> actions;
    std::vector<TimeCode> codes;
};

TEST_F(MidiDevices, NotesAndControllersGiveTextKeysAndTheirRawBytes)
{
    midi.backend.addInput(QStringLiteral("Pads"));
    OvMidiIn in;
    watch(in);
    struct Case
    {
        QByteArray message;
        const char *key;
        int value;
    };
    const Case cases[] = {
        {bytes({0x90, 60, 100}), "1/C0", 100}, {bytes({0x90, 0, 1}), "1/C-5", 1},
        {bytes({0x90, 127, 2}), "1/G5", 2},    {bytes({0xB9, 7, 64}), "10/CC7", 64},
        {bytes({0x80, 61, 30}), "1/C#0", 30},  {bytes({0x90, 61, 0}), "1/C#0", 0},
        {bytes({0xBF, 14, 3}), "16/CC14", 3},  {bytes({0xB0, 16, 4}), "1/CC16", 4},
    };
    for (const Case &c : cases) {
        actions.clear();
        sendFrom(QStringLiteral("Pads"), c.message);
        ASSERT_EQ(actions.size(), 1u) << c.key;
        EXPECT_EQ(actions[0].key, QLatin1String(c.key));
        EXPECT_EQ(actions[0].value, c.value);
        EXPECT_EQ(actions[0].raw, c.message);
        EXPECT_EQ(actions[0].port, 0);
    }
}

TEST_F(MidiDevices, ControllerFifteenShortMessagesAndOtherChannelsAreDropped)
{
    midi.backend.addInput(QStringLiteral("Pads"));
    OvMidiIn in;
    watch(in);
    sendFrom(QStringLiteral("Pads"), bytes({0xB3, 15, 9}));
    sendFrom(QStringLiteral("Pads"), bytes({0xC0, 5}));
    sendFrom(QStringLiteral("Pads"), bytes({0x90, 60}));
    sendFrom(QStringLiteral("Pads"), bytes({0xE0, 0, 64}));
    EXPECT_TRUE(actions.empty());

    OvScopedSetting all(QStringLiteral("MidiAllChn"), false);
    OvScopedSetting used(QStringLiteral("MidiUsedChn"), 10);
    sendFrom(QStringLiteral("Pads"), bytes({0x90, 60, 1}));
    sendFrom(QStringLiteral("Pads"), bytes({0x99, 60, 2}));
    sendFrom(QStringLiteral("Pads"), bytes({0x9F, 60, 3}));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].key, QStringLiteral("10/C0"));
}

TEST_F(MidiDevices, ResetFromAnyPortAndTimeCodeOnlyFromTheChosenPort)
{
    midi.backend.addInput(QStringLiteral("Pads"));
    midi.backend.addInput(QStringLiteral("MTC source"));
    OvMidiIn in;
    watch(in);
    const QByteArray fullFrame = bytes({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x21, 2, 3, 4, 0xF7});
    sendFrom(QStringLiteral("Pads"), fullFrame);
    EXPECT_TRUE(codes.empty());
    sendFrom(QStringLiteral("MTC source"), fullFrame);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].port, 1);
    EXPECT_EQ(codes[0].kind, 2);
    EXPECT_EQ(codes[0].rate, 1);
    EXPECT_EQ(codes[0].hour, 1);
    EXPECT_EQ(codes[0].frame, 4);

    OvScopedSetting ltc(QStringLiteral("TimeCodeMode"), 1);
    codes.clear();
    sendFrom(QStringLiteral("MTC source"), fullFrame);
    sendFrom(QStringLiteral("Pads"), bytes({0xFF}));
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].kind, 6);
    EXPECT_EQ(codes[0].rate, -1);
    EXPECT_EQ(codes[0].hour, 255);
}

TEST_F(MidiDevices, PortsPluggedInOpenAtTheNextScanAndShiftedPortsReopen)
{
    midi.backend.addInput(QStringLiteral("First"));
    OvMidiIn in;
    watch(in);
    QSignalSpy changed(&in, &OvMidiIn::deviceChanged);
    midi.backend.addInput(QStringLiteral("Second"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return changed.count() == 1; }, 2000));
    EXPECT_EQ(changed[0][0].value<ECD_Type>(), ECD_MidiIn);
    EXPECT_EQ(midi.backend.openInputs(QStringLiteral("Second")), 1);
    EXPECT_TRUE(in.isOpened(1));

    midi.backend.removeInput(QStringLiteral("First"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return changed.count() == 2; }, 2000));
    EXPECT_EQ(in.deviceList().value(0), QStringLiteral("Second"));
    EXPECT_EQ(midi.backend.openInputs(QStringLiteral("Second")), 1);
    sendFrom(QStringLiteral("Second"), bytes({0x90, 60, 1}));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].port, 0);
}

TEST_F(MidiDevices, OpenAndCloseReportBadIdsAndKeepOneSignalPerChange)
{
    midi.backend.addInput(QStringLiteral("Pads"));
    OvMidiIn in;
    struct Case
    {
        QVariant id;
        const char *error;
    };
    const Case cases[] = {
        {QVariant(), "OvMidiIn::open: ECD_ID is null!"},
        {QVariant(QStringLiteral("x")), "OvMidiIn::open: ECD_ID is not int type!"},
        {QVariant(4), "OvMidiIn::open: midiin is not exist!"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(in.open(c.id));
        EXPECT_EQ(in.lastError(), QLatin1String(c.error));
    }
    QSignalSpy opened(&in, &OvMidiIn::deviceOpended);
    QSignalSpy closed(&in, &OvMidiIn::deviceClosed);
    EXPECT_TRUE(in.open(0));
    EXPECT_EQ(opened.count(), 0);
    EXPECT_TRUE(in.close(0));
    EXPECT_TRUE(in.close(0));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(in.isOpened(0));
    EXPECT_TRUE(in.open(0));
    EXPECT_EQ(opened.count(), 1);
}

class MidiOutputs : public MidiDevices
{
protected:
    void SetUp() override
    {
        MidiDevices::SetUp();
        OvMidiOut::probeWindowMs = 60;
    }
};

TEST_F(MidiOutputs, AnEchoingOutputIsALoopAndGetsNoLedsButTimeCodeUnlessItCarriesTheTimeCodeName)
{
    for (const char *name : {"Loop", "Desk"})
        midi.backend.addOutput(QLatin1String(name));
    midi.backend.addInput(QStringLiteral("Loop"));
    midi.backend.echo(QStringLiteral("Loop"), QStringLiteral("Loop"));
    OvScopedSetting enabled(QStringLiteral("MTCOutDevs"), QStringLiteral("Loop,Desk"));
    OvMidiIn in;
    OvMidiOut out(&in);
    QSignalSpy changed(&out, &OvMidiOut::deviceChanged);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !out.isProbing(); }, 2000));
    EXPECT_TRUE(out.isLoopback(0));
    EXPECT_FALSE(out.isLoopback(1));
    const QList<QByteArray> probes = midi.backend.sent(QStringLiteral("Loop"));
    ASSERT_EQ(probes.size(), 1);
    EXPECT_EQ(probes[0].size(), 7);
    EXPECT_EQ(quint8(probes[0][0]), 0xF0);
    EXPECT_EQ(quint8(probes[0][1]), 0x7D);
    EXPECT_TRUE(midi.backend.sent(QStringLiteral("Desk")).isEmpty()) << "no input shares its name";

    midi.backend.clearSent();
    out.sendNoteMessage(bytes({0x90, 60, 3}));
    out.sendTimeCodeMessage(bytes({0xFA}));
    EXPECT_EQ(MidiTest::hex(midi.backend.sent(QStringLiteral("Loop"))), QStringLiteral("FA"));
    EXPECT_EQ(MidiTest::hex(midi.backend.sent(QStringLiteral("Desk"))), QStringLiteral("90 3C 03 | FA"));

    OvScopedSetting source(QStringLiteral("MTCDeviceName"), QStringLiteral("Loop"));
    midi.backend.clearSent();
    out.sendTimeCodeMessage(bytes({0xFC}));
    EXPECT_TRUE(midi.backend.sent(QStringLiteral("Loop")).isEmpty());
}

TEST_F(MidiOutputs, NewOutputsStayOpenOnlyWhenEnabledAndNoResetIsEverSent)
{
    midi.backend.addOutput(QStringLiteral("Synth"));
    OvScopedSetting enabled(QStringLiteral("MTCOutDevs"), QStringLiteral("Desk"));
    OvMidiIn in;
    OvMidiOut out(&in);
    QSignalSpy changed(&out, &OvMidiOut::deviceChanged);
    EXPECT_FALSE(out.isOpened(0));
    midi.backend.addOutput(QStringLiteral("Desk"));
    midi.backend.addInput(QStringLiteral("Synth"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return changed.count() == 1; }, 2000));
    EXPECT_FALSE(out.isOpened(0));
    EXPECT_TRUE(out.isOpened(1));
    EXPECT_TRUE(out.open(0));
    out.sendTimeCodeMessage(bytes({0xFB}));
    for (const char *name : {"Synth", "Desk"})
        for (const QByteArray &message : midi.backend.sent(QLatin1String(name)))
            EXPECT_NE(quint8(message[0]), 0xFF) << name;
    QSignalSpy opened(&out, &OvMidiOut::deviceOpended);
    EXPECT_TRUE(out.open(1));
    EXPECT_EQ(opened.count(), 0);
}

} // namespace midiDevicesTest
