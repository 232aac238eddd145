#pragma once
// Seeks the named entry (made current first) to a progress value.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AudioItemSeek : public AudioPlayCommand
{
public:
    AudioItemSeek(const QString &guid, int progress);
    explicit AudioItemSeek(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AudioItemSeekId; }

private:
    QString m_guid;
    int m_progress = 0;
};

} // namespace CmdImpl::AudioPlay
