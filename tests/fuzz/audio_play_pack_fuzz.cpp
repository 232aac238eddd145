// Fuzz target: the "AudioPlay" pack of a project a peer station sends, as
// the background-audio list takes it (the data-stream form, run-time values
// included). Any bytes read or stop, never crash; the list holds at most
// its limit of entries, every entry a GUID of its own and a shortcut that is
// a digit, a capital letter or none; the run state stays in its ranges; and
// the entries written back read the same.
#include "OvFuzzQt.h"

#include "features/audio/play/OvAudioPlayPack.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return 0;
    const QList<AudioPlayItem__> entries = OvAudioPlayPack::entriesOf(pack);
    OvFuzz::require(entries.size() <= OvAudioPlayPack::mostEntries);
    QSet<QString> guids;
    OvDataPack again;
    again.setName(QStringLiteral("AudioPlay"));
    for (const AudioPlayItem__ &item : entries) {
        OvFuzz::require(!item.guid.isEmpty() && !guids.contains(item.guid));
        guids.insert(item.guid);
        OvFuzz::require(item.shortCut == 0 || AudioPlayItem__::isShortcutKey(item.shortCut));
        OvFuzz::require(item.volume >= 0 && item.volume <= 100);
        OvFuzz::require(item.duration >= -1 && item.duration <= 0xFFFFFFFFLL);
        OvDataPack child;
        item.kpack(child);
        again.appendChild(child);
    }
    const OvAudioPlayPack::RunState run = OvAudioPlayPack::runStateOf(pack);
    OvFuzz::require(run.progress >= 0 && run.progress <= 1000);
    OvFuzz::require(run.volume >= 0 && run.volume <= 100);
    const QList<AudioPlayItem__> reread = OvAudioPlayPack::entriesOf(OvDataPack::fromByteArray(OvDataPack::toByteArray(again)));
    OvFuzz::require(reread.size() == entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const AudioPlayItem__ &a = entries.at(i);
        const AudioPlayItem__ &b = reread.at(i);
        OvFuzz::require(a.guid == b.guid && a.name == b.name && a.path == b.path && a.duration == b.duration
                        && a.volume == b.volume && a.shortCut == b.shortCut && a.mode == b.mode);
    }
    return 0;
}
