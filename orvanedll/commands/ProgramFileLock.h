#pragma once
// Locks or unlocks a program file (its rectangle can then not be edited).
// Keys: 0 the file GUID, 1 locked.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class Lock : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 527;

    Lock(const QString &fileGuid, bool locked);
    explicit Lock(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    bool m_locked = false;
};

} // namespace CmdImpl::ProgramFile
