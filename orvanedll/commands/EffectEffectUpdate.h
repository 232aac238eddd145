#pragma once
// A peer's change of a key-frame effect. The line itself travels with the
// program file; only a volume line's change is recorded on the file here.
#include "commands/EffectIds.h"
#include "commands/ObjectCommand.h"

namespace CmdImpl::Effect {

class EffectUpdate : public ObjectCommand
{
public:
    explicit EffectUpdate(const OvDataPack &pack);
    void redo() override;
    int type() const override { return EffectUpdateId; }
    OvDataPack effectPack() const { return wrappedArgument(2); }
};

} // namespace CmdImpl::Effect
