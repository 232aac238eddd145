// MIDI in the test host on a private Xvfb display with the real player
// core, against a JACK server of the test's own (jackd with its dummy
// driver) and a python3-rtmidi peer on it: ports of the peer appearing
// while the host runs are opened at once; notes bound to the pre-plan call,
// the global stop and play/pause drive the real stage; the peer reads the
// pad LEDs in the bound colours, the controller introduction on the port
// named "APC40 mkII", and MIDI time code of the playing pre-plan (25 fps,
// offset one hour), while a port that echoes the loop-back probe gets no
// LEDs; a full frame from the time-code port opens a sequence entry's
// pre-plan through the time-code manager.
#include "HostSceneRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace HostSceneRun;

namespace HostMidiScene {

// One JACK client per port; commands on stdin, answers on stdout, what the
// input ports hear in a file (a pipe nobody reads while the host works
// would stall the peer):
//   out NAME / in NAME / echo NAME (the rest of the line) / send NAME HEX
//   -> "ok ..."
// and "got NAME HEX" for each message an input port receives.
const char *peerScript = R"(import sys, threading, time, rtmidi
api = rtmidi.API_UNIX_JACK
heard = open(sys.argv[1], 'w', buffering=1)
outs, ins, lock = {}, [], threading.Lock()
# Inputs are polled off JACK's thread: a slow callback there would get
# the client thrown out of the server.
def poll():
    while True:
        with lock:
            ports = list(ins)
        idle = True
        for name, port, echo_to in ports:
            got = port.get_message()
            while got:
                idle = False
                heard.write('got %s %s\n' % (name, bytes(got[0]).hex()))
                if echo_to is not None:
                    echo_to.send_message(got[0])
                got = port.get_message()
        if idle:
            time.sleep(0.001)
threading.Thread(target=poll, daemon=True).start()
def listen(name, echo_to=None):
    port = rtmidi.MidiIn(api, name='peer')
    port.ignore_types(sysex=False, timing=False, active_sense=False)
    port.open_virtual_port(name)
    with lock:
        ins.append((name, port, echo_to))
def speak(name):
    port = rtmidi.MidiOut(api, name='peer')
    port.open_virtual_port(name)
    outs[name] = port
    return port
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    name = line.strip().split(None, 1)[-1]
    if words[0] == 'out':
        speak(name)
    elif words[0] == 'in':
        listen(name)
    elif words[0] == 'echo':
        listen(name, speak(name))
    elif words[0] == 'send':
        outs[words[1]].send_message(list(bytes.fromhex(words[2])))
    print('ok ' + line.strip(), flush=True)
)";

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

class Process
{
public:
    ~Process()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(15000))
                process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
    QString out;
};

class HostMidiSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvXvfbDisplay::isAvailable() || tool(QStringLiteral("jackd")).isEmpty() || !QFile::exists(python))
            GTEST_SKIP() << "no Xvfb, jackd or python3";
        if (QProcess::execute(python, {"-c", "import rtmidi"}) != 0)
            GTEST_SKIP() << "no python3-rtmidi";
        ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
        // A fixed name for each test: JACK keeps a few server names in a
        // system-wide registry and gives a name back only to a new server of
        // that name, so a server that was killed leaves no entry behind for
        // long. The tests' names keep apart two scenes that other shards run
        // at the same time.
        server = QStringLiteral("ov-midi-%1").arg(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).left(24).toLower());
        env = hostEnvironment(scene.display, scene.home, QStringLiteral("zh_CN.UTF-8"));
        env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), server);
        env.insert(QStringLiteral("JACK_NO_AUDIO_RESERVATION"), QStringLiteral("1"));
        env.insert(QStringLiteral("OV_MIDI_API"), QStringLiteral("jack"));
        jack.process.setProcessEnvironment(env);
        // Its log goes nowhere: an unread pipe would stall the server.
        jack.process.setStandardOutputFile(QProcess::nullDevice());
        jack.process.setStandardErrorFile(QProcess::nullDevice());
        // A long client time-out: on a loaded machine a late cycle must not
        // get a client thrown out of the server.
        jack.process.start(tool(QStringLiteral("jackd")),
                           {"-n", server, "-t", "10000", "-d", "dummy", "-r", "48000", "-p", "512"});
        ASSERT_TRUE(jackRuns()) << qPrintable(QString::fromUtf8(jack.process.readAll()));
        QFile script(scene.home.filePath(QStringLiteral("peer.py")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(peerScript);
        script.close();
        peer.process.setProcessEnvironment(env);
        peer.process.setProcessChannelMode(QProcess::MergedChannels);
        heardFile = scene.home.filePath(QStringLiteral("heard.txt"));
        peer.process.start(python, {"-u", script.fileName(), heardFile});
        for (const char *command : {"in Pads", "in APC40 mkII", "echo Loop", "out Keys", "out MTC"})
            ASSERT_TRUE(tell(QString::fromLatin1(command))) << qPrintable(said().right(4000));
        QString why;
        ASSERT_TRUE(storeHostSettings(scene.home, product,
                                      {"MidiAllChn=true", "TimeCodeMode=0", "MTCDeviceName=MTC",
                                       "MTCOutDevs=Pads,APC40 mkII,Loop", "MTCOutObj=0", "MTCOutFPS=1"},
                                      &why))
            << qPrintable(why);
    }
    bool jackRuns()
    {
        for (int tries = 0; tries < 100; ++tries) {
            QProcess probe;
            probe.setProcessEnvironment(env);
            probe.start(python, {"-c", "import rtmidi,sys; rtmidi.MidiIn(rtmidi.API_UNIX_JACK).get_ports()"});
            probe.waitForFinished(5000);
            const QString said = QString::fromUtf8(probe.readAllStandardError());
            if (probe.exitCode() == 0 && !said.contains(QStringLiteral("could not connect")))
                return true;
            if (jack.process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(100);
        }
        return false;
    }
    // Sends a command to the peer and waits for its "ok" (the same command
    // may have been answered before).
    bool tell(const QString &command)
    {
        const QString ok = QStringLiteral("ok ") + command + QLatin1Char('\n');
        const int before = said().count(ok);
        peer.process.write((command + QLatin1Char('\n')).toUtf8());
        peer.process.waitForBytesWritten(5000);
        QElapsedTimer waited;
        waited.start();
        while (said().count(ok) == before && waited.elapsed() < 20000 && peer.process.state() != QProcess::NotRunning)
            peer.process.waitForReadyRead(50);
        return said().count(ok) > before;
    }
    bool waitPeer(const QString &text, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!said().contains(text) && waited.elapsed() < timeoutMs && peer.process.state() != QProcess::NotRunning)
            peer.process.waitForReadyRead(50);
        return said().contains(text);
    }
    // Waits until what one port heard, in order, satisfies `done`.
    bool waitHeard(const QString &port, int timeoutMs, const std::function<bool(const QStringList &)> &done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done(heardOn(port)) && waited.elapsed() < timeoutMs && peer.process.state() != QProcess::NotRunning)
            peer.process.waitForReadyRead(50);
        return done(heardOn(port));
    }
    // The peer's answers and what its ports heard.
    QString said()
    {
        peer.out += QString::fromUtf8(peer.process.readAll());
        QFile heard(heardFile);
        heard.open(QIODevice::ReadOnly);
        return peer.out + QString::fromUtf8(heard.readAll());
    }
    QStringList heardOn(const QString &port)
    {
        QStringList messages;
        for (const QString &line : said().split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("got ") + port + QLatin1Char(' ')))
                messages << line.section(QLatin1Char(' '), -1);
        return messages;
    }

    const QString product = QStringLiteral("MidiScene");
    const QString python = QStringLiteral("/usr/bin/python3");
    QString server;
    QString heardFile;
    QProcessEnvironment env;
    GlPaintScene scene;
    Process jack;
    Process peer;
};

TEST_F(HostMidiSceneTest, PeerPortsOpenNotesDriveTheStageAndPadsAndTimeCodeGoBothWays)
{
    QDir().mkpath(scene.home.filePath(QStringLiteral("show")));
    LiveHost host;
    host.start(env, {"--product", product, "--project", "create=" + scene.home.filePath("show/Project.y4"),
                     "--preplan", "choose=1", "--preplan", "preplan=One", "--preplan", "preplan=Two",
                     "--external", "realmode",
                     "--external", "tc-order=One@00:01:00:000,Two@00:05:00:000",
                     "--external", "wait=loop=Loop|10000",
                     "--external", "wait=Late|10000",
                     "--external", "bind-midi=100025|0/1/36",
                     "--external", "bind-midi=100002|0/1/38",
                     "--external", "bind-midi=100001|0/1/60",
                     "--external", "bind-midi=100013|0/0/40",
                     "--external", "preplan-tc=One|3600000",
                     "--external", "wait=shown=One|60000",
                     "--external", "wait=stage=2|30000",
                     "--external", "wait=stage=0|30000",
                     "--external", "wait=stage=1|30000",
                     "--external", "wait=idle=1|60000",
                     "--external", "wait=shown=Two|60000",
                     "--preplan", "quit", "--quit-after", "240000"});
    const QString probed = host.answer(QStringLiteral("wait"), 0);
    ASSERT_TRUE(probed.contains(QStringLiteral("loop=Loop "))) << qPrintable(probed + host.out.right(4000));
    const QString outputs = probed.section(QStringLiteral("midi-out="), 1).section(QLatin1Char(' '), 0, 1);
    for (const char *name : {"Pads", "APC40 mkII", "Loop"})
        EXPECT_TRUE(outputs.contains(QLatin1String(name))) << qPrintable(probed);

    // A port appearing while the host runs opens at the next scan.
    QElapsedTimer plugged;
    ASSERT_TRUE(tell(QStringLiteral("out Late")));
    plugged.start();
    const QString late = host.answer(QStringLiteral("wait"), 1);
    const qint64 openedAfter = plugged.elapsed();
    ASSERT_TRUE(late.contains(QStringLiteral("Late"))) << qPrintable(late);
    std::printf("a new peer port was listed and opened after %lld ms\n", static_cast<long long>(openedAfter));

    EXPECT_EQ(host.answer(QStringLiteral("bind-midi"), 3), QStringLiteral("saved"));
    EXPECT_EQ(host.answer(QStringLiteral("preplan-tc")), QStringLiteral("sends"));
    // The lock's pad shows "unlocked" (95) on every channel of the omni key.
    // Each port's LEDs go out on their own: every one is waited for.
    for (const char *heard : {"got Pads 90285f", "got Pads 9f285f", "got APC40 mkII f047012960000442000000f7",
                              "got APC40 mkII 90285f"})
        EXPECT_TRUE(waitPeer(QLatin1String(heard), 10000)) << heard << qPrintable(said().right(4000));
    for (const QString &message : heardOn(QStringLiteral("Loop")))
        EXPECT_FALSE(message.startsWith(QLatin1Char('9'))) << "an LED reached the loop: " << qPrintable(message);

    // The pre-plan call opens One, whose time code goes out from now on.
    ASSERT_TRUE(tell(QStringLiteral("send Keys 902401")));
    ASSERT_TRUE(host.answer(QStringLiteral("wait"), 2).contains(QStringLiteral("shown=One")));
    ASSERT_TRUE(tell(QStringLiteral("send Keys 902601")));
    const QString stopped = host.answer(QStringLiteral("wait"), 3);
    ASSERT_TRUE(stopped.contains(QStringLiteral("stage=2"))) << qPrintable(stopped + host.out.right(4000));
    ASSERT_TRUE(tell(QStringLiteral("send Keys 903c7f")));
    const QString playing = host.answer(QStringLiteral("wait"), 4);
    EXPECT_TRUE(playing.contains(QStringLiteral("stage=0"))) << qPrintable(playing);
    EXPECT_TRUE(playing.contains(QStringLiteral("mtc=1"))) << qPrintable(playing);
    // The pre-plan played as it opened, so quarter frames went out before
    // the stop: the cycle waited for is the one after the Start.
    QStringList heard;
    int start = -1;
    waitHeard(QStringLiteral("Pads"), 10000, [&](const QStringList &messages) {
        heard = messages;
        start = heard.indexOf(QStringLiteral("fa"));
        return start >= 0 && heard.indexOf(QStringLiteral("f172"), start) > start;
    });
    ASSERT_GE(start, 0) << qPrintable(heard.join(QLatin1Char(' ')));
    EXPECT_EQ(heard.mid(start, 9).join(QLatin1Char(' ')),
              QStringLiteral("fa f100 f110 f120 f130 f140 f150 f161 f172"));
    ASSERT_TRUE(tell(QStringLiteral("send Keys 903c7f")));
    EXPECT_TRUE(host.answer(QStringLiteral("wait"), 5).contains(QStringLiteral("stage=1"))) << "the second note pauses";

    // A full frame at 00:05:00:10 from the time-code port locates Two, once
    // no pre-plan switch runs (the facade refuses a seek meanwhile).
    ASSERT_TRUE(host.answer(QStringLiteral("wait"), 6).contains(QStringLiteral("idle=1")));
    ASSERT_TRUE(tell(QStringLiteral("send MTC f07f7f01012005000af7")));
    const QString located = host.answer(QStringLiteral("wait"), 7);
    EXPECT_TRUE(located.contains(QStringLiteral("shown=Two"))) << qPrintable(located);
    host.finish();
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n--- peer\n%s\n", qPrintable(host.out.right(8000)), qPrintable(said().right(4000)));
}

// The MIDI mapping editor through its menu command: a note from the peer is
// learnt for the black-out, a pad colour is chosen for the "playing" state
// of play/pause, closing writes the binding file once; a second start reads
// it back, the learnt note runs its command and the pad of play/pause shows
// the chosen colour while the stage plays.
TEST_F(HostMidiSceneTest, TheMappingEditorLearnsANoteAndItsBindingsActAfterARestart)
{
    QDir().mkpath(scene.home.filePath(QStringLiteral("show")));
    {
        LiveHost host;
        host.start(env, {"--product", product, "--project", "create=" + scene.home.filePath("show/Learn.y4"),
                         "--external", "realmode",
                         "--external", "wait=Keys|10000",
                         "--external", "mapping-learn-midi=100014|1/C0|60000",
                         "--external", "mapping-colour=100001|6|21",
                         "--external", "mapping-unchanged=2088",
                         "--editor", "quit", "--quit-after", "200000"});
        ASSERT_EQ(host.answer(QStringLiteral("learning-ready")), QStringLiteral("100014")) << qPrintable(host.out.right(4000));
        ASSERT_TRUE(tell(QStringLiteral("send Keys 903c7f")));
        EXPECT_EQ(host.answer(QStringLiteral("mapping-learn-midi")), QStringLiteral("key=1/C0 file=1"))
            << qPrintable(host.out.right(4000));
        EXPECT_EQ(host.answer(QStringLiteral("mapping-colour")), QStringLiteral("colour=21"));
        EXPECT_EQ(host.answer(QStringLiteral("mapping-unchanged")), QStringLiteral("touched=0"))
            << "an editor closed without a change writes nothing";
        host.finish();
    }
    LiveHost host;
    host.start(env, {"--product", product, "--project", "create=" + scene.home.filePath("show/Again.y4"),
                     "--preplan", "choose=1", "--preplan", "preplan=One",
                     "--external", "realmode",
                     "--external", "wait=Keys|10000",
                     "--external", "midi-binding=100014",
                     "--external", "wait=black=1|30000",
                     "--external", "bind-midi=100025|0/1/36",
                     "--external", "bind-midi=100002|0/1/38",
                     "--external", "bind-midi=100001|0/1/48",
                     "--external", "wait=shown=One|60000",
                     "--external", "wait=stage=2|30000",
                     "--external", "wait=stage=0|30000",
                     "--preplan", "quit", "--quit-after", "240000"});
    ASSERT_EQ(host.answer(QStringLiteral("midi-binding")), QStringLiteral("1/C0")) << qPrintable(host.out.right(4000));
    ASSERT_TRUE(tell(QStringLiteral("send Keys 903c7f")));
    EXPECT_TRUE(host.answer(QStringLiteral("wait"), 1).contains(QStringLiteral("black=1"))) << "the learnt note runs";
    EXPECT_EQ(host.answer(QStringLiteral("bind-midi"), 2), QStringLiteral("saved"));
    ASSERT_TRUE(tell(QStringLiteral("send Keys 902401")));
    ASSERT_TRUE(host.answer(QStringLiteral("wait"), 2).contains(QStringLiteral("shown=One")));
    ASSERT_TRUE(tell(QStringLiteral("send Keys 902601")));
    ASSERT_TRUE(host.answer(QStringLiteral("wait"), 3).contains(QStringLiteral("stage=2")));
    ASSERT_TRUE(tell(QStringLiteral("send Keys 903001")));
    const QString playing = host.answer(QStringLiteral("wait"), 4);
    EXPECT_TRUE(playing.contains(QStringLiteral("stage=0"))) << qPrintable(playing);
    // Colour 21 (0x15) as the velocity of the pad's note-on.
    EXPECT_TRUE(waitPeer(QStringLiteral("got Pads 903015"), 10000)) << qPrintable(said().right(4000));
    host.finish();
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n--- peer\n%s\n", qPrintable(host.out.right(8000)), qPrintable(said().right(4000)));
}

} // namespace HostMidiScene
