// The peer of the link's two-process suites and of the network bench: a
// process that connects to 127.0.0.1 at the port it is given and speaks
// through the real command channel and the real request registry.
//   ov_link_peer answer <port> <secret>  answers requests; counts commands
//   ov_link_peer echo <port>             echoes length-prefixed frames back,
//                                        each written and flushed alone
// In answer mode a command of type 900 is answered by a command of type
// 901 carrying how many commands came before it; any other command of type
// 1 to 899 is sent back with its type plus 1000.
#include "network/link/OvCommandChannel.h"
#include "network/link/OvConnection.h"
#include "network/link/OvConnectionOwner.h"
#include "network/link/OvRequestTable.h"

#include "shell/OvRequestHandlerMap.h"

#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

namespace {

using Senders = OvRequestHandlerMap::Senders;

// Requests the suites ask of this peer, each with its registry rule.
const bool registered = [] {
    OvRequestHandlerMap::registerHandler(19101, Senders::AnyPeer, "echo", [](const OvDataPack &pack) {
        return QVariant(QStringLiteral("echo: ") + pack.value(OvDataPack::positionalKey(0)).toString());
    });
    OvRequestHandlerMap::registerHandler(19102, Senders::ThisStation, "here only",
                                         [](const OvDataPack &) { return QVariant(true); });
    OvRequestHandlerMap::registerHandler(19103, Senders::AnyPeer, "ready after 300 ms", [](const OvDataPack &) {
        static QElapsedTimer since;
        if (!since.isValid())
            since.start();
        return QVariant(since.elapsed() >= 300);
    });
    for (int never : {19104, 19106, 19107})
        OvRequestHandlerMap::registerHandler(never, Senders::AnyPeer, "never ready",
                                             [](const OvDataPack &) { return QVariant(false); });
    OvRequestHandlerMap::registerHandler(19105, Senders::HigherRank, "higher rank only",
                                         [](const OvDataPack &) { return QVariant(true); });
    OvRequestHandlerMap::registerHandler(19110, Senders::AnyPeer, "bench", [](const OvDataPack &pack) {
        return pack.value(OvDataPack::positionalKey(0));
    });
    return true;
}();

const QLoggingCategory &peerCategory()
{
    static const QLoggingCategory category("SDNetWork");
    return category;
}

class PeerOwner : public OvConnectionOwner
{
public:
    explicit PeerOwner(const QByteArray &secret) : m_secret(secret) {}
    const OvRequestTable &requestTable() const override { return OvRequestHandlerMap::requestHandlerMap(); }
    QByteArray stationSecret() const override { return m_secret; }
    const QLoggingCategory &logCategory() const override { return peerCategory(); }
    bool acceptsRole(int) const override { return true; }
    void receiveCommand(OvConnection *connection, int type, const OvDataPack &pack) override
    {
        if (type == 900) {
            OvDataPack count;
            OvDataPack::pack(count, m_commands);
            connection->sendCommand(901, count);
            m_commands = 0;
            return;
        }
        ++m_commands;
        if (type >= 1 && type < 900)
            connection->sendCommand(type + 1000, pack);
    }

private:
    QByteArray m_secret;
    int m_commands = 0;
};

int answer(quint16 port, const QByteArray &secret)
{
    InvokerHelper::initOnLoad();
    PeerOwner owner(secret);
    OvNetData self;
    self.identifier = QStringLiteral("test");
    self.address = QHostAddress::LocalHost;
    self.role = OvNetData::Master;
    auto *connection = new OvConnection(self, &owner);
    auto *socket = new QTcpSocket;
    QObject::connect(connection, &QObject::destroyed, qApp, &QCoreApplication::quit);
    connection->setCommandChannel(socket, OvCommandChannel::Side::Connecting);
    socket->connectToHost(QHostAddress::LocalHost, port);
    return QCoreApplication::exec();
}

int echo(quint16 port)
{
    QTcpSocket socket;
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QByteArray buffer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        buffer += socket.readAll();
        while (buffer.size() >= 4) {
            const quint32 length = qFromBigEndian<quint32>(buffer.constData());
            if (buffer.size() < int(4 + length))
                return;
            // Written and flushed one frame at a time, as the channel writes
            // its records.
            socket.write(buffer.constData(), 4 + length);
            socket.flush();
            buffer.remove(0, int(4 + length));
        }
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, qApp, &QCoreApplication::quit);
    socket.connectToHost(QHostAddress::LocalHost, port);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("answer"))
        return answer(quint16(args[2].toUInt()), args[3].toUtf8());
    if (args.size() >= 3 && args[1] == QLatin1String("echo"))
        return echo(quint16(args[2].toUInt()));
    qWarning("usage: ov_link_peer answer <port> <secret> | echo <port>");
    return 2;
}
