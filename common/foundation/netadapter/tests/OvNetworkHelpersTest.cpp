#include "netadapter/OvNetworkHelpers.h"

#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

namespace {

OvNetworkInterfaceInfo helperInterface(const QString &name, const QString &mac, bool loopback,
                                       const QStringList &ips)
{
    OvNetworkInterfaceInfo info;
    info.name = name;
    info.humanReadableName = name;
    info.hardwareAddress = mac;
    info.flags = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    if (loopback)
        info.flags |= QNetworkInterface::IsLoopBack;
    for (const QString &ip : ips) {
        QNetworkAddressEntry e;
        e.setIp(QHostAddress(ip));
        info.addressEntries.append(e);
    }
    return info;
}

} // namespace

TEST(OvNetworkHelpers, IsValidIpText)
{
    struct Case { const char *text; bool valid; };
    const Case cases[] = {
        {"10.0.0.1", true},        {" 10.0.0.1 ", true},     {"\t192.168.1.20\n", true},
        {"::1", true},             {"fe80::1", true},        {"2001:db8::8a2e:370:7334", true},
        {"255.255.255.255", true}, {"0.0.0.0", true},        {"", false},
        {"   ", false},            {"256.1.1.1", false},     {"10.0.0", false},
        {"10", false},             {"1.2.3", false},         {"0x7f.0.0.1", false},
        {"10.0.0.1.5", false},     {"host.example", false},  {"10.0.0.1:80", false},
        {"10. 0.0.1", false},      {":::", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isValidIpText(QString::fromLatin1(c.text)), c.valid) << '"' << c.text << '"';
}

TEST(OvNetworkHelpers, IsLoopbackText)
{
    struct Case { const char *text; bool loopback; };
    const Case cases[] = {
        {"", true},                 {"127.0.0.1", true},        {"127.0.0.1:8080", true},
        {" 127.0.0.1 ", true},      {"127.1.2.3", true},        {"::1", true},
        {"[::1]:9000", true},       {"::ffff:127.0.0.1", true}, {"192.168.1.10", false},
        {"10.0.0.1:80", false},     {"127.0.0.100", true},      {"1127.0.0.1", false},
        {"x127.0.0.1", false},      {"127.0.0.1x", false},      {"localhost", false},
        {"fe80::1", false},         {"[fe80::1]:80", false},    {"garbage", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isLoopbackText(QString::fromLatin1(c.text)), c.loopback) << '"' << c.text << '"';
}

TEST(OvNetworkHelpers, ListNetworkAdapters)
{
    const QList<OvNetworkInterfaceInfo> interfaces = {
        helperInterface("lo", "00:00:00:00:00:00", true, {"127.0.0.1"}),
        helperInterface("eth0", "A4:BB:6D:01:02:03", false, {"fe80::1", "10.1.2.3"}),
        helperInterface("wlan0", "F0:DE:F1:11:22:33", false, {"fe80::2"}),
        helperInterface("eth1", "00:0C:29:AA:BB:CC", false, {"192.168.56.1"}),
        helperInterface("eth0", "A4:BB:6D:09:09:09", false, {"10.9.9.9"}),
    };
    QMap<QString, QString> adapters;
    adapters.insert(QStringLiteral("kept"), QStringLiteral("01:02:03:04:05:06"));
    listNetworkAdapters(adapters, interfaces);
    QMap<QString, QString> expected;
    expected.insert(QStringLiteral("kept"), QStringLiteral("01:02:03:04:05:06"));
    expected.insert(QStringLiteral("eth0"), QStringLiteral("A4:BB:6D:09:09:09")); // later one replaces
    expected.insert(QStringLiteral("eth1"), QStringLiteral("00:0C:29:AA:BB:CC"));
    EXPECT_EQ(adapters, expected);
}

TEST(OvNetworkHelpers, AdapterIPv4Address)
{
    const QList<OvNetworkInterfaceInfo> interfaces = {
        helperInterface("eth0", "A4:BB:6D:01:02:03", false, {"fe80::1"}),
        helperInterface("eth0:1", "A4:BB:6D:01:02:03", false, {"fe80::3", "10.1.2.3", "10.1.2.4"}),
        helperInterface("wlan0", "F0:DE:F1:11:22:33", false, {"fe80::2"}),
    };
    struct Case { const char *mac; const char *ip; };
    const Case cases[] = {
        {"A4:BB:6D:01:02:03", "10.1.2.3"},
        {"a4:bb:6d:01:02:03", ""}, // the comparison is exact
        {"F0:DE:F1:11:22:33", ""}, // matching adapter without IPv4
        {"", ""},
        {"00:11:22:33:44:55", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(adapterIPv4Address(QString::fromLatin1(c.mac), interfaces), QString::fromLatin1(c.ip)) << c.mac;
}

TEST(OvNetworkHelpers, SystemListsDoNotFail)
{
    QMap<QString, QString> adapters;
    listNetworkAdapters(adapters);
    for (auto it = adapters.cbegin(); it != adapters.cend(); ++it)
        EXPECT_NE(it.key(), QStringLiteral("lo"));
    QStringList ports = {QStringLiteral("first")};
    listSerialPorts(ports);
    EXPECT_EQ(ports.first(), QStringLiteral("first")); // appends, keeps what was there
    EXPECT_TRUE(adapterIPv4Address(QStringLiteral("no such adapter")).isEmpty());
}
