#pragma once
// Gives one program file a core object of its own again: the old one goes,
// the media makes a new one, and once it has opened the file's play
// property, sound card and channels come back and its clones in the same
// program follow it. Built from a pack only. Keys: 0 the file GUID.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class ReplaceNewCore : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 530;

    explicit ReplaceNewCore(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
};

} // namespace CmdImpl::ProgramFile
