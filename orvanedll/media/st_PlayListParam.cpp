#include "media/st_PlayListParam.h"

void st_PlayListParam::_PlayItemInfo::pack(OvDataPack pack) const
{
    pack.setName(QStringLiteral("file"));
    pack.setValue(QStringLiteral("resourceid"), resourceid);
    pack.setValue(QStringLiteral("path"), path);
    pack.setValue(QStringLiteral("playTimeType"), playTimeType);
    pack.setValue(QStringLiteral("times"), times);
    pack.setValue(QStringLiteral("llPlayDuration"), llPlayDuration);
    pack.setValue(QStringLiteral("enterEffect"), enterEffect);
    pack.setValue(QStringLiteral("leaveEffect"), leaveEffect);
    pack.setValue(QStringLiteral("enterDuration"), enterDuration);
    pack.setValue(QStringLiteral("leaveDuration"), leaveDuration);
}

void st_PlayListParam::_PlayItemInfo::unpack(const OvDataPack &pack)
{
    const auto read = [&pack](const char *key, const QVariant &fallback) {
        return pack.value(QString::fromLatin1(key), fallback);
    };
    resourceid = read("resourceid", QString()).toString();
    path = read("path", QString()).toString();
    playTimeType = read("playTimeType", 1).toInt();
    times = read("times", 1).toInt();
    llPlayDuration = read("llPlayDuration", 6000).toLongLong();
    enterEffect = read("enterEffect", 0).toInt();
    leaveEffect = read("leaveEffect", 0).toInt();
    enterDuration = read("enterDuration", 500).toInt();
    leaveDuration = read("leaveDuration", 500).toInt();
}

void st_PlayListParam::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    pack.setValue(QStringLiteral("matchingSystemTime"), matchingSystemTime);
    for (const _PlayItemInfo &entry : entries) {
        OvDataPack child;
        entry.pack(child);
        pack.appendChild(child);
    }
}

void st_PlayListParam::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    entries.clear();
    for (int i = 0; i < pack.childCount(); ++i) {
        _PlayItemInfo entry;
        entry.unpack(pack.childAt(i));
        entries.append(entry);
    }
    matchingSystemTime = pack.value(QStringLiteral("matchingSystemTime")).toBool();
}
