#include "commands/ProgramFileSetRenderLevel.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<SetRenderLevel> setRenderLevelRegistration(SetRenderLevel::typeId);
}

SetRenderLevel::SetRenderLevel(const QString &fileGuid, int level)
    : m_fileGuid(fileGuid), m_level(level)
{
    argWriter().text(m_fileGuid).integer(m_level);
}

SetRenderLevel::SetRenderLevel(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.text();
    m_level = reader.integer();
    takeReadResult(reader);
}

void SetRenderLevel::redo()
{
    OvProgramFileItem *file = findFile(m_fileGuid);
    OvProgramLayerItem *layer = file ? file->layer() : nullptr;
    if (!layer || !file->hasRect() || m_level < 0 || m_level >= layer->fileList().size())
        return;
    layer->moveFile(file, m_level);
}

} // namespace CmdImpl::ProgramFile
