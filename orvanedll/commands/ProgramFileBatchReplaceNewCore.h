#pragma once
// Gives a list of program files core objects of their own again, then
// waits (at most 10 s) until their program has loaded before their sound
// comes back and their clones follow. A GUID that names no file ends the
// command there. Keys: 0 the file GUIDs.
#include "commands/OvProgramFileCommand.h"

#include <QStringList>

namespace CmdImpl::ProgramFile {

class BatchReplaceNewCore : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 531;
    static constexpr int loadWaitMs = 10000;

    explicit BatchReplaceNewCore(const QStringList &fileGuids);
    explicit BatchReplaceNewCore(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QStringList m_fileGuids;
};

} // namespace CmdImpl::ProgramFile
