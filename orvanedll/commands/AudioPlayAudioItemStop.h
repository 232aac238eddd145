#pragma once
// Stops the player; a named entry that is not current is made current
// first, so it ends as the current, stopped entry.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AudioItemStop : public AudioPlayCommand
{
public:
    explicit AudioItemStop(const QString &guid);
    explicit AudioItemStop(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AudioItemStopId; }

private:
    QString m_guid;
};

} // namespace CmdImpl::AudioPlay
