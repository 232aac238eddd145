#pragma once
// A change of a key-frame effect: the file's item of the kind takes the
// "effectItem" pack the command wraps (the kind is switched on when it is
// off); a volume line's change is recorded on the file. A pack of another
// kind, or a kind outside 0..25, changes nothing and is logged.
#include "commands/EffectIds.h"
#include "commands/ObjectCommand.h"

class OvProgramFileItem;

namespace CmdImpl::Effect {

class EffectUpdate : public ObjectCommand
{
public:
    EffectUpdate(OvProgramFileItem *file, int kind, const OvDataPack &effectItem);
    explicit EffectUpdate(const OvDataPack &pack);
    void redo() override;
    int type() const override { return EffectUpdateId; }
    OvDataPack effectPack() const { return wrappedArgument(2); }
};

} // namespace CmdImpl::Effect
