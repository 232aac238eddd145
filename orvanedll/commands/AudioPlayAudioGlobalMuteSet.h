#pragma once
// Mutes or unmutes the background audio.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AudioGlobalMuteSet : public AudioPlayCommand
{
public:
    explicit AudioGlobalMuteSet(bool mute);
    explicit AudioGlobalMuteSet(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AudioGlobalMuteSetId; }

private:
    bool m_mute = false;
};

} // namespace CmdImpl::AudioPlay
