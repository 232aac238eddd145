#pragma once
// Clears the played mark of every entry but the current one.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AudioResetPlayedState : public AudioPlayCommand
{
public:
    AudioResetPlayedState() = default;
    explicit AudioResetPlayedState(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AudioResetPlayedStateId; }

private:

};

} // namespace CmdImpl::AudioPlay
