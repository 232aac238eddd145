#pragma once
// Reopens a program file's core object: every file showing it is marked,
// their sound leaves the mixer, and after a pause of half a second the
// media opens the same object again. Keys: 0 the file GUID.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class Reload : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 529;

    explicit Reload(const QString &fileGuid);
    explicit Reload(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
};

} // namespace CmdImpl::ProgramFile
