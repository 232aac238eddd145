#pragma once
// Switches a program file's render effect of a type on or off.
// Keys: 0 the file GUID, 1 the effect type, 2 on.
#include "commands/OvProgramFileEffectCommand.h"

namespace CmdImpl::ProgramFile {

class EnableEffect : public OvProgramFileEffectCommand
{
public:
    static constexpr int typeId = 523;

    EnableEffect(const QString &fileGuid, int effectType, bool enabled);

    explicit EnableEffect(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    int m_effectType = 0;
    bool m_enabled = false;
};

} // namespace CmdImpl::ProgramFile
