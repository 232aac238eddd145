// The background-audio panel in the test host on a private Xvfb display
// with the real player core, its sound going to a PulseAudio server of the
// test's own (SDL's pulseaudio driver) and recorded from the sink's monitor
// with parec. A folder of three generated tones dropped on the list plays
// them one after another ("next after the end"): the recording holds the
// three frequencies in that order with short gaps. The key "A" set on the
// second entry in its dialog and pressed on the display starts it; the
// progress slider released at 500 lands at half its length; the volume and
// mute set on the panel and the list are saved in the project file and come
// back when it is opened again; "访问文件位置" reaches the file manager (a
// stand-in on a private session bus) with the file's URL. The panel, its
// menus and dialogs are pictured (OV_SCENE_SHOTS names a folder to keep
// them).
#include "HostSceneRun.h"

#include "support/OvFakeFileManager.h"
#include "support/OvPrivateDBusDaemon.h"
#include "support/OvPrivateSoundSinks.h"
#include "support/OvWaitUntil.h"

#include <QFile>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace HostAudioPlayScene {

constexpr int toneMs = 1500;
const int tones[] = {440, 660, 880};

bool makeTone(const QString &path, int frequency)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                            QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2")
                                                .arg(frequency)
                                                .arg(toneMs / 1000.0),
                                            "-ac", "2", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 && QFile::exists(path);
}

// The strongest of the three tones in each 50 ms of the left channel, 0
// where it is silent.
std::vector<int> toneTimeline(const QByteArray &pcm)
{
    const int frames = pcm.size() / 4;
    const int window = 2400;
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    std::vector<int> line;
    for (int start = 0; start + window <= frames; start += window) {
        std::vector<double> left(window);
        double energy = 0;
        for (int i = 0; i < window; ++i) {
            left[i] = samples[2 * (start + i)] / 32768.0;
            energy += left[i] * left[i];
        }
        int best = 0;
        double strongest = 0.02;
        if (std::sqrt(energy / window) > 0.01)
            for (int tone : tones) {
                const double amplitude = OvTest::toneAmplitude(left, tone, 48000);
                if (amplitude > strongest)
                    strongest = amplitude, best = tone;
            }
        line.push_back(best);
    }
    return line;
}

// The runs of the timeline: tone and length in windows.
QString describeRuns(const std::vector<int> &line)
{
    QStringList runs;
    for (size_t i = 0; i < line.size();) {
        size_t j = i;
        while (j < line.size() && line[j] == line[i])
            ++j;
        runs << QStringLiteral("%1x%2").arg(line[i]).arg(j - i);
        i = j;
    }
    return runs.join(QLatin1Char(' '));
}

// The silence between the end of one tone and the start of the next, in
// ms; -1 when the order is not found.
int gapBetween(const std::vector<int> &line, int first, int second)
{
    int lastFirst = -1;
    for (int i = 0; i < int(line.size()); ++i) {
        if (line[i] == first)
            lastFirst = i;
        if (line[i] == second && lastFirst >= 0)
            return (i - lastFirst - 1) * 50;
    }
    return -1;
}

void done(const QString &mark)
{
    QFile file(mark);
    file.open(QIODevice::WriteOnly);
}

class HostAudioPlaySceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using OvTest::soundTool;
        if (!OvXvfbDisplay::isAvailable() || soundTool("pulseaudio").isEmpty() || soundTool("parec").isEmpty()
            || soundTool("pactl").isEmpty() || soundTool("xdotool").isEmpty() || soundTool("xmllint").isEmpty())
            GTEST_SKIP() << "no Xvfb, PulseAudio with its tools, xdotool or xmllint";
        ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
        QString why;
        // The master plays the project's background audio.
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, product, HostSceneRun::glPaintSettings() << QStringLiteral("OrvaneDeviceRole=2"), &why))
            << qPrintable(why);
        QDir().mkpath(music);
        QDir().mkpath(home.filePath(QStringLiteral("show")));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(makeTone(QStringLiteral("%1/%2-tone%3.wav").arg(music).arg(i + 1).arg(tones[i]), tones[i]));
        QDir().mkpath(home.filePath(QStringLiteral("pulse")));
        ASSERT_TRUE(sinks.start(home.filePath(QStringLiteral("pulse")), &why)) << qPrintable(why);
        ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
        fileManager.start();
        ASSERT_TRUE(OvTest::waitUntil([this] { return fileManager.service.load() != nullptr; }));
    }
    void TearDown() override
    {
        fileManager.quit();
        fileManager.wait(5000);
    }
    QString mark(const char *name) const { return home.filePath(QLatin1String(name)); }
    QString answer(const char *command, int nth = 0) { return host.answer(QLatin1String(command), nth); }
    QByteArray record(int milliseconds)
    {
        QProcess parec;
        parec.setProcessEnvironment(sinks.clientEnvironment());
        parec.start(OvTest::soundTool(QStringLiteral("parec")),
                    {"--device=two.monitor", "--format=s16le", "--rate=48000", "--channels=2", "--raw", "--latency-msec=20"});
        parec.waitForStarted(5000);
        done(mark("recording"));
        QByteArray pcm;
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < milliseconds) {
            parec.waitForReadyRead(100);
            pcm += parec.readAllStandardOutput();
        }
        parec.terminate();
        parec.waitForFinished(3000);
        return pcm + parec.readAllStandardOutput();
    }

    const QString product = QStringLiteral("AudioPlayScene");
    QTemporaryDir home;
    OvXvfbDisplay display;
    const QString music = home.filePath(QStringLiteral("music"));
    OvTest::PrivateSinks sinks;
    OvTest::PrivateDBusDaemon bus;
    OvTest::FakeFileManagerThread fileManager{bus.address};
    HostSceneRun::LiveHost host;
};

TEST_F(HostAudioPlaySceneTest, ADroppedFolderPlaysInOrderKeysSeekVolumeAndTheProjectKeepIt)
{
    QProcessEnvironment env = HostSceneRun::hostEnvironment(display, home);
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("pulseaudio"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + sinks.socket);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    const QString shots = qEnvironmentVariableIsSet("OV_SCENE_SHOTS") ? qEnvironmentVariable("OV_SCENE_SHOTS")
                                                                      : home.filePath(QStringLiteral("shots"));
    QDir().mkpath(shots);
    const auto step = [](const QString &text) { return QStringList{QStringLiteral("--audioplay"), text}; };
    QStringList arguments{"--product", product, "--project", "create=" + home.filePath(QStringLiteral("show/Audio.orv"))};
    arguments << step("drop=" + music) << step("until=" + mark("recording") + "|60000") << step("play=0")
              << step("until=" + mark("recorded") + "|60000") << step("key=1|A") << step("press=a")
              << step("seek=500") << step("state") << step("volume=30") << step("mute") << step("reveal=0")
              << step("tab");
    for (const char *what : {"panel", "listMenu", "itemMenu", "itemsMenu", "setDialog", "batchDialog"})
        arguments << step(QStringLiteral("shot=%1|%2/%1.png").arg(QLatin1String(what), shots));
    arguments << step("save") << step("until=" + mark("checked") + "|60000")
              << step("open") << step("quit")
              << QStringList{"--quit-after", "300000"};
    host.prefix = QStringLiteral("AUDIOPLAY");
    host.start(env, arguments);

    const QString dropped = answer("drop");
    ASSERT_TRUE(dropped.startsWith(QStringLiteral("rows=3 names=1-tone440,2-tone660,3-tone880")))
        << qPrintable(dropped) << qPrintable(host.out.right(4000));
    const std::vector<int> line = toneTimeline(record(3 * toneMs + 1500));
    done(mark("recorded"));
    std::printf("tones heard (Hz x 50 ms): %s\n", qPrintable(describeRuns(line)));
    const int firstGap = gapBetween(line, 440, 660);
    const int secondGap = gapBetween(line, 660, 880);
    std::printf("gaps between entries: %d ms, %d ms\n", firstGap, secondGap);
    EXPECT_GE(firstGap, 0) << qPrintable(describeRuns(line));
    EXPECT_GE(secondGap, 0) << qPrintable(describeRuns(line));
    EXPECT_LT(firstGap, 300);
    EXPECT_LT(secondGap, 300);

    EXPECT_EQ(answer("key"), QStringLiteral("key=A")) << qPrintable(host.out.right(4000));
    const QString pressed = answer("press");
    EXPECT_TRUE(pressed.contains(QStringLiteral(" playing=1 state=1 "))) << qPrintable(pressed);
    const QString seeked = answer("state");
    const int position = seeked.section(QStringLiteral("position="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_NEAR(position, toneMs / 2, 250) << qPrintable(seeked);
    EXPECT_TRUE(answer("mute").endsWith(QStringLiteral("volume=30 mute=1"))) << qPrintable(host.out.right(2000));
    const QString revealed = answer("reveal");
    EXPECT_TRUE(OvTest::waitUntil([this] { return !fileManager.service.load()->received().isEmpty(); }));
    EXPECT_EQ(fileManager.service.load()->received(), QStringList{QUrl::fromLocalFile(revealed).toString()});
    EXPECT_EQ(answer("tab"), QStringLiteral("sdPlay,btnPlay,btnStop,btnVol,sdVol,listView,btnAdd,btnDel,btnReset"));
    int nth = 0;
    for (const char *what : {"panel", "listMenu", "itemMenu", "itemsMenu", "setDialog", "batchDialog"}) {
        const QString size = answer("shot", nth++);
        EXPECT_TRUE(size.contains(QLatin1Char('x'))) << what << " " << qPrintable(size);
        EXPECT_TRUE(QFile::exists(QStringLiteral("%1/%2.png").arg(shots, QLatin1String(what)))) << what;
    }

    const QString saved = answer("save");
    ASSERT_TRUE(QFile::exists(saved)) << qPrintable(saved) << qPrintable(host.out.right(4000));
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {"--xpath", "concat(count(//AudioPlay/playlistItem),' ',//AudioPlay/@volume,' ',"
                                                         "//AudioPlay/@mute,' ',//AudioPlay/playlistItem[2]/@shortCut)",
                                              saved});
    xmllint.waitForFinished(10000);
    EXPECT_EQ(QString::fromUtf8(xmllint.readAllStandardOutput()).trimmed(), QStringLiteral("3 30 1 65"))
        << qPrintable(QString::fromUtf8(xmllint.readAllStandardError()));
    done(mark("checked"));
    const QString reopened = answer("open");
    EXPECT_TRUE(reopened.startsWith(QStringLiteral("rows=3 ")) && reopened.endsWith(QStringLiteral("volume=30 mute=1")))
        << qPrintable(reopened);
    host.finish();
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(host.out.right(8000)));
}

// With OV_SCENE_SHOTS naming a folder: the panel, its menus and dialogs in
// Chinese and English on displays of 1024 x 768 and 1920 x 1080, kept there
// to be looked at.
TEST_F(HostAudioPlaySceneTest, PicturesInBothLanguagesAtTwoSizes)
{
    if (!qEnvironmentVariableIsSet("OV_SCENE_SHOTS"))
        GTEST_SKIP() << "OV_SCENE_SHOTS names no folder for the pictures";
    struct Look
    {
        const char *locale;
        int width, height;
    };
    for (const Look &look : {Look{"zh_CN.UTF-8", 1024, 768}, Look{"en_US.UTF-8", 1024, 768}, Look{"en_US.UTF-8", 1920, 1080}}) {
        OvXvfbDisplay screen;
        ASSERT_TRUE(screen.start(look.width, look.height, 24)) << qPrintable(screen.lastError());
        const QString folder = QStringLiteral("%1/%2-%3x%4")
                                   .arg(qEnvironmentVariable("OV_SCENE_SHOTS"), QString::fromLatin1(look.locale).left(2))
                                   .arg(look.width)
                                   .arg(look.height);
        QDir().mkpath(folder);
        QProcessEnvironment env = HostSceneRun::hostEnvironment(screen, home, QString::fromLatin1(look.locale));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        const QString project = QStringLiteral("%1/show/%2-%3.orv").arg(home.path()).arg(look.locale).arg(look.width);
        QStringList arguments{"--product", product, "--project", "create=" + project, "--audioplay", "drop=" + music,
                              "--audioplay", "play=1"};
        for (const char *what : {"panel", "listMenu", "itemMenu", "itemsMenu", "setDialog", "batchDialog"})
            arguments << "--audioplay" << QStringLiteral("shot=%1|%2/%1.png").arg(QLatin1String(what), folder);
        arguments << "--audioplay" << "quit" << "--quit-after" << "120000";
        HostSceneRun::LiveHost shots;
        shots.prefix = QStringLiteral("AUDIOPLAY");
        shots.start(env, arguments);
        for (int nth = 0; nth < 6; ++nth)
            EXPECT_TRUE(shots.answer(QStringLiteral("shot"), nth).contains(QLatin1Char('x'))) << look.locale << " " << nth;
        shots.finish();
        if (HasFailure()) {
            std::printf("%s\n", qPrintable(shots.out.right(6000)));
            return;
        }
    }
}

} // namespace HostAudioPlayScene
