#include "remote/cloud/OvCloudAddress.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

bool OvCloudAddress::isHostName(const QString &host)
{
    if (host.isEmpty())
        return false;
    if (!QHostAddress(host).isNull())
        return true;
    static const QRegularExpression label(QStringLiteral("^[a-z0-9]([-a-z0-9]{0,61}[a-z0-9])?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (host.size() > 253)
        return false;
    const QStringList labels = host.split(QLatin1Char('.'));
    for (const QString &each : labels)
        if (!label.match(each).hasMatch())
            return false;
    return true;
}

QUrl OvCloudAddress::parsed(const QString &address, QString *why)
{
    const auto refuse = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return QUrl();
    };
    const QString text = address.trimmed();
    if (text.isEmpty())
        return refuse("");
    const QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("ws://") + text, QUrl::StrictMode);
    if (!url.isValid())
        return refuse("the address is no URL");
    if (url.scheme() != QLatin1String("ws") && url.scheme() != QLatin1String("wss"))
        return refuse("only ws and wss addresses are allowed");
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return refuse("the address may name a host and a port only");
    // QUrl keeps IPv6 addresses without their brackets.
    if (!isHostName(url.host()))
        return refuse("the address names no host");
    if (url.port(defaultPort) <= 0)
        return refuse("the port is not one");
    return url;
}

QUrl OvCloudAddress::linkUrl(const QString &address, const QString &serial, QString *why)
{
    QUrl url = parsed(address, why);
    if (url.isEmpty())
        return QUrl();
    url.setPort(url.port(defaultPort));
    url.setPath(QString());
    const QByteArray params = QJsonDocument(QJsonObject{{QStringLiteral("name"), serial}, {QStringLiteral("run_state"), 1}})
                                  .toJson(QJsonDocument::Compact);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("from"), QStringLiteral("orvane"));
    // Encoded whole, so that no character of the serial can end the value.
    query.addQueryItem(QStringLiteral("params"), QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(params))));
    url.setQuery(query);
    return url;
}

QString OvCloudAddress::hostOf(const QString &address)
{
    return parsed(address, nullptr).host().toLower();
}
