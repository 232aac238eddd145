#pragma once
// Switches optimisation off for every optimised picture (command 260; no
// arguments). The issuing station shows it in the progress dialog.
#include "commands/OvContentCommand.h"

namespace CmdImpl::Media {

class CancelImageOptimize : public OvContentCommand
{
public:
    static constexpr int typeId = 260;

    CancelImageOptimize() = default;
    explicit CancelImageOptimize(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
};

} // namespace CmdImpl::Media
