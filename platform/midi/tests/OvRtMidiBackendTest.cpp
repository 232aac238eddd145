// The system backend against a JACK server of the test's own (jackd with
// its dummy driver) and a python3-rtmidi peer: the peer's ports are listed
// by their names as the user sees them, the program's own ports are not,
// and messages cross both ways.
#include "midi/OvRtMidiBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace rtMidiBackendTest {

const char *peerScript = R"(import sys, time, rtmidi
api = rtmidi.API_UNIX_JACK
heard = rtmidi.MidiIn(api, name='peer')
heard.ignore_types(sysex=False, timing=False, active_sense=False)
heard.set_callback(lambda event, data: print('got ' + bytes(event[0]).hex(), flush=True))
heard.open_virtual_port('APC40 mkII')
keys = rtmidi.MidiOut(api, name='peer')
keys.open_virtual_port('Keys')
print('ready', flush=True)
for line in sys.stdin:
    keys.send_message(list(bytes.fromhex(line.strip())))
)";

class RtMidiOnJack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (jackd.isEmpty() || QProcess::execute(python, {"-c", "import rtmidi"}) != 0)
            GTEST_SKIP() << "no jackd or python3-rtmidi";
        // A fixed name: JACK gives a registry entry back only to a server of
        // the same name, so a killed server's entry does not stay behind.
        const QByteArray server = "ov-midi-backend-test";
        qputenv("JACK_DEFAULT_SERVER", server);
        qputenv("JACK_NO_AUDIO_RESERVATION", "1");
        qputenv("OV_MIDI_API", "jack");
        startServerAndPeer();
    }
    void startServerAndPeer()
    {
        const QByteArray server = qgetenv("JACK_DEFAULT_SERVER");
        out.clear();
        jack.setStandardOutputFile(QProcess::nullDevice());
        jack.setStandardErrorFile(QProcess::nullDevice());
        jack.start(jackd, {"-n", QString::fromLatin1(server), "-t", "10000", "-d", "dummy", "-r", "48000", "-p", "512"});
        ASSERT_TRUE(jack.waitForStarted(5000));
        peer.setProcessChannelMode(QProcess::MergedChannels);
        for (int tries = 0; tries < 50 && !out.contains(QStringLiteral("ready")); ++tries) {
            if (peer.state() == QProcess::NotRunning) {
                QThread::msleep(100);
                peer.start(python, {"-u", "-c", QString::fromLatin1(peerScript)});
            }
            peer.waitForReadyRead(200);
            out += QString::fromUtf8(peer.readAll());
        }
        ASSERT_TRUE(out.contains(QStringLiteral("ready"))) << qPrintable(out);
    }
    void TearDown() override { stopServerAndPeer(); }
    void stopServerAndPeer()
    {
        for (QProcess *process : {&peer, &jack}) {
            process->terminate();
            if (!process->waitForFinished(15000))
                process->kill();
        }
    }
    // As a server that crashed: it leaves its socket behind.
    void killServerAndPeer()
    {
        for (QProcess *process : {&peer, &jack}) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    bool peerHeard(const QString &hex)
    {
        QElapsedTimer waited;
        waited.start();
        while (!out.contains(QStringLiteral("got ") + hex) && waited.elapsed() < 5000) {
            peer.waitForReadyRead(50);
            out += QString::fromUtf8(peer.readAll());
        }
        return out.contains(QStringLiteral("got ") + hex);
    }

    const QString python = QStringLiteral("/usr/bin/python3");
    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    QProcess jack;
    QProcess peer;
    QString out;
};

TEST_F(RtMidiOnJack, PeerPortsAreListedByTheirNamesAndMessagesCrossBothWays)
{
    OvRtMidiBackend backend;
    EXPECT_EQ(backend.apiName(), QStringLiteral("JACK"));
    const QStringList outputs = backend.outputNames();
    const QStringList inputs = backend.inputNames();
    ASSERT_TRUE(outputs.contains(QStringLiteral("APC40 mkII"))) << qPrintable(outputs.join(QLatin1Char('|')));
    ASSERT_TRUE(inputs.contains(QStringLiteral("Keys"))) << qPrintable(inputs.join(QLatin1Char('|')));

    std::unique_ptr<OvMidiInputPort> in = backend.newInput();
    std::mutex lock;
    QList<QByteArray> received;
    in->setCallback([&](const unsigned char *bytes, std::size_t size) {
        std::lock_guard<std::mutex> guard(lock);
        received << QByteArray(reinterpret_cast<const char *>(bytes), int(size));
    });
    QString error;
    ASSERT_TRUE(in->open(inputs.indexOf(QStringLiteral("Keys")), &error)) << qPrintable(error);
    std::unique_ptr<OvMidiOutputPort> out = backend.newOutput();
    ASSERT_TRUE(out->open(outputs.indexOf(QStringLiteral("APC40 mkII")), &error)) << qPrintable(error);
    EXPECT_EQ(backend.outputNames(), outputs) << "the program's own ports stay out of the lists";
    EXPECT_EQ(backend.inputNames(), inputs);

    ASSERT_TRUE(out->send(QByteArray::fromHex("F047012960000442000000F7"), &error)) << qPrintable(error);
    ASSERT_TRUE(out->send(QByteArray::fromHex("9F285F"), &error));
    EXPECT_TRUE(peerHeard(QStringLiteral("f047012960000442000000f7"))) << qPrintable(this->out);
    EXPECT_TRUE(peerHeard(QStringLiteral("9f285f"))) << qPrintable(this->out);

    peer.write("903c7f\nf07f7f01012005000af7\n");
    peer.waitForBytesWritten(5000);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (received.size() >= 2)
                break;
        }
        QThread::msleep(5);
    }
    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0], QByteArray::fromHex("903C7F"));
    EXPECT_EQ(received[1], QByteArray::fromHex("F07F7F01012005000AF7"));
}

// A JACK server that is started again (its user restarted it, or it
// crashed) brings its ports back to the lists: the clients of the server
// that went are not kept, and its going does not end the program.
TEST_F(RtMidiOnJack, PortsComeBackWhenTheServerIsStartedAgain)
{
    OvRtMidiBackend backend;
    ASSERT_TRUE(backend.inputNames().contains(QStringLiteral("Keys")));
    ASSERT_TRUE(backend.outputNames().contains(QStringLiteral("APC40 mkII")));
    killServerAndPeer();
    startServerAndPeer();
    if (HasFatalFailure())
        return;
    // One empty listing closes the ports of the server that went.
    EXPECT_TRUE(backend.inputNames().isEmpty());
    EXPECT_TRUE(backend.outputNames().isEmpty());
    EXPECT_TRUE(backend.inputNames().contains(QStringLiteral("Keys")));
    EXPECT_TRUE(backend.outputNames().contains(QStringLiteral("APC40 mkII")));
}

} // namespace rtMidiBackendTest
