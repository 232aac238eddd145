#pragma once
// Removes a program file for good. When it was its program's main file, the
// program's first remaining file becomes the main file. Keys: 0 the file
// GUID.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class Remove : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 503;

    explicit Remove(const QString &fileGuid);
    explicit Remove(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
};

} // namespace CmdImpl::ProgramFile
