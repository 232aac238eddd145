#pragma once
// Sets the volume of every sound card (0 to 100), writes "Volume", mutes at
// 0 and unmutes above it, and posts bus message 1011.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class SetVolume : public GlobalCtrlCommand
{
public:
    // Clamped to 0 .. 100.
    explicit SetVolume(int volume);
    explicit SetVolume(const OvDataPack &pack);
    void redo() override;
    int type() const override;
    int volume() const { return m_volume; }
    static int clampedVolume(qint64 volume);

private:
    int m_volume = 100;
};

} // namespace CmdImpl::GlobalCtrl
