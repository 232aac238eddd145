#pragma once
// Base of the background-audio commands: they name play-list entries by
// GUID and find them in the manager's list when they run. Sent to backups
// and displays.
#include "commands/GlobalCtrlCommand.h"

#include "commands/OvAudioPlayManager.h"

namespace CmdImpl::AudioPlay {

enum TypeId : int {
    AddAudioItemId = 801,
    RemoveAudioItemId = 802,
    AudioItemSelectId = 803,
    AudioItemPlayPauseId = 804,
    AudioItemStopId = 805,
    AudioItemSeekId = 806,
    AudioItemBaseSetId = 807,
    AudioGlobalVolumeSetId = 808,
    AudioGlobalMuteSetId = 809,
    AudioResetPlayedStateId = 810,
};
// Entries one command may name.
constexpr int MostEntries = 10000;

class AudioPlayCommand : public GlobalCtrl::GlobalCtrlCommand
{
public:
    AudioPlayCommand() = default;
    AudioPlayCommand(const OvDataPack &pack, int argumentCount) : GlobalCtrlCommand(pack, argumentCount) {}

    static OvAudioPlayManager *manager() { return OvAudioPlayManager::instance(); }
    // The index of the first entry with the GUID in the list, -1 for none.
    static int indexOf(const QList<AudioPlayItem__> &list, const QString &guid);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x05); }
};

} // namespace CmdImpl::AudioPlay
