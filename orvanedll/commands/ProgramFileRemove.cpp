#include "commands/ProgramFileRemove.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

#include <QPointer>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Remove> removeFileRegistration(Remove::typeId);
}

Remove::Remove(const QString &fileGuid) : m_fileGuid(fileGuid)
{
    argWriter().text(m_fileGuid);
}

Remove::Remove(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    takeReadResult(reader);
}

void Remove::redo()
{
    qCDebug(lcOrvane) << "CmdImpl::ProgramFile::Remove::redo";
    OvProgramFileItem *file = findFile(m_fileGuid);
    OvProgramLayerItem *layer = file ? file->layer() : nullptr;
    if (!layer)
        return;
    const bool wasMain = file->record().mainfile;
    const QPointer<OvProgramItem> program(file->program());
    layer->removeFile(file);
    if (!wasMain || !program)
        return;
    for (OvProgramFileItem *next : program->getAllFiles()) {
        if (next) {
            next->setMainFile(true, true);
            return;
        }
    }
}

} // namespace CmdImpl::ProgramFile
