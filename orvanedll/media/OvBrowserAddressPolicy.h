#pragma once
// Which addresses a web page item may hand to its runner: http and https
// URLs with a host, and the schemes the setting "BrowserExtraSchemes" lists
// (comma-separated); never a local file or a script, whoever asks.
#include <QString>

struct BrowserParams;

class OvBrowserAddressPolicy
{
public:
    static bool isAllowed(const QString &address);
    // Every address of the record, and its current one, is allowed.
    static bool allows(const BrowserParams &params);
};
