#pragma once
// Makes the entry current and plays it.
#include "commands/AudioPlayCommand.h"

namespace CmdImpl::AudioPlay {

class AudioItemSelect : public AudioPlayCommand
{
public:
    explicit AudioItemSelect(const QString &guid);
    explicit AudioItemSelect(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AudioItemSelectId; }

private:
    QString m_guid;
};

} // namespace CmdImpl::AudioPlay
