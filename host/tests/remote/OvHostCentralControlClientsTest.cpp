// A test host whose stored central-control modules hold a UDP, a TCP and a
// COM command, driven by a python3-websockets client signed in as an
// administrator: the module list it is given, the commands it runs
// arriving at python3 listeners and at the far end of a socat pty pair, a
// command no module holds refused and logged, and the same modules after a
// second start.
#include "RemoteClientScene.h"

#include "../HostScriptOutput.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvPtyPair.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace HostCentralClients {

// A socket on 127.0.0.1 at a port the system chooses, bound by the scene
// before the host starts and held until the client takes it over: a port
// only picked and let go could meanwhile be bound by the host (its own
// sockets take any free port) or by another program.
class HeldSocket
{
public:
    explicit HeldSocket(int type) : fd(::socket(AF_INET, type | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0
            && (type != SOCK_STREAM || ::listen(fd, 4) == 0)
            && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            port = ntohs(address.sin_port);
    }
    ~HeldSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    HeldSocket(const HeldSocket &) = delete;
    HeldSocket &operator=(const HeldSocket &) = delete;
    // Whether the child processes started from now on get the socket.
    void handDown(bool given) const
    {
        if (fd >= 0)
            ::fcntl(fd, F_SETFD, given ? 0 : FD_CLOEXEC);
    }

    const int fd;
    quint16 port = 0;
};

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kProduct = QStringLiteral("CentralClients");
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("s3cret");

QJsonObject command(const QString &name, int connection, int sendType, const QString &text, int port, const QString &com)
{
    return {{"name", name},          {"guid", "{cmd-" + name + "}"}, {"connectionType", connection},
            {"commandSendType", sendType}, {"commandText", text},     {"address", "127.0.0.1"},
            {"port", port},          {"com", com},                   {"baudRate", 9600},
            {"comDataBits", 8},      {"comStopBit", 1},              {"comParity", 0},
            {"delayTime", 0}};
}

QJsonObject module(int type, const QString &name, bool visible, const QJsonArray &commands)
{
    const QJsonObject withCommands{{"packageName", "开"}, {"guid", "{b-" + name + "}"}, {"commands", commands}};
    const QJsonObject empty{{"packageName", "关"}, {"guid", "{e-" + name + "}"}, {"commands", QJsonArray()}};
    const QJsonObject group{{"groupName", "组1"}, {"guid", "{g-" + name + "}"}, {"commandGroups", QJsonArray()},
                            {"commandPackages", QJsonArray{withCommands, empty}}};
    QJsonObject made{{"moduleType", type}, {"moduleName", name}, {"guid", "{m-" + name + "}"}, {"visible", visible},
                     {"lineMaxNum", 4}, {"orientation", 1}, {"imageIndex", 0}, {"commandGroups", QJsonArray{group}}};
    if (type == 2)
        made.insert("enableCmd", false);
    return made;
}

class HostCentralControlClients : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kPython) || !OvTest::PtyPair::available())
            GTEST_SKIP() << "no /usr/bin/python3 or socat";
        ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
        ASSERT_NE(udp.port, 0);
        ASSERT_NE(tcp.port, 0);
        udpPort = udp.port;
        tcpPort = tcp.port;
        pty = std::make_unique<OvTest::PtyPair>(ports.filePath(QStringLiteral("ttyMatrix5")),
                                                ports.filePath(QStringLiteral("farMatrix5")));
        ASSERT_TRUE(pty->start());
        QString why;
        QStringList settings = HostSceneRun::glPaintSettings(15);
        settings << QStringLiteral("CouldControlEnable=true") << QStringLiteral("OrvaneDeviceRole=1")
                 << QStringLiteral("RemoteControlPort=0")
                 << QStringLiteral("CentralControlPort=%1").arg(OvTest::freeUdpPort())
                 << QStringLiteral("SerialPortExtra=%1").arg(pty->nearPath());
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, kProduct, settings, &why)) << qPrintable(why);
        ASSERT_TRUE(RemoteClientScene::storeAccount(home, kProduct, kUser, kPassword));
        const QJsonArray hall{command("udp", 1, 0, "a1 b2\n0c", udpPort, QString()),
                              command("tcp", 2, 1, "PWR ON\r\n", tcpPort, QString()),
                              command("com", 0, 0, "7e 01 02 7f", 0, pty->nearPath())};
        const QJsonArray modules{module(0, "Hall", true, hall), module(0, "Backstage", false, hall),
                                 module(2, "Splicer", true, hall)};
        ASSERT_TRUE(RemoteClientScene::storeValue(home, kProduct, QStringLiteral("CentralCtrlData"),
                                                  QJsonDocument(QJsonObject{{"ModuleList", modules}}).toJson(QJsonDocument::Compact)));
    }
    void TearDown() override { RemoteClientScene::stopHost(host); }

    void startHost()
    {
        host.setProcessEnvironment(HostSceneRun::hostEnvironment(display, home));
        host.setProcessChannelMode(QProcess::MergedChannels);
        // What an earlier start said: its port is not this start's.
        if (host.isOpen())
            host.readAll();
        host.start(HostSceneRun::hostPath(),
                   {QStringLiteral("--product"), kProduct, QStringLiteral("--project"),
                    QStringLiteral("create=") + home.filePath(QStringLiteral("project/Central")),
                    QStringLiteral("--quit-after"), QStringLiteral("240000")});
        ASSERT_TRUE(host.waitForStarted(30000));
        port = RemoteClientScene::listeningPort(host, 180000);
        ASSERT_NE(port, 0) << qPrintable(RemoteClientScene::whyNotListening(host));
    }
    QMap<QString, QString> runClient(const QString &scenario)
    {
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CENTRAL_UDP_FD"), QString::number(udp.fd));
        env.insert(QStringLiteral("CENTRAL_TCP_FD"), QString::number(tcp.fd));
        client.setProcessEnvironment(env);
        udp.handDown(true);
        tcp.handDown(true);
        client.start(kPython, {OvTest::sourceDir() + QStringLiteral("/host/tests/remote/central_clients.py"),
                               QString::number(port), scenario, kUser, kPassword, QString::number(udpPort),
                               QString::number(tcpPort), pty->nearPath()});
        client.waitForStarted(30000);
        udp.handDown(false);
        tcp.handDown(false);
        client.waitForFinished(90000);
        lastOutput = QString::fromUtf8(client.readAll());
        return RemoteClientScene::results(lastOutput);
    }

    // The end of what the host said so far, for a failure's message.
    QString hostSaid() { return QString::fromUtf8(host.peek(host.bytesAvailable())).right(4000); }

    HeldSocket udp{SOCK_DGRAM};
    HeldSocket tcp{SOCK_STREAM};
    QTemporaryDir home;
    QTemporaryDir ports;
    OvXvfbDisplay display;
    QProcess host;
    std::unique_ptr<OvTest::PtyPair> pty;
    quint16 port = 0;
    quint16 udpPort = 0;
    quint16 tcpPort = 0;
    QString lastOutput;
};

TEST_F(HostCentralControlClients, StoredCommandsReachTheirDevicesAndOthersAreRefused)
{
    startHost();
    QMap<QString, QString> run = runClient(QStringLiteral("execute"));
    ASSERT_EQ(run.value("signin"), "1") << qPrintable(lastOutput) << qPrintable(hostSaid());
    EXPECT_EQ(run.value("list.code"), "1");
    EXPECT_EQ(run.value("list.names"), "服务器,Hall,Splicer") << "the server first, the hidden module left out";
    EXPECT_EQ(run.value("list.commands.Hall"), "3");
    EXPECT_EQ(run.value("list.commands.Splicer"), "0") << "the splicer's commands are off";

    EXPECT_EQ(run.value("udp.code"), "1") << qPrintable(lastOutput);
    EXPECT_EQ(run.value("udp.bytes"), "a1b20c");
    EXPECT_EQ(run.value("udp.from_own_port"), "False") << "sent from an ephemeral port";
    EXPECT_EQ(run.value("tcp.code"), "1") << qPrintable(lastOutput);
    EXPECT_EQ(run.value("tcp.bytes"), QByteArray("PWR ON\r\n").toHex());
    EXPECT_EQ(run.value("com.code"), "1") << qPrintable(lastOutput);
    const QByteArray far = pty->readFar(1 << 20, 3000, 300);
    EXPECT_TRUE(far.contains(QByteArray::fromHex("7e01027f"))) << far.toHex().constData();

    EXPECT_EQ(run.value("stranger.code"), "0");
    EXPECT_EQ(run.value("stranger.msg"), "True");
    EXPECT_EQ(run.value("stranger.bytes"), "none");
    EXPECT_TRUE(HostScriptOutput::loggedText(home).contains(QStringLiteral("中控命令被拒绝")));

    // The second start reads the same modules back.
    const QString firstList = run.value("list.json");
    RemoteClientScene::stopHost(host);
    startHost();
    QMap<QString, QString> again = runClient(QStringLiteral("list"));
    ASSERT_EQ(again.value("signin"), "1") << qPrintable(lastOutput) << qPrintable(hostSaid());
    EXPECT_EQ(again.value("list.json"), firstList);
}

} // namespace HostCentralClients
