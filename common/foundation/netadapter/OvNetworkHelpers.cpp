#include "netadapter/OvNetworkHelpers.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSerialPortInfo>

namespace {

// Parses a host address; IPv4 only in the full dotted form, because the
// system parser also takes shorthand ("10" -> 0.0.0.10) that nobody means in
// an address field.
bool parseStrictHostAddress(const QString &text, QHostAddress &address)
{
    if (text.isEmpty())
        return false;
    if (!text.contains(QLatin1Char(':'))) {
        static const QRegularExpression dotted(
            QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
        if (!dotted.match(text).hasMatch())
            return false;
    }
    return address.setAddress(text);
}

// Splits "host:port" or "[v6]:port"; a bare address is returned unchanged.
QString hostPartOfAddressText(const QString &text)
{
    if (text.startsWith(QLatin1Char('['))) {
        const int close = text.indexOf(QLatin1Char(']'));
        return close > 0 ? text.mid(1, close - 1) : QString();
    }
    if (text.count(QLatin1Char(':')) == 1)
        return text.left(text.indexOf(QLatin1Char(':')));
    return text;
}

} // namespace

bool isValidIpText(const QString &text)
{
    QHostAddress address;
    return parseStrictHostAddress(text.trimmed(), address);
}

bool isLoopbackText(const QString &text)
{
    if (text.isEmpty())
        return true;
    QHostAddress address;
    const QString trimmed = text.trimmed();
    if (parseStrictHostAddress(trimmed, address))
        return address.isLoopback();
    return parseStrictHostAddress(hostPartOfAddressText(trimmed), address) && address.isLoopback();
}

void listNetworkAdapters(QMap<QString, QString> &adapters)
{
    listNetworkAdapters(adapters, OvNetworkInterfaceInfo::systemInterfaces());
}

void listNetworkAdapters(QMap<QString, QString> &adapters,
                         const QList<OvNetworkInterfaceInfo> &interfaces)
{
    for (const OvNetworkInterfaceInfo &iface : interfaces) {
        if (iface.flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (!iface.firstIPv4Address().isNull())
            adapters[iface.humanReadableName] = iface.hardwareAddress;
    }
}

void listSerialPorts(QStringList &ports)
{
    const QList<QSerialPortInfo> all = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : all)
        ports.append(port.portName());
}

QString adapterIPv4Address(const QString &mac)
{
    return adapterIPv4Address(mac, OvNetworkInterfaceInfo::systemInterfaces());
}

QString adapterIPv4Address(const QString &mac, const QList<OvNetworkInterfaceInfo> &interfaces)
{
    for (const OvNetworkInterfaceInfo &iface : interfaces) {
        if (iface.hardwareAddress != mac)
            continue;
        const QHostAddress address = iface.firstIPv4Address();
        if (!address.isNull())
            return address.toString();
    }
    return QString();
}
