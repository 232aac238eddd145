#pragma once
// Switches the line editing of a program file's render effect of a type.
// Keys: 0 the file GUID, 1 the effect type, 2 on.
#include "commands/OvProgramFileEffectCommand.h"

namespace CmdImpl::ProgramFile {

class LineEditEffect : public OvProgramFileEffectCommand
{
public:
    static constexpr int typeId = 524;

    LineEditEffect(const QString &fileGuid, int effectType, bool on);

    explicit LineEditEffect(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    int m_effectType = 0;
    bool m_on = false;
};

} // namespace CmdImpl::ProgramFile
