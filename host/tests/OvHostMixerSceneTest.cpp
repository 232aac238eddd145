// The sound of a placed clip in the test host on a private Xvfb display with
// the real player core, playing through a PulseAudio server of the test's
// own (two null sinks, SDL's pulseaudio driver), each sink's monitor
// recorded with parec. Slot 1 names the 8-channel sink; a clip with 440 Hz
// on the left and 880 Hz on the right, placed on slot 1 from its
// program-file page and mapped in the channel dialog (opened with the page's
// button, cells clicked with the display's pointer) to outputs 3 and 4,
// sounds there and nowhere else; the global mute silences both sinks and
// unmute brings the sound back; moving slot 1 to the stereo sink while the
// clip plays moves its sound; on the first slot the echo window's level
// bars rise.
#include "HostSceneRun.h"

#include "support/OvPrivateSoundSinks.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace HostMixerScene {

// Forty seconds of a small picture with the two tones, one a side.
bool makeToneClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=40", "-f", "lavfi",
                  "-i", "aevalsrc=0.5*sin(440*2*PI*t)|0.5*sin(880*2*PI*t):s=48000:d=40", "-c:v", "libx264", "-preset",
                  "ultrafast", "-c:a", "pcm_s16le", "-shortest", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0 && QFile::exists(path);
}

// Tells the host that the recordings of a step are done.
void done(const QString &mark)
{
    QFile file(mark);
    file.open(QIODevice::WriteOnly);
}

class HostMixerSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using OvTest::soundTool;
        if (!OvXvfbDisplay::isAvailable() || soundTool("pulseaudio").isEmpty() || soundTool("parec").isEmpty()
            || soundTool("pactl").isEmpty() || soundTool("xdotool").isEmpty())
            GTEST_SKIP() << "no Xvfb, PulseAudio with its tools or xdotool";
        ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
        ASSERT_TRUE(makeToneClip(clip));
        QDir().mkpath(scene.home.filePath(QStringLiteral("pulse")));
        QString why;
        ASSERT_TRUE(sinks.start(scene.home.filePath(QStringLiteral("pulse")), &why)) << qPrintable(why);
    }
    QString mark(const char *name) const { return scene.home.filePath(QLatin1String(name)); }
    QString answer(const char *prefix, const char *command, int nth = 0)
    {
        host.prefix = QLatin1String(prefix);
        return host.answer(QLatin1String(command), nth);
    }

    const QString product = QStringLiteral("MixerScene");
    HostSceneRun::GlPaintScene scene;
    const QString clip = scene.home.filePath(QStringLiteral("tones.mkv"));
    OvTest::PrivateSinks sinks;
    HostSceneRun::LiveHost host;
};

TEST_F(HostMixerSceneTest, AClipMappedToOutputsThreeAndFourSoundsThereMutesAndMovesWithItsSlot)
{
    using namespace OvTest;
    QProcessEnvironment env = HostSceneRun::hostEnvironment(scene.display, scene.home);
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("pulseaudio"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + sinks.socket);
    const auto until = [this](const char *name) { return "until=" + mark(name) + "|90000"; };
    host.start(env, {"--product", product, "--project", "create=" + scene.home.filePath(QStringLiteral("show/Mixer")),
                     "--audio", "slot=1|EightChannels", "--editor", "clip=" + clip, "--editor", "select", "--audio",
                     "card=1", "--audio", "map=1,1;2,2;1,3;2,4", "--audio", until("mapped"), "--audio", "mute=1",
                     "--audio", until("muted"), "--audio", "mute=0", "--audio", until("unmuted"), "--audio",
                     "slot=1|TwoChannels", "--audio", until("moved"), "--audio", "card=0", "--audio", "levels=10000",
                     "--audio", "quit", "--quit-after", "400000"});

    const QString slot = answer("AUDIO", "slot");
    ASSERT_TRUE(slot.startsWith(QStringLiteral("slot=1 device="))) << qPrintable(host.out.right(4000));
    EXPECT_TRUE(slot.endsWith(QStringLiteral(" channels=8"))) << qPrintable(slot);
    EXPECT_NE(answer("EDITOR", "clip"), QString()) << qPrintable(host.out.right(4000));
    EXPECT_EQ(answer("AUDIO", "card"), QStringLiteral("card=1")) << qPrintable(host.out.right(4000));
    // Outputs 3 and 4 of the 8, the identity taken away: bits row by row.
    EXPECT_EQ(answer("AUDIO", "map"), QStringLiteral("bits=0010000000010000")) << qPrintable(host.out.right(4000));

    QList<ChannelSound> heard = recordUntil(sinks, QStringLiteral("eight"), 8, QStringLiteral("3=440 4=880"),
                                            QStringLiteral("eight, mapped"));
    EXPECT_EQ(tonesOn(heard), QStringLiteral("3=440 4=880")) << qPrintable(describe(heard));
    done(mark("mapped"));

    ASSERT_EQ(answer("AUDIO", "mute"), QStringLiteral("mute=1"));
    heard = said("eight, muted", recordSink(sinks, QStringLiteral("eight"), 8, 1200));
    EXPECT_EQ(tonesOn(heard), QString()) << "muted: " << qPrintable(describe(heard));
    EXPECT_EQ(tonesOn(recordSink(sinks, QStringLiteral("two"), 2, 800)), QString());
    done(mark("muted"));

    ASSERT_EQ(answer("AUDIO", "mute", 1), QStringLiteral("mute=0"));
    heard = recordUntil(sinks, QStringLiteral("eight"), 8, QStringLiteral("3=440 4=880"), QStringLiteral("eight, unmuted"));
    EXPECT_EQ(tonesOn(heard), QStringLiteral("3=440 4=880")) << "unmuted: " << qPrintable(describe(heard));
    done(mark("unmuted"));

    // Slot 1 moves to the stereo sink while the clip plays.
    EXPECT_TRUE(answer("AUDIO", "slot", 1).endsWith(QStringLiteral(" channels=2")));
    heard = recordUntil(sinks, QStringLiteral("two"), 2, QStringLiteral("1=440 2=880"), QStringLiteral("two, moved"));
    EXPECT_EQ(tonesOn(heard), QStringLiteral("1=440 2=880")) << "moved: " << qPrintable(describe(heard));
    EXPECT_EQ(tonesOn(recordSink(sinks, QStringLiteral("eight"), 8, 800)), QString()) << "the old sink is silent";
    done(mark("moved"));

    EXPECT_EQ(answer("AUDIO", "card", 1), QStringLiteral("card=0"));
    const QString bars = answer("AUDIO", "levels");
    std::printf("echo window: %s\n", qPrintable(bars));
    EXPECT_TRUE(bars.startsWith(QStringLiteral("bars=")) && bars != QStringLiteral("bars=none")
                && bars != QStringLiteral("bars=0,0"))
        << qPrintable(bars);
    host.finish();
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(host.out.right(8000)));
}

} // namespace HostMixerScene
