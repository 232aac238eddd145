#pragma once
// Mutes or unmutes every sound card, writes "Mute" (and, during a black-out,
// the mute state the end of the black-out restores) and posts bus message 1012.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class SetMute : public GlobalCtrlCommand
{
public:
    explicit SetMute(bool mute);
    explicit SetMute(const OvDataPack &pack);
    void redo() override;
    int type() const override;
    bool mute() const { return m_mute; }

private:
    bool m_mute = false;
};

} // namespace CmdImpl::GlobalCtrl
