#include "commands/ProgramFileSetVolume.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<SetVolume> setVolumeRegistration(SetVolume::typeId);
}

SetVolume::SetVolume(const QString &fileGuid, int volume) : m_fileGuid(fileGuid), m_volume(volume)
{
    argWriter().text(m_fileGuid).integer(m_volume);
}

SetVolume::SetVolume(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_volume = reader.integer();
    takeReadResult(reader);
}

void SetVolume::redo()
{
    if (OvProgramFileItem *file = findFile(m_fileGuid))
        file->setVolume(float(m_volume), true, false);
}

} // namespace CmdImpl::ProgramFile
