#include "features/creation/OvStreamAddress.h"

#include <QUrl>

bool OvStreamAddress::isAccepted(const QString &address)
{
    if (address.isEmpty() || address.size() > maxLength)
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    const bool known = scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("rtsp") || scheme == QLatin1String("rtmp");
    return known && !url.host().isEmpty();
}
