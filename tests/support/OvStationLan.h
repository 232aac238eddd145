#pragma once
// Two machines' worth of network on one host: two network namespaces joined
// by a virtual cable, each with its own loopback and address (10.77.N.1 and
// 10.77.N.2 on a /24), so programs with fixed ports find and reach each
// other as on a show's network. A program runs on machine i behind
// `wrapper(i)`. Needs root and the ip program; `ready()` says whether the
// namespaces stand.
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace OvTest {

class StationLan
{
public:
    StationLan()
    {
        const QString tag = QStringLiteral("ovt%1").arg(QCoreApplication::applicationPid() % 100000);
        names = QStringList{tag + QLatin1Char('a'), tag + QLatin1Char('b')};
        const int subnet = 10 + int(QCoreApplication::applicationPid() % 200);
        addresses = QStringList{QStringLiteral("10.77.%1.1").arg(subnet), QStringLiteral("10.77.%1.2").arg(subnet)};
        close();
        const QStringList ends{tag + QLatin1Char('x'), tag + QLatin1Char('y')};
        standing = ip({"netns", "add", names[0]}) && ip({"netns", "add", names[1]})
                   && ip({"link", "add", ends[0], "type", "veth", "peer", "name", ends[1]});
        for (int i = 0; standing && i < 2; ++i)
            standing = ip({"link", "set", ends[i], "netns", names[i]})
                       && ip({"-n", names[i], "addr", "add", addresses[i] + QStringLiteral("/24"), "dev", ends[i]})
                       && ip({"-n", names[i], "link", "set", ends[i], "up"})
                       && ip({"-n", names[i], "link", "set", "lo", "up"});
    }
    ~StationLan() { close(); }
    StationLan(const StationLan &) = delete;
    StationLan &operator=(const StationLan &) = delete;

    bool ready() const { return standing; }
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
    void close() const
    {
        for (const QString &name : names)
            ip({"netns", "delete", name});
    }

    QStringList names;
    QStringList addresses;
    bool standing = false;
};

} // namespace OvTest
