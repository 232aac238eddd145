#include "features/clickplay/OvClickPlaySuffixes.h"

#include "commands/OvAudioPlayManager.h"

QStringList OvClickPlaySuffixes::videoSuffixes()
{
    return OvAudioPlayManager::videoSuffixes();
}

QString OvClickPlaySuffixes::videoFilter(const QString &word)
{
    QString filter = word;
    for (const QString &suffix : videoSuffixes())
        filter += QStringLiteral("*.") + suffix + QLatin1Char(' ');
    return filter + QLatin1Char(')');
}
