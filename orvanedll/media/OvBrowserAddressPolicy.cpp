#include "media/OvBrowserAddressPolicy.h"

#include "media/BrowserParams.h"

#include "ovconfig/OvConfiger.h"

#include <QStringList>
#include <QUrl>

bool OvBrowserAddressPolicy::isAllowed(const QString &address)
{
    if (address.size() > BrowserParams::maxAddressLength)
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    static const QStringList never = {QString(), QStringLiteral("file"), QStringLiteral("javascript"),
                                      QStringLiteral("data"), QStringLiteral("vbscript")};
    if (never.contains(scheme))
        return false;
    const QStringList extra = OvConfiger::instance()->stringValue(QStringLiteral("BrowserExtraSchemes")).split(QLatin1Char(','));
    for (const QString &allowed : extra)
        if (allowed.trimmed().toLower() == scheme)
            return true;
    return false;
}

bool OvBrowserAddressPolicy::allows(const BrowserParams &params)
{
    for (const QString &address : params.addresses)
        if (!isAllowed(address))
            return false;
    return params.currentAddress.isEmpty() || isAllowed(params.currentAddress);
}
