#pragma once
// The addresses a remote client may give a web page: valid http and https
// ones only, and whether a new one names the page already shown (host,
// port, path, query and fragment compared as parsed, the scheme ignored).
#include <QString>

class OvRemoteWebAddress
{
public:
    static bool isLoadable(const QString &address);
    static bool isSamePage(const QString &present, const QString &asked);
};
