#pragma once
// What the remote-control service hears of web pages: a web page item has
// loaded a page (its id and the address, fully encoded). The service installs
// its implementation while it runs; until then the built-in one drops the
// reports, as the service does when no client is signed in.
#include "shell/OvInstalledSeam.h"

#include <QString>

class OvWebPageReport : public OvInstalledSeam<OvWebPageReport>
{
public:
    virtual ~OvWebPageReport() = default;

    virtual void webPageLoaded(const QString &itemId, const QString &url)
    {
        Q_UNUSED(itemId)
        Q_UNUSED(url)
    }
};
