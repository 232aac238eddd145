// Central control from outside the test host: with a new project open, a
// console script (python3) on 127.0.0.1 announces a J4 on UDP 5000 and reads
// the fixed reply at its own port, asks for the resource readings, sends a
// frame whose length field says 300 and the same announcement from
// 127.0.0.2, which is not allowed; with text commands on, "halt" and "run"
// on port 3040 pause and play the output stages, read back from the real
// stage's play state while a generated clip plays there.
#include "HostSceneRun.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace {

const char *const consoleHelpers = R"(
import socket, time
HOST = '127.0.0.1'
def sock(address):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((address, 0))
    s.settimeout(0.2)
    return s
def frame(cls, cmd, data, length=None):
    size = length if length is not None else 8 + len(data)
    head = bytes([0x14, cls, cmd, size & 0xff, size >> 8]) + bytes(data)
    return head + bytes([sum(head) & 0xff, 0x0d, 0x0a])
def ask(s, message, port=5000, wait=1.0):
    s.sendto(message, (HOST, port))
    end = time.time() + wait
    while time.time() < end:
        try:
            return s.recvfrom(2048)[0].hex()
        except socket.timeout:
            pass
    return 'none'
)";

const char *const framesConsole = R"(
me = sock('127.0.0.1')
j4 = bytes.fromhex('1400000a008800a60d0a')
reply = 'none'
end = time.time() + 90
while reply == 'none' and time.time() < end:
    reply = ask(me, j4)
print('J4', reply)
print('READINGS', ask(me, frame(0, 0x0b, [0, 0])))
info = dict(line.split(':', 1) for line in open('/proc/meminfo'))
total = int(info['MemTotal'].split()[0])
available = int(info['MemAvailable'].split()[0])
print('MEM', (total - available) * 100 // total)
print('LONG', ask(me, frame(0, 0x0e, [0, 0], length=300)))
print('STRANGER', ask(sock('127.0.0.2'), j4))
sock('127.0.0.1').sendto(b' run ', (HOST, 3040))
print('SENT')
)";

const char *const haltConsole = R"(
sock('127.0.0.1').sendto(b'halt', (HOST, 3040))
print('SENT')
)";

QString writeScript(const QTemporaryDir &home, const QString &name, const char *body)
{
    const QString path = home.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(consoleHelpers) + body);
    return path;
}

QString consoleValue(const QString &answer, const QString &key)
{
    for (const QString &part : answer.split(QStringLiteral(" | "))) {
        if (part.startsWith(key + QLatin1Char(' ')))
            return part.mid(key.size() + 1);
    }
    return QStringLiteral("<missing>");
}

// Every log file the program wrote below the home.
QString loggedText(const QTemporaryDir &home)
{
    QString text;
    QDirIterator files(home.path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

TEST(HostCentralControlScene, AConsoleOnTheNetworkIsAnsweredAndTextCommandsPlayAndPause)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    QTemporaryDir home;
    QString why;
    QStringList settings = glPaintSettings();
    settings << QStringLiteral("CentralControlTextCommands=true");
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("CentralScene"), settings, &why)) << qPrintable(why);
    const QString frames = writeScript(home, QStringLiteral("frames.py"), framesConsole);
    const QString halt = writeScript(home, QStringLiteral("halt.py"), haltConsole);
    // The real stage's play state follows its programs: a clip plays there.
    const QString clip = home.filePath(QStringLiteral("bars.mp4"));
    ASSERT_TRUE(makeNumberedClip(clip, 6));

    const QString out = runHost(
        display, home,
        {"--product", "CentralScene", "--project", "create=" + home.filePath(QStringLiteral("project/Central")),
         "--editor", "outputs=1", "--editor", "clip=" + clip, "--central", "console=" + frames, "--central", "stage=0", "--central", "console=" + halt, "--central",
         "stage=1", "--editor", "quit", "--quit-after", "200000"});

    const QString console = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("console"));
    EXPECT_EQ(consoleValue(console, QStringLiteral("J4")), QStringLiteral("1400000c0011111111640d0a")) << qPrintable(out);
    const QString readings = consoleValue(console, QStringLiteral("READINGS"));
    ASSERT_EQ(readings.size(), 24) << qPrintable(out);
    EXPECT_TRUE(readings.startsWith(QStringLiteral("14000b0c00"))) << qPrintable(readings);
    const int cpu = readings.mid(10, 2).toInt(nullptr, 16);
    const int memory = readings.mid(16, 2).toInt(nullptr, 16);
    EXPECT_LE(cpu, 100);
    EXPECT_EQ(readings.mid(12, 2), QStringLiteral("00")) << "the reading nobody samples";
    EXPECT_NEAR(memory, consoleValue(console, QStringLiteral("MEM")).toInt(), 10) << qPrintable(readings);
    EXPECT_EQ(consoleValue(console, QStringLiteral("LONG")), QStringLiteral("none"));
    EXPECT_EQ(consoleValue(console, QStringLiteral("STRANGER")), QStringLiteral("none"));

    const QString logged = loggedText(home);
    const QString udpLines = logged.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("udp|halt|run|stages"))).join(QLatin1Char('\n'));
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("stage"), 0), QStringLiteral("real=0")) << qPrintable(udpLines);
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("stage"), 1), QStringLiteral("real=1")) << qPrintable(udpLines);

    EXPECT_TRUE(logged.contains(QStringLiteral("中控帧长度不对"))) << "the frame of length 300\n" << qPrintable(udpLines);
    EXPECT_TRUE(logged.contains(QStringLiteral("ignored 1 datagram(s) from 127.0.0.2, not an allowed sender")));
    EXPECT_TRUE(logged.contains(QStringLiteral("硬件模块： J4")));
}

} // namespace
