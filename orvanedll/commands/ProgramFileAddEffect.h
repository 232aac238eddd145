#pragma once
// Adds a render effect of a type with a parameter list to a program file's
// rectangle (the Cover effect takes the file's cover settings instead, the
// Marquee gets its colour strip). Built only from a pack. Keys: 0 the file
// GUID, 1 the effect type, 2 the parameters (name under "_key0", value under
// "_key1" of each element).
#include "commands/OvProgramFileEffectCommand.h"

namespace CmdImpl::ProgramFile {

class AddEffect : public OvProgramFileEffectCommand
{
public:
    static constexpr int typeId = 518;


    explicit AddEffect(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    int m_effectType = 0;
    QList<RenderEffectParam> m_params;
};

} // namespace CmdImpl::ProgramFile
