#include "app/OvDaemonNetworkOptions.h"

#include "ovconfig/OvConfiger.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

bool refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

QString settingText(const OvConfiger &settings, const char *key)
{
    const QVariant value = settings.value(QLatin1String(key));
    if (value.type() == QVariant::StringList || value.type() == QVariant::List)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString targetsText(const QList<OvDaemonNetworkOptions::Target> &targets)
{
    QStringList items;
    for (const OvDaemonNetworkOptions::Target &target : targets)
        items << QStringLiteral("%1:%2").arg(target.address.toString()).arg(target.port);
    return items.join(QLatin1Char(','));
}

} // namespace

const char *OvDaemonNetworkOptions::discoveryPortKey() { return "DaemonDiscoveryPort"; }
const char *OvDaemonNetworkOptions::discoveryTargetsKey() { return "DaemonDiscoveryTargets"; }
const char *OvDaemonNetworkOptions::nodeNameKey() { return "DaemonNodeName"; }
const char *OvDaemonNetworkOptions::tcpPortKey() { return "DaemonTcpPort"; }

bool OvDaemonNetworkOptions::parsePort(const QString &text, bool zeroAllowed, quint16 *port, QString *error)
{
    const QString digits = text.trimmed();
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,5}$"));
    if (!number.match(digits).hasMatch())
        return refuse(error, QStringLiteral("\"%1\" is not a port number").arg(text));
    const int value = digits.toInt();
    if (value > 65535 || (value == 0 && !zeroAllowed))
        return refuse(error, QStringLiteral("port %1 is out of range (%2 to 65535)").arg(value).arg(zeroAllowed ? 0 : 1));
    *port = quint16(value);
    return true;
}

bool OvDaemonNetworkOptions::parseTargets(const QString &text, QList<Target> *targets, QString *error)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QList<Target> parsed;
    for (const QString &item : text.split(separators, Qt::SkipEmptyParts)) {
        const int colon = item.lastIndexOf(QLatin1Char(':'));
        if (colon <= 0)
            return refuse(error, QStringLiteral("target \"%1\" is not address:port").arg(item));
        Target target;
        QString reason;
        if (!target.address.setAddress(item.left(colon)) || target.address.protocol() != QAbstractSocket::IPv4Protocol)
            return refuse(error, QStringLiteral("target \"%1\" does not name an IPv4 address").arg(item));
        if (!parsePort(item.mid(colon + 1), false, &target.port, &reason))
            return refuse(error, QStringLiteral("target \"%1\": %2").arg(item, reason));
        if (!parsed.contains(target))
            parsed << target;
        if (parsed.size() > maxTargets)
            return refuse(error, QStringLiteral("more than %1 discovery targets").arg(maxTargets));
    }
    *targets = parsed;
    return true;
}

bool OvDaemonNetworkOptions::parseNodeName(const QString &text, QString *name, QString *error)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() > maxNodeNameLength)
        return refuse(error, QStringLiteral("the node name is longer than %1 characters").arg(maxNodeNameLength));
    for (const QChar c : trimmed) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return refuse(error, QStringLiteral("the node name holds a control character"));
    }
    *name = trimmed;
    return true;
}

OvDaemonNetworkOptions OvDaemonNetworkOptions::fromSettings(const OvConfiger &settings, QStringList *problems)
{
    OvDaemonNetworkOptions options;
    auto note = [&](const char *key, const QString &reason) {
        if (problems)
            *problems << QStringLiteral("setting %1: %2; the default is used").arg(QLatin1String(key), reason);
    };
    QString reason;
    if (settings.isStored(QLatin1String(discoveryPortKey()))
        && !parsePort(settingText(settings, discoveryPortKey()), false, &options.discoveryPort, &reason))
        note(discoveryPortKey(), reason);
    if (!parseTargets(settingText(settings, discoveryTargetsKey()), &options.discoveryTargets, &reason))
        note(discoveryTargetsKey(), reason);
    if (!parseNodeName(settingText(settings, nodeNameKey()), &options.nodeName, &reason))
        note(nodeNameKey(), reason);
    if (settings.isStored(QLatin1String(tcpPortKey()))
        && !parsePort(settingText(settings, tcpPortKey()), true, &options.tcpPort, &reason))
        note(tcpPortKey(), reason);
    return options;
}

bool OvDaemonNetworkOptions::applyArguments(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    const QCommandLineOption discoveryPortOption(QStringLiteral("discovery-port"),
                                                 QStringLiteral("UDP port of peer discovery"), QStringLiteral("port"));
    const QCommandLineOption targetsOption(QStringLiteral("discovery-targets"),
                                           QStringLiteral("address:port list to send discovery to"),
                                           QStringLiteral("list"));
    const QCommandLineOption nodeNameOption(QStringLiteral("node-name"), QStringLiteral("name of this node"),
                                            QStringLiteral("name"));
    const QCommandLineOption tcpPortOption(QStringLiteral("tcp-port"), QStringLiteral("TCP port of the peer channels"),
                                           QStringLiteral("port"));
    parser.addOptions({discoveryPortOption, targetsOption, nodeNameOption, tcpPortOption});
    if (!parser.parse(arguments))
        return refuse(error, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(error, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

    OvDaemonNetworkOptions changed = *this;
    QString reason;
    auto bad = [&](const QCommandLineOption &option) {
        return refuse(error, QStringLiteral("--%1: %2").arg(option.names().first(), reason));
    };
    if (parser.isSet(discoveryPortOption)
        && !parsePort(parser.value(discoveryPortOption), false, &changed.discoveryPort, &reason))
        return bad(discoveryPortOption);
    if (parser.isSet(targetsOption) && !parseTargets(parser.value(targetsOption), &changed.discoveryTargets, &reason))
        return bad(targetsOption);
    if (parser.isSet(nodeNameOption) && !parseNodeName(parser.value(nodeNameOption), &changed.nodeName, &reason))
        return bad(nodeNameOption);
    if (parser.isSet(tcpPortOption) && !parsePort(parser.value(tcpPortOption), true, &changed.tcpPort, &reason))
        return bad(tcpPortOption);
    *this = changed;
    return true;
}

QString OvDaemonNetworkOptions::effectiveNodeName() const
{
    return nodeName.isEmpty() ? QSysInfo::machineHostName() : nodeName;
}

QString OvDaemonNetworkOptions::describe() const
{
    return QStringLiteral("discovery port %1, discovery targets %2, node name \"%3\", TCP port %4")
        .arg(QString::number(discoveryPort),
             discoveryTargets.isEmpty() ? QStringLiteral("the adapter's broadcast address") : targetsText(discoveryTargets),
             effectiveNodeName(),
             tcpPort == 0 ? QStringLiteral("chosen by the system") : QString::number(tcpPort));
}
