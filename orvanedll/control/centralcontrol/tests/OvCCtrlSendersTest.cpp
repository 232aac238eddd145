// The senders on real sockets and a socat pty pair: UDP from an ephemeral
// port, TCP over a real connection, a serial port with the request's
// settings, and the refusals.
#include "control/centralcontrol/OvCCtrlComSender.h"
#include "control/centralcontrol/OvCCtrlNetworkSender.h"
#include "control/devices/OvComDevManager.h"
#include "control/devices/OvSerialControlDev.h"
#include "support/OvPtyPair.h"
#include "support/OvWaitUntil.h"

#include <QNetworkDatagram>
#include <QSemaphore>
#include <QSerialPort>
#include <QThread>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace SendersTest {

using namespace CentralControl;

st_CommonCmdSendStru networkRequest(int connection, quint16 port, const QString &text, int sendType = 0)
{
    st_CommonCmdSendStru request;
    request.connectionType = connection;
    request.commandSendType = sendType;
    request.address = QStringLiteral("127.0.0.1");
    request.port = port;
    request.commandText = text;
    return request;
}

TEST(OvCCtrlNetworkSender, UdpSendsOneDatagramFromAnotherPort)
{
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    OvCCtrlNetworkSender sender;
    ASSERT_TRUE(sender.send(networkRequest(1, listener.localPort(), QStringLiteral("a1 b2\n0c"))));
    ASSERT_TRUE(listener.hasPendingDatagrams() || listener.waitForReadyRead(3000));
    const QNetworkDatagram datagram = listener.receiveDatagram();
    EXPECT_EQ(datagram.data().toHex(), QByteArray("a1b20c"));
    EXPECT_NE(datagram.senderPort(), int(listener.localPort())) << "the target's port is never bound";
    EXPECT_FALSE(listener.waitForReadyRead(200)) << "one datagram";
}

TEST(OvCCtrlNetworkSender, RefusedTargetsAndTextsSendNothing)
{
    OvCCtrlNetworkSender sender;
    st_CommonCmdSendStru request = networkRequest(1, 9, QStringLiteral("01"));
    for (int port : {0, -1, 65536, 70000}) {
        request.port = port;
        EXPECT_FALSE(sender.send(request)) << port;
    }
    request.port = 9;
    request.address = QStringLiteral("not an address");
    EXPECT_FALSE(sender.send(request));
    EXPECT_FALSE(sender.send(networkRequest(1, 9, QStringLiteral("   "))));
    EXPECT_FALSE(sender.send(networkRequest(1, 9, QStringLiteral("01"), 3))) << "a delay entry";
}

// The listener runs on a thread of its own: the sender blocks the caller.
class TcpSink : public QThread
{
public:
    // Its wait for a connection ends on its own; a failed check must not
    // destroy the thread while it runs.
    ~TcpSink() override { wait(); }
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port = server.serverPort();
        ready.release();
        if (!server.waitForNewConnection(5000))
            return;
        QTcpSocket *peer = server.nextPendingConnection();
        while (peer->state() == QAbstractSocket::ConnectedState && peer->waitForReadyRead(3000))
            received += peer->readAll();
        received += peer->readAll();
    }
    QSemaphore ready;
    quint16 port = 0;
    QByteArray received;
};

TEST(OvCCtrlNetworkSender, TcpConnectsWritesAndCloses)
{
    TcpSink sink;
    sink.start();
    sink.ready.acquire();
    OvCCtrlNetworkSender sender;
    EXPECT_TRUE(sender.send(networkRequest(2, sink.port, QStringLiteral("PWR ON\r\n"), 1)));
    ASSERT_TRUE(sink.wait(10000));
    EXPECT_EQ(sink.received, QByteArray("PWR ON\r\n"));
}

TEST(OvCCtrlNetworkSender, TcpWithoutAListenerFails)
{
    quint16 closed = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closed = probe.serverPort();
    }
    OvCCtrlNetworkSender sender;
    EXPECT_FALSE(sender.send(networkRequest(2, closed, QStringLiteral("01"))));
}

struct SettingsCase
{
    int baud, dataBits, stopBit, parity;
    int wantBaud, wantDataBits, wantStop, wantParity;
};

TEST(OvCCtrlComSender, RequestSettingsMapToThePortsCodes)
{
    const SettingsCase cases[] = {
        {14400, 9, 0, 7, 115200, 8, QSerialPort::OneStop, QSerialPort::NoParity},
        {9600, 7, 2, 1, 9600, 7, QSerialPort::TwoStop, QSerialPort::OddParity},
        {1200, 5, 3, 2, 1200, 5, QSerialPort::OneAndHalfStop, QSerialPort::EvenParity},
        {57600, 6, 1, 3, 57600, 6, QSerialPort::OneStop, QSerialPort::MarkParity},
        {115200, 8, 1, 4, 115200, 8, QSerialPort::OneStop, QSerialPort::SpaceParity},
        {0, 4, -1, -1, 115200, 8, QSerialPort::OneStop, QSerialPort::NoParity},
    };
    for (const SettingsCase &c : cases) {
        st_CommonCmdSendStru request;
        request.baudRate = c.baud;
        request.comDataBits = c.dataBits;
        request.comStopBit = c.stopBit;
        request.comParity = c.parity;
        const OvSerialPort::Settings settings = OvCCtrlComSender::portSettingsFor(request);
        EXPECT_EQ(settings.baudRate, c.wantBaud) << c.baud;
        EXPECT_EQ(settings.dataBits, c.wantDataBits) << c.dataBits;
        EXPECT_EQ(settings.stopBits, c.wantStop) << c.stopBit;
        EXPECT_EQ(settings.parity, c.wantParity) << c.parity;
        EXPECT_EQ(settings.flowControl, int(QSerialPort::NoFlowControl));
    }
}

TEST(OvCCtrlComSender, AFirstSendMakesTheDeviceWithTheRequestsSettingsAndWrites)
{
    if (!OvTest::PtyPair::available())
        GTEST_SKIP() << "no socat";
    QTemporaryDir dir;
    OvTest::PtyPair pair(dir.filePath(QStringLiteral("ttyPanel7")), dir.filePath(QStringLiteral("ttyFar7")));
    ASSERT_TRUE(pair.start());
    OvComDevManager *manager = OvComDevManager::instance();
    ASSERT_EQ(manager->deviceByName(pair.nearPath()), nullptr);

    st_CommonCmdSendStru request;
    request.connectionType = 0;
    request.commandSendType = 0;
    request.com = pair.nearPath();
    request.baudRate = 9600;
    request.comDataBits = 7;
    request.comStopBit = 2;
    request.comParity = 2;
    request.commandText = QStringLiteral("7e 01 02 7f");
    OvCCtrlComSender sender;
    EXPECT_TRUE(sender.send(request));

    auto *device = qobject_cast<OvSerialControlDev *>(manager->deviceByName(pair.nearPath()));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->portSettings().baudRate, 9600);
    EXPECT_EQ(device->portSettings().dataBits, 7);
    EXPECT_EQ(device->portSettings().stopBits, int(QSerialPort::TwoStop));
    EXPECT_EQ(device->portSettings().parity, int(QSerialPort::EvenParity));
    QByteArray got;
    OvTest::waitUntil([&] {
        got += pair.readFar(1 << 16, 100, 50);
        return got.contains(QByteArray::fromHex("7e01027f"));
    }, 5000);
    EXPECT_TRUE(got.contains(QByteArray::fromHex("7e01027f"))) << got.toHex().constData();
}

TEST(OvCCtrlComSender, AMissingPortIsNotMadeAndTheSendFails)
{
    st_CommonCmdSendStru request;
    request.commandSendType = 1;
    request.commandText = QStringLiteral("x");
    OvCCtrlComSender sender;
    for (const char *name : {"COM1", "", "../etc/hostname", "/nonexistent/ttyX"}) {
        request.com = QString::fromUtf8(name);
        EXPECT_FALSE(sender.send(request)) << name;
        EXPECT_EQ(OvComDevManager::instance()->deviceByName(request.com), nullptr) << name;
    }
}

} // namespace SendersTest
