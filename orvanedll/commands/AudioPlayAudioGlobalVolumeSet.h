#pragma once
// The global volume of the background audio (the manager clamps it).
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AudioGlobalVolumeSet : public AudioPlayCommand
{
public:
    explicit AudioGlobalVolumeSet(int volume);
    explicit AudioGlobalVolumeSet(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AudioGlobalVolumeSetId; }

private:
    int m_volume = 100;
};

} // namespace CmdImpl::AudioPlay
