#pragma once
// Sets a program file's volume; the file ignores its current volume.
// Keys: 0 the file GUID, 1 the volume.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class SetVolume : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 514;

    SetVolume(const QString &fileGuid, int volume);
    explicit SetVolume(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    QString fileGuid() const { return m_fileGuid; }
    int volume() const { return m_volume; }

private:
    QString m_fileGuid;
    int m_volume = 0;
};

} // namespace CmdImpl::ProgramFile
