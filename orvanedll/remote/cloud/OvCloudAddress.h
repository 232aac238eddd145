#pragma once
// Where the cloud-platform link goes. The address setting names the
// platform's host: a host name or IP address, with an optional port (7200
// when none) and an optional scheme, "ws" (the default) or "wss" (TLS with
// the system's certificate checks). Nothing else may ride in it: a path,
// query, fragment or user name makes the address invalid, so a setting can
// never change what the link asks for. The serial goes in the query, as
// from=orvane&params={"name":"<serial>","run_state":1}, encoded as a query
// value.
#include <QString>
#include <QUrl>

class OvCloudAddress
{
public:
    static constexpr int defaultPort = 7200;

    // The link's URL; an empty URL, with the reason in `why`, when the
    // address is not one (an empty address gives an empty URL and reason).
    static QUrl linkUrl(const QString &address, const QString &serial, QString *why = nullptr);
    // The host the address names (lower case), empty when it is invalid.
    static QString hostOf(const QString &address);
    // A DNS host name of labels joined by dots, or an IPv4 or IPv6 address.
    static bool isHostName(const QString &host);

private:
    static QUrl parsed(const QString &address, QString *why);
};
