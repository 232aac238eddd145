#pragma once
// Mutes or unmutes a program file. While "AudioMode" is 0 (one audible file
// per program), unmuting a file that has sound first mutes the program's
// other audible file. Keys: 0 the file GUID, 1 true to mute.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class SetMute : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 515;
    // Video, audio, capture, network stream and play list.
    static constexpr unsigned long soundTypes = 0x4A3;

    SetMute(const QString &fileGuid, bool mute);
    explicit SetMute(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    bool m_mute = false;
};

} // namespace CmdImpl::ProgramFile
