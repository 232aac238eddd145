#pragma once
// The hand-over of a second start's command line to the running instance,
// over the running instance's local server: the second process connects,
// sends its arguments and ends. The server accepts only connections of the
// same user (the socket is private to the user and the peer's credentials
// are checked), reads at most a bounded message, and a project path is used
// only when it names an existing file ending in ".y4".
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
    // Connects to the server; when something listens there, sends the
    // arguments and returns true (another instance runs).
    static bool handToRunningInstance(const QString &serverName, const QStringList &arguments,
                                      int timeoutMs = probeTimeoutMs);
    // True when the peer of the connected local socket runs as this user.
    static bool peerIsSameUser(qintptr socketDescriptor);
    // The project file named by the second argument, as an absolute path;
    // empty unless it exists as a file and its suffix is "y4" (any case).
    static QString projectPathFrom(const QStringList &arguments);
    // The arguments joined with "*" (the text kept under "OvCommandLine").
    static QString joined(const QStringList &arguments);
};
