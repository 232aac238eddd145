#include "commands/ProgramFileSeek.h"

#include "programs/OvProgramFileItem.h"
#include "programs/ProgramCommand.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Seek> fileSeekRegistration(Seek::typeId);
}

Seek::Seek(const QString &fileGuid, qint64 position) : m_fileGuid(fileGuid), m_position(position)
{
    argWriter().text(m_fileGuid).int64(m_position);
}

Seek::Seek(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    read(pack);
}

void Seek::read(const OvDataPack &pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_position = reader.int64();
    takeReadResult(reader);
}

bool Seek::canExecute()
{
    if (!OvProgramFileCommand::canExecute())
        return false;
    // Positions past any show's length would overflow the player's clock
    // arithmetic; a peer's pack is taken as it came.
    if (m_position < 0 || m_position > ProgramCommand::longestTimeMs) {
        qCDebug(lcOrvane) << "Command" << type() << "refused: position" << m_position << "out of range";
        return false;
    }
    if (findFile(m_fileGuid))
        return true;
    qCDebug(lcOrvane) << "Command" << type() << "refused: no program file" << m_fileGuid.left(64);
    return false;
}

// Only a seek of the same file is absorbed: a seek of another file posted
// behind it must still run, or that file would stay where it was.
bool Seek::mergeWith(const OvCMD::CommandPtr &newer)
{
    const auto *other = dynamic_cast<const Seek *>(newer.get());
    if (!other || other->type() != typeId || other->m_fileGuid != m_fileGuid)
        return false;
    replaceArgs(other->args());
    read(args());
    return true;
}

void Seek::redo()
{
    if (!findFile(m_fileGuid))
        return;
    splitPreeditCores({findFile(m_fileGuid)});
    const qint64 clock = nextFrameTime(2);
    if (OvProgramFileItem *file = findFile(m_fileGuid))
        file->seekCore(m_position, clock);
}

} // namespace CmdImpl::ProgramFile
