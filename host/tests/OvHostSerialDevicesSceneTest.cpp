// Serial hardware played by python3 scripts on socat pty pairs whose near
// ends are named in "SerialPortExtra": each script makes its pair once the
// program runs, answers the probes as its hardware would and reads what
// the program sends. A console blacks the outputs out, a display panel is
// put on its page and shown the CPU load, a splicer is put on user mode 3
// until it confirms, and a W2 unit is listed in the register, dropped when
// its pair goes and listed again when the pair is made again.
#include "HostSceneRun.h"
#include "HostPtyScripts.h"
#include "HostScriptOutput.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace HostSerialDevicesScene {

const char *const helpers = R"(
def frame(cls, cmd, data):
    head = bytes([0x14, cls, cmd, 8 + len(data), 0]) + bytes(data)
    return head + bytes([sum(head) & 0xff, 0x0d, 0x0a])
PANEL_PROBE = bytes.fromhex('aa00cc33c33c')
def answer_probe(fd, answer):
    probed = PANEL_PROBE in read_for(fd, 15, PANEL_PROBE)
    os.write(fd, answer)
    return probed
def end(socat, fd):
    os.close(fd)
    socat.terminate()
    socat.wait()
)";

const char *const console = R"(
socat, fd = pair('LINKS/ttyCon1', 'LINKS/farCon1')
print('PROBED', answer_probe(fd, bytes.fromhex('1400000a005500730d0a')))
time.sleep(1.0)
os.write(fd, frame(0, 15, [0, 0]))
print('BLACK', read_for(fd, 3, b'\r\n').hex())
end(socat, fd)
)";

const char *const panel = R"(
socat, fd = pair('LINKS/ttyPanel2', 'LINKS/farPanel2')
print('PROBED', answer_probe(fd, bytes.fromhex('aa0001cc33c33c')))
page = bytes.fromhex('aa7001cc33c33c')
print('PAGE', page in read_for(fd, 5, page))
print('POLLED', PANEL_PROBE in read_for(fd, 5, PANEL_PROBE))
os.write(fd, bytes.fromhex('aa0001cc33c33c'))
drawn = read_for(fd, 3)
cpu = 'none'
head = bytes.fromhex('aa9801160042')
at = drawn.find(head)
if at >= 0:
    tail = drawn.find(bytes.fromhex('cc33c33c'), at)
    cpu = drawn[at + 13:tail].decode('latin-1')
print('CPU', cpu)
end(socat, fd)
)";

const char *const splicer = R"(
socat, fd = pair('LINKS/ttySplice3', 'LINKS/farSplice3')
print('PROBED', answer_probe(fd, bytes.fromhex('e901110700020d0a')))
recall = bytes.fromhex('e901110300fe0d0a')
early = read_for(fd, 2)
print('EARLY', early.count(bytes.fromhex('e90111')))
times = []
got = b''
limit = time.time() + 15
while len(times) < 3 and time.time() < limit:
    piece = read_for(fd, 0.05)
    if recall in piece:
        times.append(time.time())
print('RECALLS', len(times))
print('GAPS', ' '.join('%d' % round((b - a) * 1000) for a, b in zip(times, times[1:])))
os.write(fd, recall)
time.sleep(0.3)
print('AFTER', read_for(fd, 1.5).count(recall))
end(socat, fd)
)";

const char *const w2 = R"(
report = frame(0xff, 0, [1, 0, 0xaa, 0x07, 0x80, 0x04, 0x38])
socat, fd = pair('LINKS/ttyW4', 'LINKS/farW4')
print('PROBED', answer_probe(fd, bytes.fromhex('1400000a00a000be0d0a')))
for n in range(12):
    os.write(fd, report)
    time.sleep(0.3)
end(socat, fd)
time.sleep(4)
socat, fd = pair('LINKS/ttyW4', 'LINKS/farW4')
for n in range(12):
    os.write(fd, report)
    time.sleep(0.3)
end(socat, fd)
print('DONE')
)";

// The scripts make their pairs in `ports` (LINKS in their text).
QString writeScript(const QTemporaryDir &home, const QTemporaryDir &ports, const QString &name, const char *body)
{
    return HostPtyScripts::writePtyScript(home, ports, name, QByteArray(helpers) + body);
}

using HostScriptOutput::loggedText;
const auto value = &HostScriptOutput::scriptValue;

TEST(HostSerialDevicesScene, HardwareOnPtyPairsIsRecognisedAndDriven)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")) || QStandardPaths::findExecutable("socat").isEmpty())
        GTEST_SKIP() << "no python3 or socat";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    QTemporaryDir home;
    // The links live outside the program's home: a later scene in this
    // process lost its sound input when an earlier program had watched its
    // own home for them.
    QTemporaryDir ports;
    QString why;
    QStringList near;
    for (const char *name : {"ttyCon1", "ttyPanel2", "ttySplice3", "ttyW4"})
        near << ports.filePath(QLatin1String(name));
    QStringList settings = glPaintSettings();
    settings << QStringLiteral("SerialPortExtra=%1").arg(near.join(QLatin1Char(',')));
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("SerialScene"), settings, &why)) << qPrintable(why);
    const QString consoleScript = writeScript(home, ports, QStringLiteral("console.py"), console);
    const QString panelScript = writeScript(home, ports, QStringLiteral("panel.py"), panel);
    const QString splicerScript = writeScript(home, ports, QStringLiteral("splicer.py"), splicer);
    const QString w2Script = writeScript(home, ports, QStringLiteral("w2.py"), w2);

    const QString out = runHost(
        display, home,
        {"--product", "SerialScene", "--project", "create=" + home.filePath(QStringLiteral("project/Serial")),
         "--central", "com-installed", "--central", "serial-start=" + consoleScript, "--central", "black=1", "--central", "serial-wait",
         "--central", "serial-start=" + panelScript, "--central", "serial-wait",
         "--central", "serial-start=" + splicerScript, "--central", "await-com=" + near.at(2) + ":6",
         "--central", "pause=2500", "--central", "recall=3", "--central", "serial-wait", "--central", "usermode",
         "--central", "serial-start=" + w2Script, "--central", "w2units=1", "--central", "w2units=0",
         "--central", "w2units=1", "--central", "serial-wait", "--central", "com",
         "--editor", "quit", "--quit-after", "200000"});

    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("com-installed")), QStringLiteral("slot26=1 menu2092=1"));
    const QString consoleOut = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("serial-wait"), 0);
    EXPECT_EQ(value(consoleOut, QStringLiteral("PROBED")), QStringLiteral("True")) << qPrintable(out);
    EXPECT_TRUE(value(consoleOut, QStringLiteral("BLACK")).startsWith(QStringLiteral("14000f"))) << qPrintable(consoleOut);
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("black")), QStringLiteral("1"));

    const QString panelOut = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("serial-wait"), 1);
    EXPECT_EQ(value(panelOut, QStringLiteral("PAGE")), QStringLiteral("True")) << qPrintable(panelOut);
    EXPECT_EQ(value(panelOut, QStringLiteral("POLLED")), QStringLiteral("True")) << qPrintable(panelOut);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,3}%$")).match(value(panelOut, QStringLiteral("CPU"))).hasMatch())
        << qPrintable(panelOut);

    // Each piece of hardware keeps the kind its answer gave: a J7 console,
    // a display panel, a splicer ("<port> <kind> <state> <users>" rows).
    const QStringList rows = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("await-com")).split(QLatin1Char(','));
    for (const auto &[port, kind] : {std::pair{0, 4}, std::pair{1, 7}, std::pair{2, 6}}) {
        const QString prefix = near.at(port) + QLatin1Char(' ');
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QString &r) { return r.startsWith(prefix); });
        ASSERT_NE(row, rows.end()) << qPrintable(rows.join(QLatin1Char(',')));
        EXPECT_EQ(row->section(QLatin1Char(' '), -3, -3).toInt(), kind) << qPrintable(*row);
    }

    const QString splicerOut = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("serial-wait"), 2);
    EXPECT_EQ(value(splicerOut, QStringLiteral("EARLY")), QStringLiteral("0")) << "nothing stored, nothing recalled";
    EXPECT_EQ(value(splicerOut, QStringLiteral("RECALLS")), QStringLiteral("3")) << qPrintable(splicerOut);
    for (const QString &gap : value(splicerOut, QStringLiteral("GAPS")).split(QLatin1Char(' ')))
        EXPECT_NEAR(gap.toInt(), 500, 250) << qPrintable(splicerOut);
    EXPECT_EQ(value(splicerOut, QStringLiteral("AFTER")), QStringLiteral("0")) << qPrintable(splicerOut);
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("usermode")), QStringLiteral("3"));

    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("w2units"), 0), QStringLiteral("1:PSW2_1"))
        << qPrintable(out);
    EXPECT_TRUE(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("w2units"), 1).startsWith(QStringLiteral("0:")));
    EXPECT_EQ(answer(out, QStringLiteral("CENTRAL"), QStringLiteral("w2units"), 2), QStringLiteral("1:PSW2_1"));
    const QString devices = answer(out, QStringLiteral("CENTRAL"), QStringLiteral("com"));
    EXPECT_TRUE(devices.contains(near.at(3) + QStringLiteral(" 1 "))) << qPrintable(devices);
    EXPECT_TRUE(loggedText(home).contains(QStringLiteral("串口%1连接异常").arg(near.at(3))));
}

} // namespace HostSerialDevicesScene
