// Program sound on real output devices: a PulseAudio server of the test's
// own with two null sinks ("TwoChannels", "EightChannels"), the player core
// of a child process playing through it (SDL's pulseaudio driver), and each
// sink's monitor recorded with parec. A stereo clip with 440 Hz on the left
// and 880 Hz on the right, placed on slot 1 (the 8-channel sink) and mapped
// in the channel dialog of the program-file page to outputs 3 and 4, sounds
// there and nowhere else; the global mute silences it and unmute brings it
// back; moving slot 1 to the other sink moves the sound while it plays; and
// the level bars' source rises while the clip plays on the first slot.
#include "ProgramFileArgPageTestSupport.h"
#include "ProgramFileStationSupport.h"

#include "features/audio/OvChannelTableWidget.h"
#include "features/audio/OvCoreAudioMixerManager.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "media/OvPlayerHostCallback.h"
#include "ui/propertypanels/OvProgramFileArgPageForm.h"

#include "command/OvCommandBase.h"
#include "support/OvChildCaseRun.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvPrivateSoundSinks.h"
#include "widgets/OvToolButton.h"

#include <QJsonDocument>


namespace SoundCardDevicesCases {

using namespace ProgramFileArgPageTest;

using namespace OvTest;

QByteArray slotsDocument(const QList<AudioInfoList::Slot> &cards)
{
    return QJsonDocument(OvAudioMixerManager::soundCardsToJson(cards)).toJson(QJsonDocument::Compact);
}

TEST(SoundCardDevices, FilesSoundOnTheSinkAndChannelsTheirSlotNames)
{
    if (soundTool(QStringLiteral("pulseaudio")).isEmpty() || soundTool(QStringLiteral("parec")).isEmpty()
        || soundTool(QStringLiteral("pactl")).isEmpty())
        GTEST_SKIP() << "no PulseAudio server or its tools";
    QTemporaryDir folder;
    PrivateSinks sinks;
    QString why;
    ASSERT_TRUE(sinks.start(folder.path(), &why)) << qPrintable(why);
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("pulseaudio"));
    extra.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + sinks.socket);
    extra.insert(QStringLiteral("OV_TEST_PULSE_SOCKET"), sinks.socket);
    const OvChildCaseResult child = runChildCases(QStringLiteral("SoundCardDevicesChild.*"), extra);
    EXPECT_TRUE(child.passed) << qPrintable(child.output.right(12000));
    for (const QString &line : child.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("HEARD ")))
            std::printf("%s\n", qPrintable(line));
}

struct SoundCardDevicesChild : ArgPageTest
{
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("OV_TEST_PULSE_SOCKET"))
            GTEST_SKIP() << "started only by the sound-card devices case";
        ArgPageTest::SetUp();
        if (!player)
            return;
        sinks.socket = qEnvironmentVariable("OV_TEST_PULSE_SOCKET");
        ASSERT_TRUE(OvPlayerHostCallback::attach(player));
        openOnOutputStage(*this);
        mixer = std::make_unique<OvCoreAudioMixerManager>();
        OvAudioMixerManager::install(mixer.get());
    }
    void TearDown() override
    {
        if (!player)
            return;
        program.stop(0);
        ArgPageTest::TearDown();
        OvPlayerHostCallback::detach(player);
        mixer->closeAudioMixer();
        OvAudioMixerManager::install(nullptr);
        mixer.reset();
    }
    int deviceNamed(const QString &name)
    {
        const QMap<int, AudioInfoList::Device> devices = mixer->audioDevices();
        for (auto device = devices.cbegin(); device != devices.cend(); ++device)
            if (device.key() >= 0 && device->name == name)
                return device.key();
        return -100;
    }
    // Slot 1 on the device, through the system-setting command.
    void putSlotOne(int device, const QString &name)
    {
        QVariantMap settings;
        settings.insert(QStringLiteral("SoundCardData"),
                        slotsDocument({AudioInfoList::Slot::of(-1, QStringLiteral("默认"), -1),
                                       AudioInfoList::Slot::of(device, name, -1)}));
        OvCMD::executeCommand(std::make_shared<CmdImpl::GlobalCtrl::SysSetting>(settings));
        turn();
    }
    void mapInDialog()
    {
        OvDialogAutoAnswer answers;
        answers.run([](QWidget *dialog) {
            auto *table = dialog->findChild<OvChannelTableWidget *>(QStringLiteral("soundChannelTable"));
            EXPECT_TRUE(table);
            if (table) {
                EXPECT_EQ(table->size(), QSize(360, 120));
                for (const QPoint &cell : {QPoint(60, 60), QPoint(100, 100), QPoint(140, 60), QPoint(180, 100)})
                    QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier, cell);
            }
            EXPECT_TRUE(OvDialogAutoAnswer::click(dialog, QStringLiteral("确认")));
        });
        ui().btnSoundChannelSet->click();
        EXPECT_EQ(answers.answered(), 1);
        turn();
    }

    PrivateSinks sinks;
    std::unique_ptr<OvCoreAudioMixerManager> mixer;
};

TEST_F(SoundCardDevicesChild, DISABLED_PlaysRoutesMutesAndMoves)
{
    mixer->initAudioMixer();
    const int eight = deviceNamed(QStringLiteral("EightChannels"));
    const int two = deviceNamed(QStringLiteral("TwoChannels"));
    ASSERT_GE(eight, 0) << "devices: " << mixer->audioDevices().size();
    ASSERT_GE(two, 0);
    putSlotOne(eight, QStringLiteral("EightChannels"));
    ASSERT_EQ(mixer->deviceIndex(1), eight);
    ASSERT_EQ(mixer->channelCount(1), 8);

    const QString source = QStringLiteral("aevalsrc=0.5*sin(440*2*PI*t)|0.5*sin(880*2*PI*t):s=48000:d=30");
    OvMediaItemBase *clip = addSized(QStringLiteral("tones"), MT_Audio, source, QStringLiteral(".wav"));
    ASSERT_TRUE(clip);
    OvProgramFileItem *file = place(clip, 0, [](st_ProgramFileInfoStru &r) { r.soundCard = 1; });
    bind(file);
    ASSERT_EQ(program.play(0), S_OK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->playState() == PS_PLAYING; }, 10000));
    ASSERT_TRUE(mixer->isItemBound(file));
    mapInDialog();
    QBitArray expected(16);
    expected.setBit(2);
    expected.setBit(8 + 3);
    ASSERT_EQ(file->record().soundChannelArray, expected);

    QList<ChannelSound> heard = recordUntil(sinks, QStringLiteral("eight"), 8, QStringLiteral("3=440 4=880"),
                                            QStringLiteral("eight, mapped"));
    EXPECT_EQ(tonesOn(heard), QStringLiteral("3=440 4=880")) << qPrintable(describe(heard));
    EXPECT_GT(heard[2].rms, 0.1) << qPrintable(describe(heard));

    OvCMD::executeCommand(std::make_shared<CmdImpl::GlobalCtrl::SetMute>(true));
    QTest::qWait(300);
    heard = said("eight, muted", recordSink(sinks, QStringLiteral("eight"), 8, 1200));
    EXPECT_EQ(tonesOn(heard), QString()) << "muted: " << qPrintable(describe(heard));
    EXPECT_EQ(tonesOn(recordSink(sinks, QStringLiteral("two"), 2, 800)), QString());
    OvCMD::executeCommand(std::make_shared<CmdImpl::GlobalCtrl::SetMute>(false));
    QTest::qWait(300);
    heard = recordUntil(sinks, QStringLiteral("eight"), 8, QStringLiteral("3=440 4=880"), QStringLiteral("eight, unmuted"));
    EXPECT_EQ(tonesOn(heard), QStringLiteral("3=440 4=880")) << "unmuted: " << qPrintable(describe(heard));

    // Slot 1 moves to the stereo sink while the clip plays.
    putSlotOne(two, QStringLiteral("TwoChannels"));
    EXPECT_EQ(file->playState(), PS_PLAYING) << "no restart";
    EXPECT_TRUE(mixer->isItemBound(file));
    QTest::qWait(300);
    heard = recordUntil(sinks, QStringLiteral("two"), 2, QStringLiteral("1=440 2=880"), QStringLiteral("two, after the move"));
    EXPECT_EQ(tonesOn(heard), QStringLiteral("1=440 2=880")) << "moved: " << qPrintable(describe(heard));
    EXPECT_EQ(tonesOn(recordSink(sinks, QStringLiteral("eight"), 8, 800)), QString()) << "the old sink is silent";

    // On the first slot the level bars' source rises.
    file->setSoundCard(0, false);
    int left = 0;
    int right = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return mixer->outputLevels(left, right) && qMax(left, right) > 10; }, 5000))
        << left << " " << right;
    std::printf("HEARD first card levels: %d %d\n", left, right);
}

} // namespace SoundCardDevicesCases
