#pragma once
// Where the daemon's peer network looks for peers and listens: the discovery
// port, the discovery targets, the node name and the TCP port. Each comes
// from the settings and may be given on the command line for one run
// instead, so that several daemons can run on one machine, each on ports of
// its own, and find each other by unicast on 127.0.0.1.
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

class OvConfiger;

class OvDaemonNetworkOptions
{
public:
    struct Target
    {
        QHostAddress address;
        quint16 port = 0;
        bool operator==(const Target &other) const { return address == other.address && port == other.port; }
    };

    static constexpr quint16 defaultDiscoveryPort = 19090;
    // More targets than this are refused: each one is sent a datagram a second.
    static constexpr int maxTargets = 64;
    static constexpr int maxNodeNameLength = 255;

    static const char *discoveryPortKey();
    static const char *discoveryTargetsKey();
    static const char *nodeNameKey();
    static const char *tcpPortKey();

    quint16 discoveryPort = defaultDiscoveryPort;
    // Empty: the chosen adapter's broadcast address, on the discovery port.
    QList<Target> discoveryTargets;
    // Empty: the machine's host name.
    QString nodeName;
    // 0: the system chooses.
    quint16 tcpPort = 0;

    // The stored values; one that does not parse is named in `problems` and
    // the default stays.
    static OvDaemonNetworkOptions fromSettings(const OvConfiger &settings, QStringList *problems = nullptr);
    // Overrides from the program's arguments (the first is the program). On
    // an unknown option, a missing or bad value, or a stray argument: false
    // with the reason, and nothing changed.
    bool applyArguments(const QStringList &arguments, QString *error);

    // The node name to use: the given one, else the machine's host name.
    QString effectiveNodeName() const;
    // One line for the log.
    QString describe() const;

    // Parsers of the four values; false with the reason.
    static bool parsePort(const QString &text, bool zeroAllowed, quint16 *port, QString *error);
    // "address:port" items separated by commas or spaces; IPv4 addresses.
    static bool parseTargets(const QString &text, QList<Target> *targets, QString *error);
    static bool parseNodeName(const QString &text, QString *name, QString *error);
};
