#pragma once
// Plays or pauses the player when the GUID names an entry; the current
// entry plays (the first when none is), not necessarily the named one.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AudioItemPlayPause : public AudioPlayCommand
{
public:
    AudioItemPlayPause(const QString &guid, bool play);
    explicit AudioItemPlayPause(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AudioItemPlayPauseId; }

private:
    QString m_guid;
    bool m_play = false;
};

} // namespace CmdImpl::AudioPlay
