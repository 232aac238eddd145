#pragma once
// The hand-over of a second start's command line to the running instance,
// over the running instance's local server: the second process connects,
// sends its arguments and ends. The server's socket lives in the user's
// private runtime folder, and each side checks the other's credentials: the
// second start hands nothing to a server of another user, the server accepts
// only connections of its own user. The server reads at most a bounded
// message.
//
// Message: quint32 magic "OVCL", then the argument list as a QStringList,
// in a Qt 5.12 data stream.
#include <QByteArray>
#include <QString>
#include <QStringList>

class OvCommandLineHandOver
{
public:
    static constexpr int probeTimeoutMs = 500;
    static constexpr int maxMessageBytes = 64 * 1024;
    static constexpr int maxArguments = 256;

    static QByteArray encode(const QStringList &arguments);
    // False for anything but one complete, bounded message.
    static bool decode(const QByteArray &message, QStringList *arguments);
    // Connects to the server; when this user's program listens there, sends
    // the arguments and returns true (another instance runs). A server of
    // another user is told nothing: false, as when none listens.
    static bool handToRunningInstance(const QString &serverPath, const QStringList &arguments,
                                      int timeoutMs = probeTimeoutMs);
    // True when the peer of the connected local socket runs as this user.
    static bool peerIsSameUser(qintptr socketDescriptor);
    // The arguments with the project argument (the second) made absolute
    // against this process's working folder: the running instance works in
    // a folder of its own.
    static QStringList withAbsoluteProjectPath(const QStringList &arguments);
    // Where the local server of that name listens: the user's private
    // runtime folder; empty when there is none.
    static QString serverPath(const QString &serverName);
    // The arguments joined with "*" (the text kept under "OvCommandLine").
    static QString joined(const QStringList &arguments);
};
