#include "shell/OvCommandLineHandOver.h"

#include "shell/OvLogCategories.h"

#include "process/OvRuntimeFolder.h"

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

bool OvCommandLineHandOver::handToRunningInstance(const QString &serverPath, const QStringList &arguments,
                                                  int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath, QIODevice::ReadWrite);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A name another user got hold of must not learn this user's arguments.
    if (!peerIsSameUser(socket.socketDescriptor())) {
        qCWarning(orvaneCategory).noquote() << "The program listening at" << serverPath
                                            << "runs as another user; the command line is not handed over";
        socket.abort();
        return false;
    }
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
    return credentials.uid == geteuid();
}

QStringList OvCommandLineHandOver::withAbsoluteProjectPath(const QStringList &arguments)
{
    QStringList absolute = arguments;
    if (absolute.size() >= 2 && !absolute.at(1).isEmpty() && !absolute.at(1).startsWith(QLatin1Char('-')))
        absolute[1] = QFileInfo(absolute.at(1)).absoluteFilePath();
    return absolute;
}

QString OvCommandLineHandOver::serverPath(const QString &serverName)
{
    const QString folder = OvRuntimeFolder::path();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + serverName;
}

QString OvCommandLineHandOver::joined(const QStringList &arguments)
{
    return arguments.join(QLatin1Char('*'));
}
