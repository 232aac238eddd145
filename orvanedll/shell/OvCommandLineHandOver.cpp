#include "shell/OvCommandLineHandOver.h"

#include "shell/OvLogCategories.h"

#include <QDataStream>
#include <QFileInfo>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
constexpr quint32 handOverMagic = 0x4F56434C;   // "OVCL"
}

QByteArray OvCommandLineHandOver::encode(const QStringList &arguments)
{
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << handOverMagic << arguments.mid(0, maxArguments);
    return message;
}

bool OvCommandLineHandOver::decode(const QByteArray &message, QStringList *arguments)
{
    if (message.size() > maxMessageBytes || message.size() < 8)
        return false;
    QDataStream stream(message);
    stream.setVersion(QDataStream::Qt_5_12);
    quint32 magic = 0;
    quint32 count = 0;
    stream >> magic >> count;
    if (magic != handOverMagic || count > quint32(maxArguments))
        return false;
    QStringList decoded;
    for (quint32 i = 0; i < count; ++i) {
        QString argument;
        stream >> argument;
        if (stream.status() != QDataStream::Ok)
            return false;
        decoded.append(argument);
    }
    if (!stream.atEnd())
        return false;
    *arguments = decoded;
    return true;
}

bool OvCommandLineHandOver::handToRunningInstance(const QString &serverName, const QStringList &arguments,
                                                  int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::ReadWrite);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encode(arguments));
    if (!socket.waitForBytesWritten(timeoutMs))
        qCWarning(orvaneCategory) << "The running instance did not take the command line";
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool OvCommandLineHandOver::peerIsSameUser(qintptr socketDescriptor)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

QString OvCommandLineHandOver::projectPathFrom(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return QString();
    const QFileInfo file(arguments.at(1));
    if (file.suffix().toLower() != QLatin1String("y4") || !file.isFile())
        return QString();
    return file.absoluteFilePath();
}

QString OvCommandLineHandOver::joined(const QStringList &arguments)
{
    return arguments.join(QLatin1Char('*'));
}
