#pragma once
// Switches one key-frame effect kind of a program file on or off; the time
// line records a change of the volume kind on the file. A missing file or a
// kind outside 0..25 changes nothing and is logged.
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
