// The MIDI bindings: the values notes and controllers form, the lock and
// key rules, learning, the texts, the binding file, and the pad LEDs sent
// through a real MIDI output on the in-memory backend.
#include "ExternalControlTestSupport.h"
#include "MidiTestSupport.h"

#include "control/external/OvBindingFile.h"
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiIn.h"
#include "control/external/OvMidiOut.h"
#include "control/external/OvPadPalette.h"

#include "support/OvScopedSetting.h"

#include <QSignalSpy>

namespace midiBindingsTest {

using ExternalControlTest::Fixture;
using MidiTest::bytes;

class MidiBindings : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        OvMidiOut::probeWindowMs = 30;
        midi.backend.addOutput(QStringLiteral("Pads"));
        settings()->setConfigValue(QStringLiteral("MTCOutDevs"), QStringLiteral("Pads,APC40 mkII"));
        in = std::make_unique<OvMidiIn>();
        out = std::make_unique<OvMidiOut>(in.get());
        manager = std::make_unique<OvMidiExtrnalControlManager>(out.get());
        midi.backend.clearSent();
    }
    void TearDown() override
    {
        manager.reset();
        out.reset();
        in.reset();
        settings()->removeConfigValue(QStringLiteral("MTCOutDevs"));
        Fixture::TearDown();
    }
    MidiInvokeConf bind(int id, Channel_Midi key)
    {
        MidiInvokeConf conf = manager->invokeConf(id);
        conf.chno = key;
        manager->setInvokeConf(id, conf);
        midi.backend.clearSent();
        return conf;
    }
    QString leds() const { return MidiTest::hex(midi.backend.sent(QStringLiteral("Pads"))); }

    MidiTest::InstalledBackend midi;
    std::unique_ptr<OvMidiIn> in;
    std::unique_ptr<OvMidiOut> out;
    std::unique_ptr<OvMidiExtrnalControlManager> manager;
};

TEST_F(MidiBindings, RelativeControllersStartAtTheirFirstMessageAndStayWithinTheirBounds)
{
    MidiInvokeConf conf = bind(100003, {1, 1, 7});
    struct Step
    {
        int volume, value;
        const char *posted;
    };
    const Step steps[] = {
        {30, 64, nullptr}, {30, 74, "volume 40"}, {40, 0, "volume 0"}, {75, 30, "volume 95"}, {60, 20, "volume 50"},
    };
    conf.rValue = 95;
    manager->setInvokeConf(100003, conf);
    for (const Step &step : steps) {
        settings()->setConfigValue(QStringLiteral("Volume"), step.volume);
        EXPECT_TRUE(manager->onChannelInvoke(bytes({0xB0, 7, step.value})));
        EXPECT_EQ(takePosted(), step.posted ? QStringList{QLatin1String(step.posted)} : QStringList())
            << step.volume << " " << step.value;
    }
    // When the bounds cross, below the lower one gives the lower one and
    // anything else the upper one.
    conf.lValue = 90;
    conf.rValue = 60;
    manager->setInvokeConf(100003, conf);
    settings()->setConfigValue(QStringLiteral("Volume"), 50);
    manager->onChannelInvoke(bytes({0xB0, 7, 21}));
    settings()->setConfigValue(QStringLiteral("Volume"), 95);
    manager->onChannelInvoke(bytes({0xB0, 7, 22}));
    EXPECT_EQ(takePosted(), (QStringList{QStringLiteral("volume 90"), QStringLiteral("volume 60")}));
}

TEST_F(MidiBindings, AbsoluteControllersScaleTheirRangeAndValueBindingsToggleBetweenBounds)
{
    MidiInvokeConf conf = bind(100003, {1, 1, 7});
    conf.valType = 1;
    conf.lValue = 20;
    conf.rValue = 80;
    conf.range = 50;
    manager->setInvokeConf(100003, conf);
    settings()->setConfigValue(QStringLiteral("Volume"), 30);
    manager->onChannelInvoke(bytes({0xB0, 7, 0}));
    manager->onChannelInvoke(bytes({0xB0, 7, 127}));
    EXPECT_EQ(takePosted(), (QStringList{QStringLiteral("volume 10"), QStringLiteral("volume 40")}));

    conf.chno = {0, 2, 40};
    manager->setInvokeConf(100003, conf);
    settings()->setConfigValue(QStringLiteral("Volume"), 30);
    manager->onChannelInvoke(bytes({0x91, 40, 100}));
    settings()->setConfigValue(QStringLiteral("Volume"), 40);
    manager->onChannelInvoke(bytes({0x91, 40, 100}));
    EXPECT_EQ(takePosted(), (QStringList{QStringLiteral("volume 40"), QStringLiteral("volume 10")}));
}

TEST_F(MidiBindings, SwitchesFollowTheKeyInPianoModeAndOnlyThereActOnRelease)
{
    MidiInvokeConf conf = bind(100001, {0, 1, 60});
    manager->onChannelInvoke(bytes({0x80, 60, 0}));
    EXPECT_TRUE(takePosted().isEmpty()) << "a release without piano mode does nothing";
    conf.lock = true;
    conf.inverted = true;
    manager->setInvokeConf(100001, conf);
    manager->onChannelInvoke(bytes({0x90, 60, 127}));
    manager->onChannelInvoke(bytes({0x80, 60, 0}));
    EXPECT_EQ(takePosted(), (QStringList{QStringLiteral("pause real"), QStringLiteral("play real")}));
}

TEST_F(MidiBindings, OneKeyRunsEveryBindingInTableOrderAndWhileLockedOnlyWithTheLock)
{
    bind(100002, {0, 0, 36});
    bind(100014, {0, 3, 36});
    const QList<int> order = manager->idsOfChannel({0, 3, 36});
    ASSERT_EQ(order.size(), 2);
    const QHash<int, QString> said{{100002, QStringLiteral("stop real")}, {100014, QStringLiteral("black switch")}};
    manager->onChannelInvoke(bytes({0x92, 36, 1}));
    EXPECT_EQ(takePosted(), (QStringList{said[order[0]], said[order[1]]}));
    manager->onChannelInvoke(bytes({0x93, 36, 1}));
    EXPECT_EQ(takePosted().size(), 1) << "channel 4 reaches only the omni binding";

    settings()->setConfigValue(QStringLiteral("RT_Locked"), true);
    manager->onChannelInvoke(bytes({0x92, 36, 1}));
    EXPECT_TRUE(takePosted().isEmpty());
    bind(100013, {0, 3, 36});
    manager->onChannelInvoke(bytes({0x92, 36, 1}));
    EXPECT_TRUE(takePosted().contains(QStringLiteral("black switch")));
}

TEST_F(MidiBindings, AnUnlockAskingForThePasswordRunsOnceWhileItsPromptIsOpen)
{
    bind(100013, {0, 1, 40});
    bind(100002, {0, 1, 41});
    const Prompted seen = cancelPromptedUnlock(
        [&] { return manager->isBusy(); }, [&] { manager->onChannelInvoke(bytes({0x90, 40, 127})); },
        [&] {
            // Pads pressed while the prompt is open: another unlock, now
            // bound to the stop as well.
            bind(100002, {0, 1, 40});
            manager->onChannelInvoke(bytes({0x90, 40, 127}));
        });
    EXPECT_TRUE(seen.busyAfterSending) << "deferred to the loop";
    ASSERT_TRUE(seen.settled);
    EXPECT_EQ(seen.prompts, 1);
    EXPECT_TRUE(seen.busyInside);
    EXPECT_EQ(seen.timedOut, 0);
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_Locked"))) << "the prompt was cancelled";
    EXPECT_TRUE(takePosted().isEmpty()) << "nothing ran while the prompt was open";
}

TEST_F(MidiBindings, ShortMessagesAndAClosedProjectRunNothing)
{
    bind(100002, {0, 1, 0});
    EXPECT_TRUE(manager->onChannelInvoke(bytes({0x90, 0})));
    EXPECT_TRUE(manager->onChannelInvoke(QByteArray()));
    EXPECT_FALSE(manager->onChannelStudy(bytes({0x90})));
    EXPECT_TRUE(takePosted().isEmpty());
    projects.closeProject();
    EXPECT_FALSE(manager->onChannelInvoke(bytes({0x90, 0, 1})));
    EXPECT_TRUE(takePosted().isEmpty());
}

TEST_F(MidiBindings, ALearningBurstGivesOneKeyAndReleasesAreNeverLearnt)
{
    QSignalSpy learnt(manager.get(), &OvMidiExtrnalControlManager::channelStudy);
    manager->onChannelStudy(bytes({0x90, 60, 1}));
    manager->onChannelStudy(bytes({0xB4, 7, 1}));
    manager->onChannelStudy(bytes({0x80, 61, 0}));
    ASSERT_FALSE(learnt.wait(150)) << "the release stopped the burst and is not learnt";
    manager->onChannelStudy(bytes({0x90, 60, 1}));
    manager->onChannelStudy(bytes({0xB4, 7, 1}));
    ASSERT_TRUE(learnt.wait(1000));
    EXPECT_EQ(learnt.count(), 1);
    EXPECT_EQ(learnt[0][0].value<Channel_Midi>(), (Channel_Midi{1, 5, 7}));
    manager->setLearning(true);
    manager->onChannelStudy(bytes({0x90, 60, 1}));
    EXPECT_FALSE(learnt.wait(100)) << "a conflict warning holds learning back";
}

TEST_F(MidiBindings, KeysAndCommandsReadAsTheEditorShowsThem)
{
    struct Case
    {
        Channel_Midi key;
        const char *text;
    };
    const Case cases[] = {{{1, 0, 7}, "omni/CC7"}, {{0, 10, 73}, "10/C#1"}, {{0, 10, 61}, "10/C#0"}, {{0, 1, 60}, "1/C0"},
                          {{0, 16, 0}, "16/C-5"},   {{0, 2, 127}, "2/G5"},   {{0, -1, 60}, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(OvMidiExtrnalControlManager::channelText(c.key), QLatin1String(c.text)) << c.text;
    bind(100025, {0, 1, 50});
    bind(100016, {0, 1, 51});
    EXPECT_EQ(manager->commandNameOfChannel({0, 1, 50}), QStringLiteral("预案调用1"));
    EXPECT_TRUE(manager->commandNameOfChannel({0, 1, 51}).startsWith(QStringLiteral("闪屏")));
    EXPECT_EQ(manager->commandNameOfChannel({0, 1, 52}), QString());
    EXPECT_EQ(manager->stateName(4), QStringLiteral("实时&预编"));
    EXPECT_EQ(manager->stateName(19), QString());
}

TEST_F(MidiBindings, OnlyEffectParametersShareAKey)
{
    bind(100015, {1, 1, 20});
    bind(100001, {0, 1, 30});
    EXPECT_FALSE(manager->isChannelTaken(100017, {1, 1, 20}));
    EXPECT_TRUE(manager->isChannelTaken(100002, {1, 1, 20}));
    EXPECT_TRUE(manager->isChannelTaken(100017, {0, 0, 30})) << "omni meets channel 1";
    EXPECT_FALSE(manager->isChannelTaken(100001, {0, 1, 30})) << "its own key";
    EXPECT_TRUE(manager->isChannelTaken(99, {0, 1, 99}));
}

TEST_F(MidiBindings, PadPaletteHoldsTheControllersColoursByIndex)
{
    const QStringList &colours = OvPadPalette::colours();
    ASSERT_EQ(colours.size(), 128);
    const std::pair<int, const char *> cases[] = {{0, "#000000"},  {127, "#4B1502"}, {2, "#7F7F7F"}, {70, "#7F7F7F"},
                                                  {5, "#FF0000"},  {72, "#FF0000"},  {21, "#00FF00"}, {87, "#00FF00"},
                                                  {45, "#0000FF"}, {67, "#0000FF"},  {97, "#B9B000"}, {124, "#B9B000"}};
    for (const auto &c : cases)
        EXPECT_EQ(colours[c.first], QLatin1String(c.second)) << c.first;
    EXPECT_EQ(manager->paletteColour(0, 127), QStringLiteral("#4B1502"));
    EXPECT_EQ(manager->paletteColour(1, 5), QStringLiteral("#242425"));
    EXPECT_EQ(manager->paletteColour(1, 128), QString());
    EXPECT_EQ(manager->paletteColour(2, 0), QString());
    EXPECT_EQ(OvMidiExtrnalControlManager::paletteName(0), QStringLiteral("APC40 mkII"));
}

TEST_F(MidiBindings, AnOmniBindingLightsSixteenChannelsAndRebindingClearsTheOldKeyFirst)
{
    MidiInvokeConf conf = manager->invokeConf(100013);
    conf.chno = {0, 0, 10};
    manager->setInvokeConf(100013, conf);
    QStringList expected;
    for (int status = 0x9F; status >= 0x90; --status)
        expected << QStringLiteral("%1 0A 5F").arg(status, 2, 16).toUpper();
    EXPECT_EQ(leds(), expected.join(QStringLiteral(" | "))) << "unlocked: colour 95";

    midi.backend.clearSent();
    conf.chno = {0, 2, 11};
    manager->setInvokeConf(100013, conf);
    const QList<QByteArray> sent = midi.backend.sent(QStringLiteral("Pads"));
    ASSERT_EQ(sent.size(), 17);
    EXPECT_EQ(sent[0], bytes({0x8F, 10, 0}));
    EXPECT_EQ(sent[15], bytes({0x80, 10, 0}));
    EXPECT_EQ(sent[16], bytes({0x91, 11, 95}));

    midi.backend.clearSent();
    conf.chno = {0, -1, 0};
    manager->setInvokeConf(100013, conf);
    EXPECT_EQ(leds(), QStringLiteral("81 0B 00"));
}

TEST_F(MidiBindings, ColoursOfTheControllersRangeOnlyAreSent)
{
    MidiInvokeConf conf = manager->invokeConf(100004);
    conf.statusClr = {{10, {128, 0}}, {11, {200, 0}}};
    conf.chno = {0, 1, 5};
    manager->setInvokeConf(100004, conf);
    EXPECT_EQ(leds(), QString());
    settings()->setConfigValue(QStringLiteral("Mute"), true);
    OvMsgEngine::instance()->sendMessage(1012, std::any(), false);
    EXPECT_EQ(leds(), QString());
    const auto read = OvMidiExtrnalControlManager::statusColoursFrom(
        OvMidiExtrnalControlManager::statusColoursBytes({{10, {128, 0}}, {11, {7, 1}}}));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (MidiInvokeConf::StatusColours{{11, {7, 1}}}));
}

TEST_F(MidiBindings, PlayStatesOnTheBusLightPlayAndStopAndRepeatsSendNothing)
{
    bind(100001, {0, 1, 1});
    bind(100002, {0, 1, 2});
    struct Step
    {
        int state;
        const char *sent;
    };
    const Step steps[] = {
        {2, "90 02 5F | 90 01 03"}, {2, ""}, {0, "90 02 03 | 90 01 5F"}, {1, "90 01 7F"}, {7, ""},
    };
    for (const Step &step : steps) {
        midi.backend.clearSent();
        OvMsgEngine::instance()->sendMessage(2114, step.state, false);
        EXPECT_EQ(leds(), QLatin1String(step.sent)) << step.state;
    }
    EXPECT_EQ(manager->ledState(100002), 8);
    EXPECT_EQ(manager->ledState(100001), 7);
}

TEST_F(MidiBindings, AnApc40IsIntroducedAndLedsAreResentWhenOutputsChange)
{
    bind(100002, {0, 1, 2});
    midi.backend.addOutput(QStringLiteral("APC40 mkII"));
    QSignalSpy changed(out.get(), &OvMidiOut::deviceChanged);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return changed.count() == 1; }, 2000));
    EXPECT_EQ(MidiTest::hex(midi.backend.sent(QStringLiteral("APC40 mkII"))),
              QStringLiteral("F0 47 01 29 60 00 04 42 00 00 00 F7 | 90 02 03"));
    EXPECT_EQ(leds(), QStringLiteral("90 02 03")) << "the real stage is not stopped";
}

TEST_F(MidiBindings, TheBindingFileComesBackWhenTheManagerIsMadeAgain)
{
    MidiInvokeConf conf = manager->invokeConf(100003);
    conf.chno = {1, 4, 9};
    conf.valType = 1;
    conf.lValue = 15;
    conf.statusClr = {{0, {9, 1}}, {3, {45, 0}}};
    manager->setInvokeConf(100003, conf);
    ASSERT_TRUE(manager->writeConfig());
    OvDataPack pack;
    manager->toPack(pack);
    EXPECT_EQ(pack.children().size(), 56);
    EXPECT_EQ(OvMidiExtrnalControlManager::statusColoursBytes({{0, {3, 0}}}).toHex(),
              QByteArray("00000001000000000000000300000000"));
    OvMidiExtrnalControlManager again(out.get());
    QFile::remove(OvBindingFile::defaultPath(QStringLiteral("/ExternalControlConf_MIDI")));
    EXPECT_EQ(again.invokeConf(100003), conf);
    EXPECT_EQ(again.invokeConf(100004), OvMidiExtrnalControlManager::builtInTable().value(100004));
}

} // namespace midiBindingsTest
