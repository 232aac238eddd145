#pragma once
// Switches one key-frame effect kind of a program file on or off. A change
// of the volume line is recorded on the file.
#include "commands/EffectIds.h"
#include "commands/ObjectCommand.h"

class OvProgramFileItem;

namespace CmdImpl::Effect {

class EffectOnOff : public ObjectCommand
{
public:
    EffectOnOff(OvProgramFileItem *file, int kind, bool on);
    explicit EffectOnOff(const OvDataPack &pack);
    void redo() override;
    int type() const override { return EffectOnOffId; }
};

} // namespace CmdImpl::Effect
