#pragma once
// The settings store of a test process: made under a temporary folder before
// anything else asks for it, so tests never touch the user's settings.
#include "ovconfig/OvConfiger.h"

#include <QTemporaryDir>

inline OvConfiger *testSettings()
{
    static QTemporaryDir home;
    static const bool redirected = [] {
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, home.path().toLocal8Bit() + '/' + variable);
        return true;
    }();
    Q_UNUSED(redirected);
    return OvConfiger::instance();
}

inline void setSyncCommandEnable(const QVariant &value)
{
    testSettings()->setConfigValue(QStringLiteral("SyncCommandEnable"), value);
}
