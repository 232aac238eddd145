// The W2 and W6 processors as the operator meets them, in one run of the
// program: a W2 unit played by a python3 script on a socat pty pair is
// listed on the page of menu 2090 and on the page the output editor's W2
// button opens; its switch, clicked with the pointer, sends the off command
// over the pty and the row follows the unit's next reports. The simulated
// W6 device, loaded as the W6 library, is connected by message 1109 in
// network mode: the window shows the wait text, the card model is read and
// the saved project holds it under "Cards"; on a master with those stored
// cards a new connection sends the input ports, then the output ports,
// then applies everything once, as the device's call log shows.
#include "HostPtyScripts.h"
#include "HostSceneRun.h"
#include "HostScriptOutput.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace HostProcessorsScene {

using HostSceneRun::answer;

const char *const w2Unit = R"(
def frame(cls, cmd, data):
    head = bytes([0x14, cls, cmd, 8 + len(data), 0]) + bytes(data)
    return head + bytes([sum(head) & 0xff, 0x0d, 0x0a])
def report(on):
    return frame(0xff, 0, [1, 0, 0xaa if on else 0x00, 0x07, 0x80, 0x04, 0x38])
PROBE = bytes.fromhex('aa00cc33c33c')
OFF = bytes.fromhex('14fff10a0000000e0d0a')
socat, fd = pair('LINKS/ttyW2', 'LINKS/farW2')
read_for(fd, 15, PROBE)
os.write(fd, bytes.fromhex('1400000a00a000be0d0a'))
got = b''
end = time.time() + 60
while OFF not in got and time.time() < end:
    os.write(fd, report(True))
    got += read_for(fd, 0.3)
print('SWITCH', OFF.hex() if OFF in got else 'none')
for n in range(8):
    os.write(fd, report(False))
    time.sleep(0.3)
# The unit's own panel switches it on again.
for n in range(40):
    os.write(fd, report(True))
    time.sleep(0.3)
os.close(fd)
socat.terminate()
socat.wait()
)";

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

QStringList callsAfterLast(const QString &log, const QString &operation)
{
    QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int last = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(operation))
            last = i;
    return lines.mid(last + 1);
}

TEST(HostProcessorsScene, W2UnitOnAPtyAndTheSimulatedW6Library)
{
    const QString library = OvTest::buildDir() + QStringLiteral("/bin/libW6FuncSim.so");
    if (!OvXvfbDisplay::isAvailable() || tool("socat").isEmpty() || tool("xdotool").isEmpty() || tool("xmllint").isEmpty()
        || !QFile::exists(QStringLiteral("/usr/bin/python3")) || !QFile::exists(library))
        GTEST_SKIP() << "no Xvfb, socat, xdotool, xmllint, python3 or the simulated W6 library";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    QTemporaryDir home;
    QTemporaryDir ports;
    QStringList settings = HostSceneRun::glPaintSettings();
    settings << QStringLiteral("SerialPortExtra=%1").arg(ports.filePath(QStringLiteral("ttyW2")))
             << QStringLiteral("J4ConnectModeWithW6=0") << QStringLiteral("J4AdapterMacAddressWithW6=00:00:00:00:00:00")
             << QStringLiteral("W6OfIpAddressSplitPort=192.168.1.20:5000") << QStringLiteral("OrvaneDeviceRole=0");
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("ProcessorsScene"), settings, &why)) << qPrintable(why);
    const QString script = HostPtyScripts::writePtyScript(home, ports, QStringLiteral("w2.py"), w2Unit);
    const QString shots = OvTest::buildDir() + QStringLiteral("/processors-shots/");
    QDir().mkpath(shots);
    QDir(home.path()).mkpath(QStringLiteral("show"));
    const QString projectFile = home.filePath(QStringLiteral("show/Processors.y4"));
    const QString callLog = home.filePath(QStringLiteral("w6-calls.log"));
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("OV_W6_LIBRARY"), library);
    extra.insert(QStringLiteral("OV_W6_CALL_LOG"), callLog);

    const QString out = HostSceneRun::runHost(
        display, home,
        {"--product", "ProcessorsScene", "--project", "create=" + projectFile,
         "--central", "serial-start=" + script, "--processors", "w2-units=1:30000",
         "--processors", "w2-page=" + shots + "w2-menu.png", "--processors", "w2-editor=" + shots + "w2-editor.png",
         "--processors", "w6-state", "--processors", "w6-connect", "--processors", "w6-save",
         "--processors", "w6-role=2", "--processors", "w6-connect",
         "--central", "serial-wait", "--editor", "quit", "--quit-after", "200000"},
        QStringLiteral("zh_CN.UTF-8"), extra);

    EXPECT_EQ(answer(out, "PROCESSORS", "w2-units"), QStringLiteral("%1 PSW2_1 1").arg(ports.filePath("ttyW2")))
        << qPrintable(out);
    const QString row = QStringLiteral("%1|PSW2_1|").arg(ports.filePath("ttyW2"));
    // Clicked, the switch is off; the unit's report keeps it off, and its own
    // switch-on later reaches the row.
    EXPECT_EQ(answer(out, "PROCESSORS", "w2-page"),
              QStringLiteral("title=W2配置 rows=") + row + QStringLiteral("1 saved=1 clicked=0 off:rows=") + row
                  + QStringLiteral("0 on:rows=") + row + QStringLiteral("1 closed"))
        << qPrintable(out);
    EXPECT_EQ(answer(out, "PROCESSORS", "w2-editor"), QStringLiteral("title=W2配置 rows=") + row + QStringLiteral("1 saved=1 closed"));
    EXPECT_TRUE(HostScriptOutput::scriptValue(answer(out, "CENTRAL", "serial-wait"), QStringLiteral("SWITCH"))
                    == QStringLiteral("14fff10a0000000e0d0a"))
        << qPrintable(answer(out, "CENTRAL", "serial-wait"));

    EXPECT_EQ(answer(out, "PROCESSORS", "w6-state"), QStringLiteral("available=1 reason="));
    EXPECT_EQ(answer(out, "PROCESSORS", "w6-connect", 0), QStringLiteral("wait=正在获取W6所有数据... connected=1 cards=1/1"));
    EXPECT_EQ(answer(out, "PROCESSORS", "w6-save"), QStringLiteral("true")) << qPrintable(out);
    EXPECT_EQ(answer(out, "PROCESSORS", "w6-connect", 1), QStringLiteral("wait=none connected=1 cards=1/1"));

    QFile::copy(projectFile, OvTest::buildDir() + QStringLiteral("/processors-shots/Processors.y4"));
    QProcess lint;
    lint.start(tool("xmllint"), {"--xpath", "count(//Cards/card/port)", projectFile});
    lint.waitForFinished(10000);
    EXPECT_EQ(QString::fromUtf8(lint.readAllStandardOutput()).trimmed(), QStringLiteral("8"))
        << qPrintable(projectFile) << qPrintable(QString::fromUtf8(lint.readAllStandardError()));
    lint.start(tool("xmllint"), {"--xpath", "string(//Cards/card[@iCardType='1']/port[2]/@sName)", projectFile});
    lint.waitForFinished(10000);
    EXPECT_EQ(QString::fromUtf8(lint.readAllStandardOutput()).trimmed(), QStringLiteral("OUT2"));

    QFile log(callLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << qPrintable(callLog);
    const QStringList pushed = callsAfterLast(QString::fromUtf8(log.readAll()), QStringLiteral("connectNetwork"));
    QStringList expected;
    for (int p = 0; p < 4; ++p)
        expected << QStringLiteral("inputPort 0 %1").arg(p);
    for (int p = 0; p < 4; ++p)
        expected << QStringLiteral("outputPort 1 %1").arg(p);
    QStringList seen;
    for (const QString &call : pushed)
        if (!call.startsWith(QLatin1String("open")))   // the W6 stages' windows, when they show programs
            seen << call;
    expected << QStringLiteral("apply 255 0");
    EXPECT_EQ(seen, expected);
}

} // namespace HostProcessorsScene
