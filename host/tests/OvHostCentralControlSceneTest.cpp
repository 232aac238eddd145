// Central control from outside the test host, on free ports in place of
// 5000 and 3040. With a new project open, a console script (python3) on
// 127.0.0.1 announces a J4 and reads the fixed reply at its own port, asks
// for the resource readings, sends a frame whose length field says 300 and
// the same announcement from 127.0.0.2, which is not allowed; with text
// commands on, "halt" and "run" pause and play the output stages, read back
// from the real stage's play state while a generated clip plays there.
//
// A show of the main-KV group and three groups of pre-plans, a clip on the
// real stage with a mirror and a blur: consoles on a free port read the J4
// status and the group list (GBK), move the J4 slider, ask as a J7 for the
// status of their firmware, call a pre-plan, report as a W2 unit and get it
// switched on, and power the machine off, which reaches a logind of the
// test's own on a private bus once the project is closed.

#include "HostSceneRun.h"
#include "HostScriptOutput.h"

#include "OvHostEffectTable.h"
#include "support/OvDBusServiceThread.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvPrivateDBusDaemon.h"
#include "support/OvWaitUntil.h"

#include <QDBusUnixFileDescriptor>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

using namespace HostSceneRun;

namespace {

const char *const consoleHelpers = R"(
import socket, sys, time
HOST = '127.0.0.1'
PORT = int(sys.argv[1]) if len(sys.argv) > 1 else 5000
TEXT_PORT = int(sys.argv[2]) if len(sys.argv) > 2 else 3040
def sock(address):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((address, 0))
    s.settimeout(0.2)
    return s
def frame(cls, cmd, data, length=None):
    size = length if length is not None else 8 + len(data)
    head = bytes([0x14, cls, cmd, size & 0xff, size >> 8]) + bytes(data)
    return head + bytes([sum(head) & 0xff, 0x0d, 0x0a])
def drain(s):
    # A reply that came after its question gave up is not the next one's.
    s.setblocking(False)
    try:
        while True:
            s.recvfrom(2048)
    except (BlockingIOError, socket.timeout):
        pass
    s.settimeout(0.2)
def ask(s, message, port=None, wait=3.0):
    drain(s)
    s.sendto(message, (HOST, port or PORT))
    return receive(s, wait)
def receive(s, wait=1.0):
    end = time.time() + wait
    while time.time() < end:
        try:
            return s.recvfrom(2048)[0].hex()
        except socket.timeout:
            pass
    return 'none'
def announce(s, code):
    reply = 'none'
    end = time.time() + 90
    while reply == 'none' and time.time() < end:
        reply = ask(s, frame(0, 0, [code, 0]))
    return reply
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
print('LONG', ask(me, frame(0, 0x0e, [0, 0], length=300), wait=1.0))
print('STRANGER', ask(sock('127.0.0.2'), j4, wait=1.0))
sock('127.0.0.1').sendto(b' run ', (HOST, TEXT_PORT))
print('SENT')
)";

const char *const haltConsole = R"(
sock('127.0.0.1').sendto(b'halt', (HOST, TEXT_PORT))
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
    return HostScriptOutput::scriptValue(answer, key);
}

using HostScriptOutput::loggedText;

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
    const QList<quint16> ports = OvTest::freeUdpPorts(2);
    settings << QStringLiteral("CentralControlTextCommands=true")
             << QStringLiteral("CentralControlPort=%1").arg(ports.value(0))
             << QStringLiteral("CentralControlTextCommandPort=%1").arg(ports.value(1));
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


const char *const j4Console = R"(
me = sock('127.0.0.1')
print('J4', announce(me, 0x88))
print('STATUS', ask(me, frame(2, 0xff, [0, 0])))
reply = ask(me, frame(3, 0, [0, 0, 0, 9, 0]))
names = []
if reply != 'none':
    b = bytes.fromhex(reply)
    at = 8
    try:
        for n in range(b[7]):
            size = b[at + 2]
            names.append(b[at + 3:at + 3 + size].decode('gbk'))
            at += 3 + size
    except (IndexError, UnicodeDecodeError):
        names = ['not a group list: ' + reply]
print('GROUPS', '|'.join(names))
me.sendto(frame(2, 5, [2, MIRROR, 0x0f, 0xd2, BLUR, 0x0f, 0xd2]), (HOST, PORT))
time.sleep(0.5)
print('SLIDER sent')
)";

const char *const j7Console = R"(
me = sock('127.0.0.1')
print('J7', announce(me, 0x55))
me.sendto(frame(2, 0xff, [0, 0]), (HOST, PORT))
first = receive(me, 2.0)
second = receive(me, 2.0)
print('FIRST', first)
print('SECOND', len(bytes.fromhex(second)) if second != 'none' else 0)
version = [0] * 16
version[4] = 1
version[5] = 10
version[14] = 1
me.sendto(frame(4, 0, version), (HOST, PORT))
time.sleep(0.3)
third = ask(me, frame(2, 0xff, [0, 0]), wait=2.0)
print('THIRD', len(bytes.fromhex(third)) if third != 'none' else 0)
)";

const char *const callConsole = R"(
me = sock('127.0.0.1')
print('J4', announce(me, 0x88))
me.sendto(frame(2, 0x13, [1, 0x08]), (HOST, PORT))
time.sleep(0.3)
print('CALLED sent')
)";

const char *const w2ReportConsole = R"(
me = sock('127.0.0.1')
me.sendto(frame(0xff, 0, [0xff, 0, 0xaa, 0x0f, 0x00, 0x08, 0x70]), (HOST, PORT))
time.sleep(0.3)
print('W2 sent')
)";

const char *const w2ListenConsole = R"(
me = sock('127.0.0.1')
print('FIXED', ask(me, frame(0, 0x0e, [0, 0])))
switch = 'none'
end = time.time() + 12
while time.time() < end and not switch.startswith('14fff1'):
    switch = receive(me, 0.5)
print('SWITCH', switch)
)";

const char *const shutdownConsole = R"(
me = sock('127.0.0.1')
print('SHUTDOWN', ask(me, frame(0, 0x19, [0, 0]), wait=3.0))
)";

// logind's manager as the program asks it: power-off allowed, each
// power-off counted, and inhibitors handed out (the program keeps the
// machine awake while it runs).
class PowerLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~PowerLogind() override
    {
        for (int fd : readEnds)
            ::close(fd);
    }
    Q_INVOKABLE QString CanPowerOff() { return QStringLiteral("yes"); }
    Q_INVOKABLE void PowerOff(bool) { ++powerOffs; }
    Q_INVOKABLE QDBusUnixFileDescriptor Inhibit(const QString &, const QString &, const QString &, const QString &)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        readEnds.append(ends[0]);
        QDBusUnixFileDescriptor handed(ends[1]);
        ::close(ends[1]);
        return handed;
    }
    std::atomic<int> powerOffs{0};
    QList<int> readEnds;
};

int effectNumber(int type)
{
    const QList<OvEffectTypeEntry> rows = OvHostEffectTable::rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].type == type)
            return i + 1;
    return 0;
}

QList<int> bytesOf(const QString &hexText)
{
    QList<int> bytes;
    for (char byte : QByteArray::fromHex(hexText.toLatin1()))
        bytes << quint8(byte);
    return bytes;
}

TEST(HostCentralControlScene, ConsolesDriveTheShowReadItsStatusAndPowerTheMachineOff)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3";
    OvTest::PrivateDBusDaemon systemBus;
    ASSERT_FALSE(systemBus.address.isEmpty()) << "dbus-daemon did not start";
    OvTest::DBusServiceThread<PowerLogind> logind(systemBus.address, QStringLiteral("org.freedesktop.login1"),
                                                  QStringLiteral("/org/freedesktop/login1"));
    logind.start();
    ASSERT_TRUE(OvTest::waitUntil([&] { return logind.service.load() != nullptr; }));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    QTemporaryDir home;
    QString why;
    QStringList settings = glPaintSettings();
    settings << QStringLiteral("CentralControlPort=%1").arg(OvTest::freeUdpPort())
             << QStringLiteral("CentralControlAllowPowerOff=true") << QStringLiteral("OrvaneDeviceRole=2")
             << QStringLiteral("Volume=40") << QStringLiteral("SwitchEffLen=30000");
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("CentralShow"), settings, &why)) << qPrintable(why);
    // The power-off saves the project into its folder first.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("project")));
    const int mirror = effectNumber(3);
    const int blur = effectNumber(18);
    ASSERT_TRUE(mirror > 0 && blur > 0);
    const QByteArray j4 = QByteArray(j4Console).replace("MIRROR", QByteArray::number(mirror)).replace("BLUR", QByteArray::number(blur));
    QStringList scripts;
    const struct
    {
        const char *name;
        QByteArray body;
    } bodies[] = {{"j4.py", j4},           {"j7.py", j7Console},       {"call.py", callConsole},
                  {"w2.py", w2ReportConsole}, {"listen.py", w2ListenConsole}, {"off.py", shutdownConsole}};
    for (const auto &body : bodies)
        scripts << writeScript(home, QString::fromLatin1(body.name), body.body.constData());
    const QString clip = home.filePath(QStringLiteral("bars.mp4"));
    ASSERT_TRUE(makeNumberedClip(clip, 20));

    QProcessEnvironment bus;
    bus.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus.address);
    const QString out = runHost(
        display, home,
        {"--product", "CentralShow", "--project", "create=" + home.filePath(QStringLiteral("project/Show")),
         "--central", QStringLiteral("show=开场:2,演出:3,谢幕:1"), "--editor", "outputs=1", "--editor", "clip=" + clip,
         "--central", "effects=3,18", "--central", "console=" + scripts[0], "--central", "param=3:bx", "--central",
         "param=18:sampleSpeed", "--central", "state", "--central", "console=" + scripts[1], "--central",
         "console=" + scripts[2], "--central", "opened", "--central", "console=" + scripts[3], "--central", "w2=4000",
         "--central", "console=" + scripts[4], "--central", "console=" + scripts[5], "--central", "project=closed",
         "--editor", "quit", "--quit-after", "200000"},
        QStringLiteral("zh_CN.UTF-8"), bus);

    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("show")),
              QStringLiteral("主KV:2,开场:2,演出:3,谢幕:1")) << qPrintable(out);
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("effects")), QStringLiteral("files=1"));
    const QString console = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("console"), 0);
    EXPECT_EQ(consoleValue(console, QStringLiteral("J4")), QStringLiteral("1400000c0011111111640d0a")) << qPrintable(out);
    EXPECT_EQ(consoleValue(console, QStringLiteral("GROUPS")), QStringLiteral("开场|演出|谢幕"));
    // Byte 11: the real stage's program state (its bit), 19: "Volume",
    // 20-21: "SwitchEffLen" / 100 in base 255, as the program reports them.
    const QList<int> status = bytesOf(consoleValue(console, QStringLiteral("STATUS")));
    const QString state = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("state"));
    const QRegularExpressionMatch values =
        QRegularExpression(QStringLiteral("state=(-?\\d+) volume=(\\d+) fade=(\\d+)")).match(state);
    ASSERT_TRUE(values.hasMatch()) << qPrintable(state);
    ASSERT_GT(status.size(), 32) << qPrintable(console);
    EXPECT_EQ(status[11] & 0x07, 1 << values.captured(1).toInt()) << qPrintable(state);
    EXPECT_EQ(status[19], values.captured(2).toInt());
    EXPECT_EQ(status[20] * 255 + status[21], values.captured(3).toInt() / 100);
    EXPECT_EQ(values.captured(3).toInt(), 30000);
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("param"), 0), QStringLiteral("true"));
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("param"), 1), QStringLiteral("10"));

    const QString j7 = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("console"), 1);
    EXPECT_EQ(consoleValue(j7, QStringLiteral("FIRST")), QStringLiteral("1404000a000000220d0a")) << qPrintable(j7);
    EXPECT_EQ(consoleValue(j7, QStringLiteral("SECOND")), QStringLiteral("49"));
    EXPECT_EQ(consoleValue(j7, QStringLiteral("THIRD")), QStringLiteral("82"));

    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("opened")), QStringLiteral("real 演出/演出-3"))
        << qPrintable(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("console"), 2));

    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("w2")), QStringLiteral("W2_3840*2160"));
    const QString listen = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("console"), 4);
    EXPECT_EQ(consoleValue(listen, QStringLiteral("SWITCH")), QStringLiteral("14fff10a00aa00b80d0a")) << qPrintable(listen);

    const QString off = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("console"), 5);
    EXPECT_EQ(consoleValue(off, QStringLiteral("SHUTDOWN")), QStringLiteral("1400190a00aaaa8b0d0a")) << qPrintable(off);
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("project")), QStringLiteral("open=0"));
    EXPECT_TRUE(OvTest::waitUntil([&] { return logind.service.load()->powerOffs.load() == 1; }, 10000))
        << qPrintable(loggedText(home).split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("关机|保存"))).join(QLatin1Char('\n')));
    EXPECT_TRUE(loggedText(home).contains(QStringLiteral("关机: the power-off was asked of the system")));
    logind.quit();
    logind.wait();
}

} // namespace

#include "OvHostCentralControlSceneTest.moc"
