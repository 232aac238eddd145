#pragma once
// Seeks one file of a program, named by the program's and the file's GUID;
// refused when either is gone.
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

class OvProgramFileItem;

namespace CmdImpl::ProgramFile {

class Seek : public ProgramCommand
{
public:
    Seek(const QString &programGuid, const QString &fileGuid, qint64 position);
    explicit Seek(const OvDataPack &pack) : ProgramCommand(pack) {}
    bool canExecute() override;
    void redo() override;
    int type() const override { return ProgramFileSeekId; }

private:
    OvProgramFileItem *file() const;
};

} // namespace CmdImpl::ProgramFile
