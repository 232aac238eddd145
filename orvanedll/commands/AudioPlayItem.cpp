// The background-audio entry and its "playlistItem" pack; apart from the
// manager's seam, so that a reader of packs from peers needs nothing else.
#include "commands/OvAudioPlayManager.h"

#include "datapack/OvDataPack.h"
#include "logging/OvLogging.h"
#include "safeobject/OvGuid.h"

AudioPlayItem__::AudioPlayItem__() : guid(createGuid()) {}

bool AudioPlayItem__::isShortcutKey(int key)
{
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

bool AudioPlayItem__::operator==(const AudioPlayItem__ &other) const
{
    return guid == other.guid && name == other.name && path == other.path && duration == other.duration
        && volume == other.volume && shortCut == other.shortCut && mode == other.mode && missing == other.missing
        && played == other.played;
}

void AudioPlayItem__::kpack(OvDataPack &pack) const
{
    pack.setName(QStringLiteral("playlistItem"));
    pack.setValue(QStringLiteral("guid"), guid);
    pack.setValue(QStringLiteral("name"), name);
    pack.setValue(QStringLiteral("path"), path);
    pack.setValue(QStringLiteral("duration"), duration);
    pack.setValue(QStringLiteral("volume"), uint(qMax(0, volume)));
    pack.setValue(QStringLiteral("shortCut"), shortCut);
    pack.setValue(QStringLiteral("mode"), mode);
}

void AudioPlayItem__::kunpack(const OvDataPack &pack)
{
    if (pack.name() != QLatin1String("playlistItem")) {
        qCDebug(lcOrvane).noquote() << "AudioPlayItem__::kunpack -> invalid xml node: " << pack.name();
        return;
    }
    guid = pack.valueText(QStringLiteral("guid"));
    name = pack.valueText(QStringLiteral("name"));
    path = pack.valueText(QStringLiteral("path"));
    bool isNumber = false;
    const qulonglong length = pack.value(QStringLiteral("duration")).toULongLong(&isNumber);
    duration = isNumber && length <= 0xFFFFFFFFull ? qint64(length) : -1;
    volume = int(qMin(pack.value(QStringLiteral("volume")).toUInt(), 100u));
    // Kept as an 8-bit character; the list takes only digits and capitals.
    shortCut = pack.value(QStringLiteral("shortCut")).toInt() & 0xFF;
    mode = pack.value(QStringLiteral("mode")).toInt();
}
