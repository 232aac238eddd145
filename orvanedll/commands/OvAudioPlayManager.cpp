#include "commands/OvAudioPlayManager.h"

#include "datapack/OvDataPack.h"
#include "logging/OvLogging.h"

void AudioPlayItem__::toPack(OvDataPack &pack) const
{
    pack.setName(QStringLiteral("playlistItem"));
    pack.setValue(QStringLiteral("guid"), guid);
    pack.setValue(QStringLiteral("name"), name);
    pack.setValue(QStringLiteral("path"), path);
    pack.setValue(QStringLiteral("duration"), duration);
    pack.setValue(QStringLiteral("volume"), volume);
    pack.setValue(QStringLiteral("shortCut"), shortCut);
    pack.setValue(QStringLiteral("mode"), mode);
}

void AudioPlayItem__::fromPack(const OvDataPack &pack)
{
    guid = pack.valueText(QStringLiteral("guid"));
    name = pack.valueText(QStringLiteral("name"));
    path = pack.valueText(QStringLiteral("path"));
    duration = pack.value(QStringLiteral("duration")).toLongLong();
    volume = pack.value(QStringLiteral("volume"), 100).toInt();
    shortCut = pack.value(QStringLiteral("shortCut")).toInt();
    mode = pack.value(QStringLiteral("mode"), 1).toInt();
}

void OvAudioPlayManager::addAudioItems(const QString &, const QString &path)
{
    qCInfo(lcOrvane).noquote() << "Background audio" << path << "not added: background audio is not in this build";
}
