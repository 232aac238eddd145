#include "features/clickplay/OvClickPlaySuffixes.h"

#include "library/OvMediaKinds.h"
#include "media/E_MediaType.h"

QStringList OvClickPlaySuffixes::videoSuffixes()
{
    // The background audio takes its video suffixes from the same entry.
    return OvMediaKinds::fileSuffixesOfType(MT_Video);
}

QString OvClickPlaySuffixes::videoFilter(const QString &word)
{
    QString filter = word;
    for (const QString &suffix : videoSuffixes())
        filter += QStringLiteral("*.") + suffix + QLatin1Char(' ');
    return filter + QLatin1Char(')');
}
