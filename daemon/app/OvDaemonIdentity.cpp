#include "app/OvDaemonIdentity.h"

namespace {

constexpr int versionMajor = 5;
constexpr int versionMinor = 1;
constexpr int versionPatch = 0;

} // namespace

QString OvDaemonIdentity::productWord()
{
    return QStringLiteral("OrvaneY4");
}

QString OvDaemonIdentity::productText()
{
    return QStringLiteral("Orvane Y4");
}

QString OvDaemonIdentity::version()
{
    return QStringLiteral("%1.%2.%3").arg(versionMajor).arg(versionMinor).arg(versionPatch);
}

QString OvDaemonIdentity::instanceLockName()
{
    return QStringLiteral("%1_Daemon_%2").arg(productWord(), version());
}

QString OvDaemonIdentity::logonTaskName()
{
    return QStringLiteral("OvDaemon_") + productText();
}

QString OvDaemonIdentity::mainProgramName()
{
    return QStringLiteral("Orvane");
}

QString OvDaemonIdentity::settingsRoot()
{
    return QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\") + mainProgramName();
}
