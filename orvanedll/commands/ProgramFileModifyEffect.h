#pragma once
// Gives the render effect of a type new parameters (the Cover effect from
// the cover setting text). Built only from a pack. Keys: 0 the file GUID,
// 1 the type, 2 the parameters (as AddEffect's), 3 the cover setting text.
#include "commands/OvProgramFileEffectCommand.h"

namespace CmdImpl::ProgramFile {

class ModifyEffect : public OvProgramFileEffectCommand
{
public:
    static constexpr int typeId = 521;


    explicit ModifyEffect(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    int m_effectType = 0;
    QList<RenderEffectParam> m_params;
    QVariant m_coverText;
};

} // namespace CmdImpl::ProgramFile
