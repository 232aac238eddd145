#pragma once
// Seeks one program file to a position (ms), two frames ahead on each
// station's own player clock. A seek posted while an earlier one of the same
// file still waits takes its place, so a burst of seeks runs (and reaches
// the peers) once, with the newest position. Keys: 0 the file GUID, 1 the
// position.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class Seek : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 512;

    Seek(const QString &fileGuid, qint64 position);
    explicit Seek(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return typeId; }
    bool mergeWith(const OvCMD::CommandPtr &newer) override;

    QString fileGuid() const { return m_fileGuid; }
    qint64 position() const { return m_position; }

private:
    void read(const OvDataPack &pack);

    QString m_fileGuid;
    qint64 m_position = 0;
};

} // namespace CmdImpl::ProgramFile
