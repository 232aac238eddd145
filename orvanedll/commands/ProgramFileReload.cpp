#include "commands/ProgramFileReload.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Reload> reloadRegistration(Reload::typeId);
}

Reload::Reload(const QString &fileGuid) : m_fileGuid(fileGuid)
{
    argWriter().text(m_fileGuid);
}

Reload::Reload(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    takeReadResult(reader);
}

void Reload::redo()
{
    if (OvProgramFileItem *file = findFile(m_fileGuid))
        file->reopenCore();
}

} // namespace CmdImpl::ProgramFile
