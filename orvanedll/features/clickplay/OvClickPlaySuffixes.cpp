#include "features/clickplay/OvClickPlaySuffixes.h"

QStringList OvClickPlaySuffixes::videoSuffixes()
{
    return QStringLiteral("mp4,avi,mkv,flv,mov,wmv,asf,mpeg,mpg,tp,ts,mts,m2ts,vob,rmvb,rm,ram,divx,evo,ogm,m1v,m4v,"
                          "mpe,3gp,webm")
        .split(QLatin1Char(','));
}

QString OvClickPlaySuffixes::videoFilter(const QString &word)
{
    QString filter = word;
    for (const QString &suffix : videoSuffixes())
        filter += QStringLiteral("*.") + suffix + QLatin1Char(' ');
    return filter + QLatin1Char(')');
}
