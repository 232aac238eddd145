#include "remote/websocket/OvRemoteWebAddress.h"

#include "media/OvBrowserAddressPolicy.h"

#include <QUrl>

// Only http and https, whatever else the web pages allow.
bool OvRemoteWebAddress::isLoadable(const QString &address)
{
    const QString scheme = QUrl(address, QUrl::StrictMode).scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && OvBrowserAddressPolicy::isAllowed(address);
}

bool OvRemoteWebAddress::isSamePage(const QString &present, const QString &asked)
{
    const QUrl a(present, QUrl::TolerantMode);
    const QUrl b(asked, QUrl::TolerantMode);
    // A port written out as its scheme's own counts as none.
    const auto portOf = [](const QUrl &url) {
        const int standard = url.scheme().toLower() == QLatin1String("https") ? 443 : 80;
        return url.port(-1) == standard ? -1 : url.port(-1);
    };
    return a.host(QUrl::FullyEncoded) == b.host(QUrl::FullyEncoded) && portOf(a) == portOf(b)
           && a.path(QUrl::FullyEncoded) == b.path(QUrl::FullyEncoded) && a.query(QUrl::FullyEncoded) == b.query(QUrl::FullyEncoded)
           && a.fragment(QUrl::FullyEncoded) == b.fragment(QUrl::FullyEncoded);
}
