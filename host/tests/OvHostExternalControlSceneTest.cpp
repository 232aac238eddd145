// External control in the test host on a private Xvfb display with the real
// player core: liblo's oscsend and a python3 Art-Net sender on 127.0.0.1
// drive a project of one pre-plan group of three pre-plans while the host
// runs (the volume, a pre-plan call, the black-out, a port changed through
// the system-setting command, DMX channels of the configured universe only
// and from allowed senders only), and a second start finds the bindings
// saved in the first.
#include "HostSceneRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace {

const char *artNetSender = R"(import socket, sys
port, subuni, net = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
levels = bytearray(512)
for pair in sys.argv[4:]:
    channel, level = pair.split('=')
    levels[int(channel)] = int(level)
header = b'Art-Net\x00' + bytes([0x00, 0x50, 0, 14, 0, 0, subuni, net, 0x02, 0x00])
sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sender.sendto(header + bytes(levels), ('127.0.0.1', port))
)";

const char *bundleSender = R"(import socket, struct, sys
def text(t):
    b = t.encode() + b'\x00'
    return b + b'\x00' * ((4 - len(b) % 4) % 4)
message = text('/osc/play/GlobalVolume') + text(',f') + struct.pack('>f', 0.2)
bundle = text('#bundle') + b'\x00' * 7 + b'\x01' + struct.pack('>i', len(message)) + message
socket.socket(socket.AF_INET, socket.SOCK_DGRAM).sendto(bundle, ('127.0.0.1', int(sys.argv[1])))
)";

quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

class HostExternalControlScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("oscsend")).isEmpty()
            || !QFile::exists(python))
            GTEST_SKIP() << "no Xvfb, oscsend or python3";
        ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
        QFile script(scene.home.filePath(QStringLiteral("artnet.py")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(artNetSender);
        script.close();
        QFile bundle(scene.home.filePath(QStringLiteral("bundle.py")));
        ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
        bundle.write(bundleSender);
    }
    void osc(quint16 port, const QStringList &message)
    {
        EXPECT_EQ(QProcess::execute(QStringLiteral("oscsend"),
                                    QStringList{QStringLiteral("127.0.0.1"), QString::number(port)} + message),
                  0);
    }
    void artNet(int subUni, int net, const QStringList &levels)
    {
        EXPECT_EQ(QProcess::execute(python, QStringList{scene.home.filePath(QStringLiteral("artnet.py")),
                                                        QStringLiteral("6454"), QString::number(subUni),
                                                        QString::number(net)}
                                                + levels),
                  0);
    }
    QStringList projectWithThreePreplans(const QString &name) const
    {
        return {"--product", product, "--project", "create=" + scene.home.filePath("project/" + name),
                "--preplan", "choose=1", "--preplan", "preplan=One", "--preplan", "preplan=Two",
                "--preplan", "preplan=Three", "--external", "realmode", "--external", "state"};
    }

    const QString product = QStringLiteral("ExternalScene");
    const QString python = QStringLiteral("/usr/bin/python3");
    GlPaintScene scene;
};

TEST_F(HostExternalControlScene, OscAndArtNetDriveTheProjectAndASecondStartReadsTheBindingsBack)
{
    const quint16 first = freePort();
    const quint16 moved = freePort();
    QString why;
    ASSERT_TRUE(storeHostSettings(scene.home, product,
                                  {QStringLiteral("OSCInEnable=true"), QStringLiteral("OSCInPort=%1").arg(first),
                                   QStringLiteral("DMXEnable=true"),
                                   QStringLiteral("ExternalControlBindAddress=127.0.0.1")},
                                  &why))
        << qPrintable(why);
    const QProcessEnvironment env = hostEnvironment(scene.display, scene.home, QStringLiteral("zh_CN.UTF-8"));
    {
        LiveHost host;
        host.start(env, projectWithThreePreplans(QStringLiteral("First"))
                            + QStringList{"--external", "wait=volume=50|30000",
                                          "--external", "wait=shown=Two|60000",
                                          "--external", "wait=idle=1|60000",
                                          "--external", "wait=black=1|30000",
                                          "--external", QStringLiteral("setting=OSCInPort|%1").arg(moved),
                                          "--external", QStringLiteral("wait=osc=%1|10000").arg(moved),
                                          "--external", "wait=volume=75|30000",
                                          "--external", "bind-dmx=100027|4",
                                          "--external", "bind-dmx=100025|5",
                                          "--external", "bind-osc=100014|/desk/dark",
                                          "--external", "wait=shown=Three|3000",
                                          "--external", "wait=shown=Three|60000",
                                          "--external", "setting=ExternalControlAllowedSenders|10.9.9.9",
                                          "--external", "wait=settled|1000",
                                          "--external", "wait=shown=One|3000",
                                          "--external", "setting=ExternalControlAllowedSenders|",
                                          "--preplan", "quit", "--quit-after", "240000"});
        const QString ready = host.answer(QStringLiteral("state"));
        ASSERT_TRUE(ready.startsWith(QStringLiteral("osc=%1 dmx=6454 ").arg(first))) << qPrintable(ready + host.out.right(4000));
        EXPECT_TRUE(ready.contains(QStringLiteral("real=1"))) << qPrintable(ready);
        osc(first, {"/osc/play/GlobalVolume", "f", "0.5"});
        EXPECT_TRUE(host.answer(QStringLiteral("wait"), 0).contains(QStringLiteral("volume=50")));
        // An int argument and a bundle change nothing; then the call of the
        // second pre-plan.
        osc(first, {"/osc/play/GlobalVolume", "i", "30"});
        EXPECT_EQ(QProcess::execute(python, {scene.home.filePath(QStringLiteral("bundle.py")), QString::number(first)}),
                  0);
        osc(first, {"/osc/Plan/2", "f", "1"});
        const QString opened = host.answer(QStringLiteral("wait"), 1);
        EXPECT_TRUE(opened.contains(QStringLiteral("shown=Two"))) << qPrintable(opened);
        EXPECT_TRUE(opened.contains(QStringLiteral("volume=50"))) << "the int and the bundle did nothing";
        // The black-out waits for the pre-plan's switch to end, as the
        // facade refuses it while one runs.
        host.answer(QStringLiteral("wait"), 2);
        osc(first, {"/osc/Black", "f", "1"});
        EXPECT_TRUE(host.answer(QStringLiteral("wait"), 3).contains(QStringLiteral("black=1")));
        // The port changed through the system-setting command: bound again.
        const QString rebound = host.answer(QStringLiteral("wait"), 4);
        EXPECT_TRUE(rebound.startsWith(QStringLiteral("osc=%1 ").arg(moved))) << qPrintable(rebound);
        osc(moved, {"/osc/play/GlobalVolume", "f", "0.75"});
        EXPECT_TRUE(host.answer(QStringLiteral("wait"), 5).contains(QStringLiteral("volume=75")));
        EXPECT_EQ(host.answer(QStringLiteral("bind-osc")), QStringLiteral("saved"));
        // Channel 4 calls the third pre-plan: the first packet is the base;
        // another universe and another net do nothing.
        artNet(0, 0, {});
        artNet(1, 0, {"4=200"});
        artNet(0, 1, {"4=200"});
        const QString foreign = host.answer(QStringLiteral("wait"), 6);
        EXPECT_TRUE(foreign.contains(QStringLiteral("shown=Two"))) << qPrintable(foreign);
        artNet(0, 0, {"4=200"});
        EXPECT_TRUE(host.answer(QStringLiteral("wait"), 7).contains(QStringLiteral("shown=Three")));
        // A sender outside the allowed list changes nothing and is logged.
        host.answer(QStringLiteral("wait"), 8);
        artNet(0, 0, {"4=200", "5=200"});
        const QString refused = host.answer(QStringLiteral("wait"), 9);
        EXPECT_TRUE(refused.contains(QStringLiteral("shown=Three"))) << qPrintable(refused);
        host.finish();
        EXPECT_TRUE(host.out.contains(QStringLiteral("not allowed"))) << "the refused sender is logged";
        if (HasFailure())
            std::printf("%s\n", qPrintable(host.out.right(8000)));
    }
    {
        LiveHost host;
        host.start(env, projectWithThreePreplans(QStringLiteral("Second"))
                            + QStringList{"--external", "wait=black=1|30000", "--external", "wait=shown=Three|60000",
                                          "--preplan", "quit", "--quit-after", "240000"});
        const QString ready = host.answer(QStringLiteral("state"));
        ASSERT_TRUE(ready.startsWith(QStringLiteral("osc=%1 ").arg(moved))) << qPrintable(ready + host.out.right(4000));
        osc(moved, {"/desk/dark", "f", "1"});
        EXPECT_TRUE(host.answer(QStringLiteral("wait"), 0).contains(QStringLiteral("black=1")))
            << "the OSC address saved in the first start";
        artNet(0, 0, {});
        artNet(0, 0, {"4=200"});
        EXPECT_TRUE(host.answer(QStringLiteral("wait"), 1).contains(QStringLiteral("shown=Three")))
            << "the DMX channel saved in the first start";
        host.finish();
    }
}

// The DMX and OSC mapping editors through their menu commands: channel 5
// moving on the console is learnt for a command and saved when the editor
// closes; the OSC editor's copy button puts the exact address on the
// display's clipboard, read back by xclip while the host serves it; an
// editor closed without a change leaves its file alone.
TEST_F(HostExternalControlScene, TheDmxEditorLearnsAChannelAndTheOscEditorCopiesAnAddress)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        GTEST_SKIP() << "no xclip";
    QString why;
    ASSERT_TRUE(storeHostSettings(scene.home, product,
                                  {QStringLiteral("DMXEnable=true"), QStringLiteral("ExternalControlBindAddress=127.0.0.1")},
                                  &why))
        << qPrintable(why);
    const QProcessEnvironment env = hostEnvironment(scene.display, scene.home, QStringLiteral("zh_CN.UTF-8"));
    const QString marker = scene.home.filePath(QStringLiteral("clipboard-read"));
    LiveHost host;
    host.start(env, {"--product", product, "--project", "create=" + scene.home.filePath("project/Mapping"),
                     "--external", "state",
                     "--external", "mapping-learn-dmx=100001|Ch5|60000",
                     "--external", "mapping-unchanged=2091",
                     "--external", "mapping-copy-osc=100016|" + marker + "|60000",
                     "--external", "mapping-unchanged=2095",
                     "--editor", "quit", "--quit-after", "200000"});
    ASSERT_TRUE(host.answer(QStringLiteral("state")).contains(QStringLiteral("dmx=6454"))) << qPrintable(host.out.right(4000));
    ASSERT_EQ(host.answer(QStringLiteral("learning-ready")), QStringLiteral("100001")) << qPrintable(host.out.right(4000));
    // The first packet of a universe is the base the next ones move from.
    artNet(0, 0, {});
    artNet(0, 0, {QStringLiteral("4=255")});
    EXPECT_EQ(host.answer(QStringLiteral("mapping-learn-dmx")), QStringLiteral("key=Ch5 file=1"))
        << qPrintable(host.out.right(4000));
    EXPECT_EQ(host.answer(QStringLiteral("mapping-unchanged")), QStringLiteral("touched=0"));
    const QString copied = host.answer(QStringLiteral("copied"));
    EXPECT_EQ(copied, QStringLiteral("/osc/Effect/Strobe/switch"));
    QProcess xclip;
    xclip.setProcessEnvironment(env);
    xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
    ASSERT_TRUE(xclip.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(xclip.readAllStandardOutput()), copied);
    QFile(marker).open(QIODevice::WriteOnly);
    EXPECT_EQ(host.answer(QStringLiteral("mapping-copy-osc")), QStringLiteral("address=/osc/Effect/Strobe/switch"));
    EXPECT_EQ(host.answer(QStringLiteral("mapping-unchanged"), 1), QStringLiteral("touched=0"));
    host.finish();
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(host.out.right(8000)));
}

} // namespace
