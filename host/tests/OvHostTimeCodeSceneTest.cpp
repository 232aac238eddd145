// Time code in the test host on a private Xvfb display with the real player
// core: a sound server of the test's own (PulseAudio in the home's private
// runtime folder) offers a pipe source, the host's LTC input opens it by its
// "LTCDeviceName" in LTC mode, and libltc's encoder plays 25 fps LTC into
// the pipe. A project of one sequence of two entries (00:01:00:000 and
// 00:05:00:000) is saved with its moments; the time code reaching the first
// moment opens the first pre-plan on the real stage, a jump to the second
// opens and plays the second, and the end of the signal pauses the output;
// the work page's time-code panel shows the time and marks the second entry.
// The same run on a display station shows the time and opens nothing. A
// master playing LTC into its input, related with its backup station on
// 127.0.0.1 (the station secret), marks the entry it opened, and the
// backup's panel marks the same entry.
#include "HostSceneRun.h"
#include "HostStationScene.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace HostTimeCodeScene {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// A PulseAudio server living in the home's private runtime folder, with a
// pipe source "ltc" of 8-bit unsigned stereo at 44,100 Hz.
class PrivateSoundServer
{
public:
    bool start(const QTemporaryDir &home, QString *why)
    {
        fifo = home.filePath(QStringLiteral("ltc.fifo"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("HOME"), home.path());
        QDir().mkpath(home.filePath(QStringLiteral("run")));
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(tool(QStringLiteral("pulseaudio")),
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
                      "--load=module-native-protocol-unix", "--load=module-null-sink",
                      "--load=module-pipe-source source_name=ltc file=" + fifo + " format=u8 rate=44100 channels=2"});
        for (int tries = 0; tries < 100; ++tries) {
            QProcess list;
            list.setProcessEnvironment(env);
            list.start(tool(QStringLiteral("pactl")), {"list", "short", "sources"});
            list.waitForFinished(5000);
            if (QString::fromUtf8(list.readAllStandardOutput()).contains(QStringLiteral("\tltc\t")))
                return true;
            if (server.state() == QProcess::NotRunning)
                break;
            QThread::msleep(100);
        }
        *why = QStringLiteral("the sound server did not offer its pipe source: ") + QString::fromUtf8(server.readAll());
        return false;
    }
    ~PrivateSoundServer()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000))
                server.kill();
            server.waitForFinished(5000);
        }
    }

    QString fifo;
    QProcess server;
};

class HostTimeCodeSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvXvfbDisplay::isAvailable() || tool(QStringLiteral("pulseaudio")).isEmpty()
            || tool(QStringLiteral("pactl")).isEmpty() || !QFile::exists(writer) || tool(QStringLiteral("xmllint")).isEmpty())
            GTEST_SKIP() << "no Xvfb, PulseAudio, xmllint or LTC writer";
        ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
        QString why;
        ASSERT_TRUE(sound.start(scene.home, &why)) << qPrintable(why);
        ASSERT_TRUE(storeHostSettings(scene.home, product, {"TimeCodeMode=1", "LTCDeviceName=ltc"}, &why))
            << qPrintable(why);
        QDir().mkpath(scene.home.filePath(QStringLiteral("show")));
    }
    QStringList arguments(const QString &project, const QStringList &steps) const
    {
        return QStringList{"--product", product, "--project", "create=" + scene.home.filePath("show/" + project),
                           "--preplan", "choose=1", "--preplan", "preplan=One", "--preplan", "preplan=Two",
                           "--external", "realmode"}
               + steps + QStringList{"--preplan", "quit", "--quit-after", "240000"};
    }
    // 25 fps from 00:00:59:00 for four seconds, then from 00:05:00:00 for
    // three, then no signal. What it says carries the frames the sound
    // server did not take in time and, when it did not end well, the
    // server's own words.
    bool playTimeCode(QString *said)
    {
        QProcess play;
        play.setProcessChannelMode(QProcess::MergedChannels);
        play.start(writer, {sound.fifo, "25", "00:00:59:00+100", "00:05:00:00+75"});
        const bool done = play.waitForFinished(60000) && play.exitStatus() == QProcess::NormalExit
                          && play.exitCode() == 0;
        *said = QString::fromUtf8(play.readAll());
        if (!done)
            *said += QStringLiteral("\nsound server: ") + QString::fromUtf8(sound.server.readAll());
        return done;
    }
    QString xpath(const QString &file, const QString &expression)
    {
        QProcess lint;
        lint.start(tool(QStringLiteral("xmllint")), {"--xpath", expression, file});
        lint.waitForFinished(30000);
        return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
    }

    const QString product = QStringLiteral("TimeCodeScene");
    const QString writer = OvTest::buildDir() + QStringLiteral("/bin/ov_ltc_writer");
    GlPaintScene scene;
    PrivateSoundServer sound;
};

TEST_F(HostTimeCodeSceneTest, LtcOpensTheFirstEntryJumpsIntoTheSecondAndItsEndPausesTheOutput)
{
    const QProcessEnvironment env = hostEnvironment(scene.display, scene.home, QStringLiteral("zh_CN.UTF-8"));
    const QString projectFile = scene.home.filePath(QStringLiteral("show/Project.y4"));
    LiveHost host;
    host.start(env, arguments(QStringLiteral("Project.y4"),
                              {"--external", "tc-order=One@00:01:00:000,Two@00:05:00:000", "--external", "save",
                               "--external", "wait=ltc=ltc|30000", "--external", "wait=shown=One|60000",
                               "--external", "wait=shown=Two|60000", "--external", "wait=stage=0|30000",
                               "--external", "wait=stage=1|30000", "--external", "tc-wait=playing=1|10000"}));
    EXPECT_TRUE(host.answer(QStringLiteral("tc-order")).contains(QStringLiteral("entries=2 in-use=0")))
        << qPrintable(host.out.right(4000));
    EXPECT_EQ(host.answer(QStringLiteral("save")), QStringLiteral("saved"));
    const QString listening = host.answer(QStringLiteral("wait"), 0);
    ASSERT_TRUE(listening.contains(QStringLiteral("ltc=ltc"))) << qPrintable(listening + host.out.right(4000));
    QString played;
    ASSERT_TRUE(playTimeCode(&played)) << qPrintable(played + host.out.right(6000));
    const QString first = host.answer(QStringLiteral("wait"), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("shown=One"))) << qPrintable(first + "\n" + played);
    const QString second = host.answer(QStringLiteral("wait"), 2);
    EXPECT_TRUE(second.contains(QStringLiteral("shown=Two"))) << qPrintable(second + "\n" + played);
    EXPECT_TRUE(host.answer(QStringLiteral("wait"), 3).contains(QStringLiteral("stage=0"))) << "the jump plays";
    const QString paused = host.answer(QStringLiteral("wait"), 4);
    EXPECT_TRUE(paused.contains(QStringLiteral("stage=1"))) << qPrintable(paused);
    EXPECT_TRUE(paused.contains(QStringLiteral("tc=00:05:0"))) << qPrintable(paused);
    // The work page's time-code panel marks the entry time code opened last.
    const QString panel = host.answer(QStringLiteral("tc-wait"));
    EXPECT_TRUE(panel.contains(QStringLiteral("[预案序列1[2个] rows=2 playing=1]"))) << qPrintable(panel);
    EXPECT_TRUE(panel.contains(QStringLiteral("in-use=0 type=LTC tc=00:05:0"))) << qPrintable(panel);
    host.finish();

    EXPECT_EQ(xpath(projectFile, "string(//PrePlansOrder/PrePlan[1]/@moment)"), QStringLiteral("00:01:00:000"));
    EXPECT_EQ(xpath(projectFile, "string(//PrePlansOrder/PrePlan[2]/@moment)"), QStringLiteral("00:05:00:000"));
    EXPECT_EQ(xpath(projectFile, "count(//PrePlansOrder[@name and @guid]/PrePlan[@resourceid])"), QStringLiteral("2"));
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(host.out.right(8000)));
}

TEST_F(HostTimeCodeSceneTest, ADisplayStationShowsTheTimeCodeAndOpensNothing)
{
    const QProcessEnvironment env = hostEnvironment(scene.display, scene.home, QStringLiteral("zh_CN.UTF-8"));
    LiveHost host;
    host.start(env, arguments(QStringLiteral("Display.y4"),
                              {"--external", "station-role=16", "--external",
                               "tc-order=One@00:01:00:000,Two@00:05:00:000", "--external", "wait=ltc=ltc|30000",
                               "--external", "wait=tc=00:05:02|60000", "--external", "wait=settled|1500"}));
    EXPECT_EQ(host.answer(QStringLiteral("station-role")), QStringLiteral("role=16"));
    ASSERT_TRUE(host.answer(QStringLiteral("wait"), 0).contains(QStringLiteral("ltc=ltc"))) << qPrintable(host.out.right(4000));
    QString played;
    ASSERT_TRUE(playTimeCode(&played)) << qPrintable(played + host.out.right(6000));
    const QString shown = host.answer(QStringLiteral("wait"), 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("tc=00:05:02"))) << "the time code is shown: " << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("shown=none"))) << qPrintable(shown);
    const QString after = host.answer(QStringLiteral("wait"), 2);
    EXPECT_TRUE(after.contains(QStringLiteral("shown=none"))) << qPrintable(after);
    host.finish();
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(host.out.right(8000)));
}

// LTC played over and over across the second entry's moment while the
// stations start: whenever the master listens, it opens that entry.
class RepeatedTimeCode
{
public:
    void start(const QString &writer, const QString &fifo)
    {
        loop.start(QStringLiteral("sh"), {"-c", "while :; do \"$0\" \"$1\" 25 00:04:59:00+75 || exit 1; sleep 0.5; done",
                                          writer, fifo});
        loop.waitForStarted(5000);
    }
    ~RepeatedTimeCode()
    {
        // The shell and the writer it runs, by the shell's own process id.
        if (loop.state() != QProcess::NotRunning) {
            QProcess::execute(QStringLiteral("pkill"), {"-P", QString::number(loop.processId())});
            loop.kill();
            loop.waitForFinished(5000);
        }
    }

    QProcess loop;
};

TEST_F(HostTimeCodeSceneTest, TheEntryTheMastersTimeCodeOpenedIsMarkedOnItsBackupToo)
{
    StationScene::Station master{QStringLiteral("LtcMaster"), QStringLiteral("ltc-master"), 2};
    StationScene::Station backup{QStringLiteral("LtcBackup"), QStringLiteral("ltc-backup"), 4};
    StationScene::giveFreePorts({&master, &backup});
    master.extraSettings = QStringList{"TimeCodeMode=1", "LTCDeviceName=ltc"};
    PrivateSoundServer masterSound;
    QString why;
    ASSERT_TRUE(masterSound.start(*master.home, &why)) << qPrintable(why);
    master.commands = QStringList{"key", "autobuild=4", "store=4:" + backup.key(), "related=4:1:60000", "independent"};
    master.more = QStringList{"--preplan", "choose=1", "--preplan", "preplan=One", "--preplan", "preplan=Two",
                              "--external", "realmode", "--external", "tc-order=One@00:01:00:000,Two@00:05:00:000",
                              "--external", "wait=ltc=ltc|30000", "--external", "tc-wait=playing=1|90000",
                              "--external", "tc-wait=never|2000"};
    backup.commands = QStringList{"key"};
    backup.more = QStringList{"--external", "tc-wait=[预案序列1[2个]|90000", "--external", "tc-wait=playing=1|90000"};
    RepeatedTimeCode timeCode;
    timeCode.start(writer, masterSound.fifo);
    // The master sends its sequence as soon as the two are related.
    ASSERT_TRUE(StationScene::runFirstThenTogether(scene.display, backup, {&master}, &why)) << qPrintable(why);

    const auto external = [](const StationScene::Station &station, const char *command, int nth) {
        return HostSceneRun::answer(station.out, QStringLiteral("EXTERNAL"), QString::fromLatin1(command), nth);
    };
    EXPECT_TRUE(external(master, "wait", 0).contains(QStringLiteral("ltc=ltc"))) << qPrintable(master.out.right(4000));
    const QString marked = external(master, "tc-wait", 0);
    EXPECT_TRUE(marked.contains(QStringLiteral("[预案序列1[2个] rows=2 playing=1]"))) << qPrintable(marked);
    const QString followed = external(backup, "tc-wait", 1);
    EXPECT_TRUE(followed.contains(QStringLiteral("[预案序列1[2个] rows=2 playing=1]")))
        << qPrintable(followed + backup.out.right(3000));
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("MASTER\n%s\nBACKUP\n%s\nMASTER LOG\n%s\n", qPrintable(master.out.right(8000)),
                    qPrintable(backup.out.right(4000)), qPrintable(StationScene::errors(master).right(6000)));
}

} // namespace HostTimeCodeScene
