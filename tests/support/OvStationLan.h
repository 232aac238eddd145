#pragma once
// Several machines' worth of network on one host: network namespaces, each
// with its own loopback and address (10.77.N.1, 10.77.N.2, ... on a /24),
// so programs with fixed ports find and reach each other as on a show's
// network. Two machines are joined by a virtual cable; more stand on one
// bridge, as on a switch, each on a cable to it. A program runs on machine
// i behind `wrapper(i)`. Needs root and the ip program; `ready()` says
// whether the namespaces stand.
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace OvTest {

class StationLan
{
public:
    explicit StationLan(int machines = 2)
    {
        const QString tag = QStringLiteral("ovt%1").arg(QCoreApplication::applicationPid() % 100000);
        const int subnet = 10 + int(QCoreApplication::applicationPid() % 200);
        for (int i = 0; i < machines; ++i) {
            names << tag + QLatin1Char(char('a' + i));
            addresses << QStringLiteral("10.77.%1.%2").arg(subnet).arg(i + 1);
        }
        bridge = machines > 2 ? tag + QStringLiteral("br") : QString();
        close();
        standing = machines > 2 ? joinOnBridge(tag) : joinByCable(tag);
        for (int i = 0; standing && i < machines; ++i)
            standing = ip({"-n", names[i], "link", "set", "lo", "up"});
    }
    ~StationLan() { close(); }
    StationLan(const StationLan &) = delete;
    StationLan &operator=(const StationLan &) = delete;

    bool ready() const { return standing; }
    int machines() const { return int(names.size()); }
    QString address(int machine) const { return addresses.value(machine); }
    // The command line before a program that runs on that machine.
    QStringList wrapper(int machine) const
    {
        return {QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), names.value(machine)};
    }

private:
    static bool ip(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("ip"), arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }
    // The machine's end of a cable moved into its namespace, addressed, up.
    bool plugIn(int machine, const QString &end) const
    {
        return ip({"link", "set", end, "netns", names[machine]})
               && ip({"-n", names[machine], "addr", "add", addresses[machine] + QStringLiteral("/24"), "dev", end})
               && ip({"-n", names[machine], "link", "set", end, "up"});
    }
    bool joinByCable(const QString &tag) const
    {
        const QStringList ends{tag + QLatin1Char('x'), tag + QLatin1Char('y')};
        bool made = ip({"netns", "add", names[0]}) && ip({"netns", "add", names[1]})
                    && ip({"link", "add", ends[0], "type", "veth", "peer", "name", ends[1]});
        for (int i = 0; made && i < 2; ++i)
            made = plugIn(i, ends[i]);
        return made;
    }
    // The bridge stands in the host's namespace; each machine's cable has
    // its switch end there, on the bridge.
    bool joinOnBridge(const QString &tag) const
    {
        bool made = ip({"link", "add", bridge, "type", "bridge"}) && ip({"link", "set", bridge, "up"});
        for (int i = 0; made && i < names.size(); ++i) {
            const QString end = tag + QStringLiteral("m%1").arg(i);
            const QString port = tag + QStringLiteral("p%1").arg(i);
            made = ip({"netns", "add", names[i]}) && ip({"link", "add", end, "type", "veth", "peer", "name", port})
                   && ip({"link", "set", port, "master", bridge}) && ip({"link", "set", port, "up"})
                   && plugIn(i, end);
        }
        return made;
    }
    void close() const
    {
        // A namespace's going takes its cable ends with it, and so the
        // bridge's ports.
        for (const QString &name : names)
            ip({"netns", "delete", name});
        if (!bridge.isEmpty())
            ip({"link", "delete", bridge});
    }

    QStringList names;
    QStringList addresses;
    QString bridge;
    bool standing = false;
};

} // namespace OvTest
