#include "app/OvDaemonNetworkOptions.h"
#include "ovconfig/OvConfiger.h"

#include <gtest/gtest.h>

#include <QSysInfo>
#include <QTemporaryDir>

namespace {

using Options = OvDaemonNetworkOptions;

QStringList command(const QStringList &arguments)
{
    return QStringList{QStringLiteral("/opt/ov/OvDaemon")} + arguments;
}

} // namespace

TEST(OvDaemonNetworkOptions, PortsTakeOnlyWholeNumbersInRange)
{
    const struct
    {
        const char *text;
        bool zeroAllowed;
        int port;   // -1: refused
    } cases[] = {
        {"19090", false, 19090}, {" 1 ", false, 1},      {"65535", false, 65535}, {"0", false, -1},
        {"0", true, 0},          {"65536", true, -1},    {"-1", true, -1},        {"12a", true, -1},
        {"", true, -1},          {"0x10", true, -1},     {"99999999999", true, -1}, {"1 2", true, -1},
    };
    for (const auto &c : cases) {
        quint16 port = 7;
        QString error;
        const bool parsed = Options::parsePort(QString::fromLatin1(c.text), c.zeroAllowed, &port, &error);
        EXPECT_EQ(parsed, c.port >= 0) << c.text;
        EXPECT_EQ(port, c.port >= 0 ? quint16(c.port) : quint16(7)) << c.text;
        EXPECT_EQ(error.isEmpty(), parsed) << c.text;
    }
}

TEST(OvDaemonNetworkOptions, TargetsAreIpv4AddressesWithPorts)
{
    const struct
    {
        const char *text;
        const char *parsed;   // as address:port joined by ","; nullptr: refused
    } cases[] = {
        {"127.0.0.1:19091", "127.0.0.1:19091"},
        {"127.0.0.1:19091, 127.0.0.1:19092\t10.0.0.255:19090", "127.0.0.1:19091,127.0.0.1:19092,10.0.0.255:19090"},
        {"127.0.0.1:19091,127.0.0.1:19091", "127.0.0.1:19091"},
        {"", ""},
        {" , ", ""},
        {"127.0.0.1", nullptr},
        {"127.0.0.1:", nullptr},
        {":19091", nullptr},
        {"127.0.0.1:0", nullptr},
        {"127.0.0.1:70000", nullptr},
        {"[::1]:19091", nullptr},
        {"::1:19091", nullptr},
        {"localhost:19091", nullptr},
        {"300.0.0.1:19091", nullptr},
        {"127.0.0.1:19091,bad", nullptr},
    };
    for (const auto &c : cases) {
        QList<Options::Target> targets{{QHostAddress(QStringLiteral("1.2.3.4")), 5}};
        QString error;
        const bool parsed = Options::parseTargets(QString::fromLatin1(c.text), &targets, &error);
        ASSERT_EQ(parsed, c.parsed != nullptr) << c.text << " " << error.toStdString();
        if (!parsed) {
            EXPECT_EQ(targets.size(), 1) << "a refused list changes nothing";
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        QStringList texts;
        for (const Options::Target &target : targets)
            texts << QStringLiteral("%1:%2").arg(target.address.toString()).arg(target.port);
        EXPECT_EQ(texts.join(','), QString::fromLatin1(c.parsed)) << c.text;
    }
}

TEST(OvDaemonNetworkOptions, TooManyTargetsAreRefused)
{
    QStringList items;
    for (int i = 0; i <= Options::maxTargets; ++i)
        items << QStringLiteral("127.0.0.1:%1").arg(20000 + i);
    QList<Options::Target> targets;
    QString error;
    EXPECT_FALSE(Options::parseTargets(items.join(','), &targets, &error));
    items.removeLast();
    EXPECT_TRUE(Options::parseTargets(items.join(','), &targets, &error));
    EXPECT_EQ(targets.size(), Options::maxTargets);
}

TEST(OvDaemonNetworkOptions, NodeNamesAreOneLineOfBoundedLength)
{
    const struct
    {
        QString text;
        bool accepted;
        QString name;
    } cases[] = {
        {QStringLiteral("  Stage Left  "), true, QStringLiteral("Stage Left")},
        {QStringLiteral("舞台-1"), true, QStringLiteral("舞台-1")},
        {QString(), true, QString()},
        {QString(Options::maxNodeNameLength, QLatin1Char('n')), true, QString(Options::maxNodeNameLength, QLatin1Char('n'))},
        {QString(Options::maxNodeNameLength + 1, QLatin1Char('n')), false, QString()},
        {QStringLiteral("two\nlines"), false, QString()},
        {QStringLiteral("bell\a"), false, QString()},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), false, QString()},
        {QStringLiteral("rtl") + QChar(0x202E), false, QString()},
    };
    for (const auto &c : cases) {
        QString name = QStringLiteral("kept");
        QString error;
        EXPECT_EQ(Options::parseNodeName(c.text, &name, &error), c.accepted) << c.text.toStdString();
        EXPECT_EQ(name, c.accepted ? c.name : QStringLiteral("kept")) << c.text.toStdString();
    }
}

TEST(OvDaemonNetworkOptions, DefaultsWhenNothingIsSet)
{
    QTemporaryDir root;
    OvConfiger settings(OvConfigLocations::underRoot(root.path(), QStringLiteral("Orvane Y4")));
    settings.loadConfig();
    QStringList problems;
    const Options options = Options::fromSettings(settings, &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_EQ(options.discoveryPort, 19090);
    EXPECT_TRUE(options.discoveryTargets.isEmpty());
    EXPECT_EQ(options.effectiveNodeName(), QSysInfo::machineHostName());
    EXPECT_EQ(options.tcpPort, 0);
    EXPECT_EQ(options.describe(), QStringLiteral("discovery port 19090, discovery targets the adapter's broadcast "
                                                 "address, node name \"%1\", TCP port chosen by the system")
                                      .arg(QSysInfo::machineHostName()));
}

TEST(OvDaemonNetworkOptions, StoredValuesAreReadAndBadOnesKeepTheirDefaults)
{
    QTemporaryDir root;
    const OvConfigLocations where = OvConfigLocations::underRoot(root.path(), QStringLiteral("Orvane Y4"));
    {
        OvConfiger writer(where);
        writer.loadConfig();
        writer.setConfigValue(QLatin1String(Options::discoveryPortKey()), 19191);
        writer.setConfigValue(QLatin1String(Options::discoveryTargetsKey()),
                              QStringList{QStringLiteral("127.0.0.1:19192"), QStringLiteral("127.0.0.1:19193")});
        writer.setConfigValue(QLatin1String(Options::nodeNameKey()), QStringLiteral("left"));
        writer.setConfigValue(QLatin1String(Options::tcpPortKey()), QStringLiteral("40001"));
    }
    OvConfiger settings(where);
    settings.loadConfig();
    QStringList problems;
    Options options = Options::fromSettings(settings, &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_EQ(options.describe(), QStringLiteral("discovery port 19191, discovery targets 127.0.0.1:19192,"
                                                 "127.0.0.1:19193, node name \"left\", TCP port 40001"));

    // One text holding the whole list reads the same.
    settings.setConfigValue(QLatin1String(Options::discoveryTargetsKey()), QStringLiteral("127.0.0.1:19192,127.0.0.1:19193"));
    EXPECT_EQ(Options::fromSettings(settings).discoveryTargets, options.discoveryTargets);

    settings.setConfigValue(QLatin1String(Options::discoveryPortKey()), 0);
    settings.setConfigValue(QLatin1String(Options::discoveryTargetsKey()), QStringLiteral("127.0.0.1"));
    settings.setConfigValue(QLatin1String(Options::nodeNameKey()), QStringLiteral("a\nb"));
    settings.setConfigValue(QLatin1String(Options::tcpPortKey()), QStringLiteral("port"));
    problems.clear();
    options = Options::fromSettings(settings, &problems);
    ASSERT_EQ(problems.size(), 4) << problems.join('\n').toStdString();
    for (const char *key : {Options::discoveryPortKey(), Options::discoveryTargetsKey(), Options::nodeNameKey(),
                            Options::tcpPortKey()})
        EXPECT_EQ(problems.filter(QLatin1String(key)).size(), 1) << key;
    EXPECT_EQ(options.discoveryPort, 19090);
    EXPECT_TRUE(options.discoveryTargets.isEmpty());
    EXPECT_TRUE(options.nodeName.isEmpty());
    EXPECT_EQ(options.tcpPort, 0);
}

TEST(OvDaemonNetworkOptions, TheCommandLineOverridesTheSettingsForTheRun)
{
    Options options;
    options.discoveryPort = 19191;
    options.nodeName = QStringLiteral("from settings");
    QString error;
    ASSERT_TRUE(options.applyArguments(command({"--tcp-port", "40002", "--discovery-targets=127.0.0.1:19194",
                                                "--node-name", "from the command line"}),
                                       &error))
        << error.toStdString();
    EXPECT_EQ(options.describe(), QStringLiteral("discovery port 19191, discovery targets 127.0.0.1:19194, node name "
                                                 "\"from the command line\", TCP port 40002"));
    ASSERT_TRUE(options.applyArguments(command({}), &error));
    EXPECT_EQ(options.tcpPort, 40002) << "no argument changes nothing";
}

TEST(OvDaemonNetworkOptions, RefusedArgumentsNameTheProblemAndChangeNothing)
{
    const struct
    {
        QStringList arguments;
        const char *named;
    } cases[] = {
        {{"--discovery-port", "0"}, "--discovery-port"},
        {{"--discovery-port"}, "discovery-port"},
        {{"--tcp-port", "65536"}, "--tcp-port"},
        {{"--discovery-targets", "127.0.0.1"}, "--discovery-targets"},
        {{"--node-name", "a\nb"}, "--node-name"},
        {{"--tcp-port", "40003", "--colour", "red"}, "colour"},
        {{"--tcp-port", "40003", "stray"}, "stray"},
    };
    for (const auto &c : cases) {
        Options options;
        options.tcpPort = 1234;
        QString error;
        EXPECT_FALSE(options.applyArguments(command(c.arguments), &error)) << c.named;
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
        EXPECT_EQ(options.tcpPort, 1234) << c.named;
        EXPECT_EQ(options.discoveryPort, 19090) << c.named;
    }
}
