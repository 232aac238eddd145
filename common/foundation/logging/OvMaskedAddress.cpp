#include "logging/OvMaskedAddress.h"

namespace OvMaskedAddress {

QString masked(const QString &address)
{
    const int scheme = address.indexOf(QLatin1String("://"));
    const int start = scheme < 0 ? 0 : scheme + 3;
    // The user part ends at the last "@" before the path, so that an "@" in
    // the password does not cut it short.
    int end = address.indexOf(QLatin1Char('/'), start);
    if (end < 0)
        end = address.size();
    const int at = address.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at < start)
        return address;
    const int colon = address.indexOf(QLatin1Char(':'), start);
    if (colon < 0 || colon > at)
        return address;
    return address.left(colon + 1) + QStringLiteral("***") + address.mid(at);
}

QString maskedStreamKey(const QString &address)
{
    const QString shown = masked(address);
    const int scheme = shown.indexOf(QLatin1String("://"));
    const int path = shown.indexOf(QLatin1Char('/'), scheme < 0 ? 0 : scheme + 3);
    if (path < 0)
        return shown;
    const int key = shown.indexOf(QLatin1Char('/'), path + 1);
    if (key < 0 || key + 1 >= shown.size())
        return shown;
    return shown.left(key + 1) + QStringLiteral("***");
}

} // namespace OvMaskedAddress
