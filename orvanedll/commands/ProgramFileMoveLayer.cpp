#include "commands/ProgramFileMoveLayer.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

#include <utility>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<MoveLayer> moveLayerRegistration(MoveLayer::typeId);
}

MoveLayer::MoveLayer(OvProgramFileItem *file, OvProgramLayerItem *layer)
    : m_fileGuid(file ? file->guid() : OvContentArgWriter::nullGuid()),
      m_layerGuid(layer ? layer->guid() : OvContentArgWriter::nullGuid())
{
    argWriter().guid(m_fileGuid).guid(m_layerGuid);
}

MoveLayer::MoveLayer(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuid = reader.guid();
    m_layerGuid = reader.guid();
    takeReadResult(reader);
}

// Both arguments are found again each time: "{nullptr_guid}" is none and
// passes, a GUID that names nothing fails.
bool MoveLayer::canExecute()
{
    if (!OvProgramFileCommand::canExecute())
        return false;
    const QString none = OvContentArgWriter::nullGuid();
    m_file = m_fileGuid == none ? nullptr : findFile(m_fileGuid);
    m_layer = m_layerGuid == none ? nullptr : OvCommandTargets::layer(m_layerGuid);
    return (m_fileGuid == none || m_file) && (m_layerGuid == none || m_layer);
}

void MoveLayer::redo()
{
    if (!m_file)
        return;
    OvProgramLayerItem *old = m_file->layer();
    if (m_layer && old != m_layer) {
        std::shared_ptr<OvProgramFileItem> taken = old ? old->takeFile(m_file) : nullptr;
        if (taken)
            m_layer->addFile(taken);
    }
    OvMsgEngine::instance()->sendMessage(MsgFileMoved, std::make_pair(m_file, old), false);
}

} // namespace CmdImpl::ProgramFile
