#include "remote/websocket/OvRemoteListenAddress.h"

#include "ovconfig/OvConfiger.h"

#include <QNetworkInterface>

QHostAddress OvRemoteListenAddress::resolve(const OvConfiger &settings)
{
    if (settings.getConfigBool(QLatin1String(listenAllKey)))
        return QHostAddress(QHostAddress::Any);
    const QString name = settings.stringValue(QLatin1String(interfaceKey)).trimmed();
    if (name.isEmpty())
        return QHostAddress(QHostAddress::LocalHost);
    return interfaceAddress(name);
}

QHostAddress OvRemoteListenAddress::interfaceAddress(const QString &interfaceName)
{
    const QList<QNetworkAddressEntry> entries = QNetworkInterface::interfaceFromName(interfaceName).addressEntries();
    for (const QNetworkAddressEntry &entry : entries)
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip();
    return entries.isEmpty() ? QHostAddress() : entries.first().ip();
}
