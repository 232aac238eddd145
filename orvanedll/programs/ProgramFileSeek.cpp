#include "programs/ProgramFileSeek.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Seek> fileSeekRegistration(ProgramFileSeekId);
}

Seek::Seek(const QString &programGuid, const QString &fileGuid, qint64 position) : ProgramCommand(programGuid)
{
    args().setValue(ProgramArgs::file, fileGuid);
    args().setValue(ProgramArgs::position, position);
}

bool Seek::canExecute()
{
    if (!ProgramCommand::canExecute() || !hasNumber(ProgramArgs::position, 0, longestTimeMs))
        return false;
    if (file())
        return true;
    qCDebug(lcProgram) << "Command" << type() << "refused: the program has no file"
                       << args().valueText(ProgramArgs::file).left(64);
    return false;
}

OvProgramFileItem *Seek::file() const
{
    OvProgramItem *item = program();
    const QString guid = args().valueText(ProgramArgs::file);
    return item ? item->getOneFile([&guid](OvProgramFileItem *file) { return file->guid() == guid; }) : nullptr;
}

void Seek::redo()
{
    file()->seekCore(number(ProgramArgs::position));
}

} // namespace CmdImpl::ProgramFile
