#pragma once
// What an "AudioPlay" pack holds, as the list takes it from a project file
// or a peer station: its entries (each with a GUID of its own, a known
// shortcut key or none, at most `mostEntries` of them) and the run state.
// Reading never fails; a pack of another name holds nothing.
#include "commands/OvAudioPlayManager.h"

#include "datapack/OvDataPack.h"

#include <QList>

class OvAudioPlayPack
{
public:
    static constexpr int mostEntries = 10000;

    struct RunState
    {
        QString currentGuid;
        bool playing = false;
        // 0 to 1000 of the current entry.
        int progress = 0;
        bool mute = false;
        int volume = 100;
    };

    static bool isAudioPlay(const OvDataPack &pack);
    static QList<AudioPlayItem__> entriesOf(const OvDataPack &pack);
    static RunState runStateOf(const OvDataPack &pack);
};
