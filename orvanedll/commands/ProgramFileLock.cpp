#include "commands/ProgramFileLock.h"

#include "programs/OvProgramFileItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Lock> lockRegistration(Lock::typeId);
}

Lock::Lock(const QString &fileGuid, bool locked)
    : m_fileGuid(fileGuid), m_locked(locked)
{
    argWriter().text(m_fileGuid).boolean(m_locked);
}

Lock::Lock(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_locked = reader.boolean();
    takeReadResult(reader);
}

void Lock::redo()
{
    if (OvProgramFileItem *file = findFile(m_fileGuid))
        file->setLocked(m_locked, true);
}

} // namespace CmdImpl::ProgramFile
