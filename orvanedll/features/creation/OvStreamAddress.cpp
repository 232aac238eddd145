#include "features/creation/OvStreamAddress.h"

#include <QUrl>

bool OvStreamAddress::isAccepted(const QString &address)
{
    if (address.isEmpty() || address.size() > maxLength)
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    return schemes().contains(url.scheme().toLower()) && !url.host().isEmpty();
}

const QStringList &OvStreamAddress::schemes()
{
    static const QStringList known = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtsp"),
                                      QStringLiteral("rtmp")};
    return known;
}
