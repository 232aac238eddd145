#pragma once
// Gives a program file's render effect the parameters of an effect pack
// (its "type" names the effect; "lineEdit" is a parameter here). Keys: 0 the
// file GUID, 1 the cover setting text; the effect pack is the argument
// pack's first child.
#include "commands/OvProgramFileEffectCommand.h"

namespace CmdImpl::ProgramFile {

class ModifyEffectEx : public OvProgramFileEffectCommand
{
public:
    static constexpr int typeId = 522;

    ModifyEffectEx(const QString &fileGuid, const QVariant &coverText, const OvDataPack &effect);

    explicit ModifyEffectEx(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    QVariant m_coverText;
    OvDataPack m_effect;
};

} // namespace CmdImpl::ProgramFile
