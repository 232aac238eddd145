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
#include "widgets/OvToolButton.h"

#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

#include <cmath>

namespace SoundCardDevicesCases {

using namespace ProgramFileArgPageTest;

const QString eightMap = QStringLiteral("front-left,front-right,front-center,lfe,rear-left,rear-right,side-left,side-right");

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// The sound server, its socket in a folder of the test's own.
class PrivateSinks
{
public:
    bool start(const QString &folder, QString *why)
    {
        socket = folder + QStringLiteral("/native");
        server.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        env.insert(QStringLiteral("HOME"), folder);
        server.setProcessEnvironment(env);
        server.start(tool(QStringLiteral("pulseaudio")),
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
                      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket,
                      "--load=module-null-sink sink_name=two rate=48000 channels=2 channel_map=front-left,front-right "
                      "sink_properties=device.description=TwoChannels",
                      "--load=module-null-sink sink_name=eight rate=48000 channels=8 channel_map=" + eightMap
                          + " sink_properties=device.description=EightChannels"});
        for (int tries = 0; tries < 100; ++tries) {
            QProcess list;
            list.setProcessEnvironment(clientEnvironment());
            list.start(tool(QStringLiteral("pactl")), {"list", "short", "sinks"});
            list.waitForFinished(5000);
            const QString sinks = QString::fromUtf8(list.readAllStandardOutput());
            if (sinks.contains(QStringLiteral("\ttwo\t")) && sinks.contains(QStringLiteral("\teight\t")))
                return true;
            if (server.state() == QProcess::NotRunning)
                break;
            QThread::msleep(100);
        }
        *why = QStringLiteral("the sound server offered no sinks: ") + QString::fromUtf8(server.readAll());
        return false;
    }
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        return env;
    }
    ~PrivateSinks()
    {
        if (server.state() == QProcess::NotRunning)
            return;
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }

    QString socket;
    QProcess server;
};

// The sound of one channel: its level and how much of it is each tone.
struct ChannelSound
{
    double rms = 0;
    double at440 = 0;
    double at880 = 0;
};

double toneAmplitude(const std::vector<double> &samples, double frequency, double rate)
{
    // Goertzel over the whole recording: the amplitude of that frequency.
    const double w = 2 * M_PI * frequency / rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (double x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(0.0, power)) / double(samples.size());
}

// Records a sink's monitor for the time, 16-bit at 48 kHz in the sink's
// channel order, and measures each channel (the first 300 ms left out).
QList<ChannelSound> recordSink(const PrivateSinks &sinks, const QString &sink, int channels, int milliseconds)
{
    QProcess parec;
    parec.setProcessEnvironment(sinks.clientEnvironment());
    QStringList arguments{"--device=" + sink + ".monitor", "--format=s16le", "--rate=48000",
                          QStringLiteral("--channels=%1").arg(channels), "--raw", "--latency-msec=20"};
    if (channels == 8)
        arguments << "--channel-map=" + eightMap;
    parec.start(tool(QStringLiteral("parec")), arguments);
    parec.waitForStarted(5000);
    QByteArray raw;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QTest::qWait(20);
        raw += parec.readAllStandardOutput();
    }
    parec.terminate();
    parec.waitForFinished(5000);
    raw += parec.readAllStandardOutput();
    const int frameBytes = 2 * channels;
    const int skip = 48000 * 3 / 10;
    const int frames = qMax(0, raw.size() / frameBytes - skip);
    QList<ChannelSound> measured;
    for (int channel = 0; channel < channels; ++channel) {
        std::vector<double> samples;
        for (int frame = 0; frame < frames; ++frame) {
            qint16 value = 0;
            std::memcpy(&value, raw.constData() + (skip + frame) * frameBytes + channel * 2, 2);
            samples.push_back(value / 32768.0);
        }
        ChannelSound sound;
        double sum = 0;
        for (double x : samples)
            sum += x * x;
        sound.rms = samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
        sound.at440 = samples.empty() ? 0 : toneAmplitude(samples, 440, 48000);
        sound.at880 = samples.empty() ? 0 : toneAmplitude(samples, 880, 48000);
        measured << sound;
    }
    return measured;
}

QString describe(const QList<ChannelSound> &channels)
{
    if (channels.isEmpty())
        return QStringLiteral("nothing recorded");
    QStringList parts;
    for (int i = 0; i < channels.size(); ++i)
        parts << QStringLiteral("%1: rms %2 440 %3 880 %4")
                     .arg(i + 1)
                     .arg(channels[i].rms, 0, 'f', 4)
                     .arg(channels[i].at440, 0, 'f', 4)
                     .arg(channels[i].at880, 0, 'f', 4);
    return parts.join(QStringLiteral("; "));
}

// Says what a sink carried, for the log of the run.
QList<ChannelSound> said(const QString &what, const QList<ChannelSound> &heard)
{
    std::printf("HEARD %s: %s\n", qPrintable(what), qPrintable(describe(heard)));
    std::fflush(stdout);
    return heard;
}

// Which channels carry the tones: "3=440 4=880", "" for silence.
QString tonesOn(const QList<ChannelSound> &channels)
{
    QStringList heard;
    for (int i = 0; i < channels.size(); ++i) {
        if (channels[i].rms < 0.01)
            continue;
        const bool low = channels[i].at440 > 4 * channels[i].at880;
        const bool high = channels[i].at880 > 4 * channels[i].at440;
        heard << QStringLiteral("%1=%2").arg(i + 1).arg(low ? "440" : high ? "880" : "mixed");
    }
    return heard.join(QLatin1Char(' '));
}

// Records until the sink carries the tones expected (the stream takes a
// moment to start after a change), at most five times; the last recording.
QList<ChannelSound> recordUntil(const PrivateSinks &sinks, const QString &sink, int channels, const QString &expected,
                                const QString &what)
{
    QList<ChannelSound> heard;
    for (int attempt = 0; attempt < 5; ++attempt) {
        heard = said(what, recordSink(sinks, sink, channels, 1200));
        if (tonesOn(heard) == expected)
            break;
    }
    return heard;
}

QByteArray slotsDocument(const QList<AudioInfoList::Slot> &cards)
{
    return QJsonDocument(OvAudioMixerManager::soundCardsToJson(cards)).toJson(QJsonDocument::Compact);
}

TEST(SoundCardDevices, FilesSoundOnTheSinkAndChannelsTheirSlotNames)
{
    if (tool(QStringLiteral("pulseaudio")).isEmpty() || tool(QStringLiteral("parec")).isEmpty()
        || tool(QStringLiteral("pactl")).isEmpty())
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
