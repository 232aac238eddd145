#include "features/audio/play/OvAudioPlayPack.h"

#include "logging/OvLogging.h"
#include "safeobject/OvGuid.h"

#include <QFile>
#include <QSet>

bool OvAudioPlayPack::isAudioPlay(const OvDataPack &pack)
{
    return pack.isValid() && pack.name() == QLatin1String("AudioPlay");
}

QList<AudioPlayItem__> OvAudioPlayPack::entriesOf(const OvDataPack &pack)
{
    QList<AudioPlayItem__> entries;
    if (!isAudioPlay(pack))
        return entries;
    QSet<QString> guids;
    for (const OvDataPack &child : pack.children()) {
        if (child.name() != QLatin1String("playlistItem"))
            continue;
        if (entries.size() >= mostEntries) {
            qCWarning(lcOrvane) << "Background audio: a list of more than" << mostEntries << "entries is cut there";
            break;
        }
        AudioPlayItem__ item;
        item.kunpack(child);
        // Commands name entries by GUID: each keeps one of its own.
        if (item.guid.isEmpty() || guids.contains(item.guid))
            item.guid = createGuid();
        guids.insert(item.guid);
        if (!AudioPlayItem__::isShortcutKey(item.shortCut))
            item.shortCut = 0;
        item.missing = !QFile::exists(item.path);
        item.played = false;
        entries.append(item);
    }
    return entries;
}

OvAudioPlayPack::RunState OvAudioPlayPack::runStateOf(const OvDataPack &pack)
{
    RunState state;
    state.currentGuid = pack.runtimeValue(QStringLiteral("runtime_curPlayGuid"), QStringLiteral("{nullptr_guid}")).toString();
    state.playing = pack.runtimeValue(QStringLiteral("runtime_bPlay"), false).toBool();
    state.progress = qBound(0, pack.runtimeValue(QStringLiteral("runtime_llCurPos"), 0).toInt(), 1000);
    // The file keeps volume and mute as plain values; a peer's run-time
    // values win.
    state.mute = pack.runtimeValue(QStringLiteral("runtime_bMute"), pack.value(QStringLiteral("mute"), false)).toBool();
    state.volume =
        qBound(0, pack.runtimeValue(QStringLiteral("runtime_iVolume"), pack.value(QStringLiteral("volume"), 100)).toInt(), 100);
    return state;
}
