#pragma once
// Removes the render effect of a type from a program file's rectangle.
// Keys: 0 the file GUID, 1 the effect type.
#include "commands/OvProgramFileEffectCommand.h"

namespace CmdImpl::ProgramFile {

class RemoveEffect : public OvProgramFileEffectCommand
{
public:
    static constexpr int typeId = 520;

    RemoveEffect(const QString &fileGuid, int effectType);

    explicit RemoveEffect(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    int m_effectType = 0;
};

} // namespace CmdImpl::ProgramFile
