#include "commands/ProgramFileCopy.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Copy> copyRegistration(Copy::typeId);
}

Copy::Copy(OvProgramLayerItem *layer, const OvDataPack &item)
    : m_layerGuid(layer ? layer->guid() : OvContentArgWriter::nullGuid()), m_item(item.clone())
{
    // A paste never reuses the GUID of the item it was copied from.
    m_item.setValue(QStringLiteral("guid"), createGuid());
    argWriter().guid(m_layerGuid).record(m_item);
}

Copy::Copy(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_layerGuid = reader.guid();
    m_item = reader.record();
    takeReadResult(reader);
}

bool Copy::canExecute()
{
    if (!OvProgramFileCommand::canExecute())
        return false;
    m_layer = m_layerGuid == OvContentArgWriter::nullGuid() ? nullptr : OvCommandTargets::layer(m_layerGuid);
    return m_layer || m_layerGuid == OvContentArgWriter::nullGuid();
}

void Copy::redo()
{
    if (!m_layer || !m_item.isValid() || m_item.isEmpty())
        return;
    // Each run pastes from its own copy, so a redo finds the pack unchanged.
    const OvDataPack item = m_item.clone();
    if (item.name() == QLatin1String("file")) {
        m_layer->addFileFromPack(item, nullptr, true);
        return;
    }
    auto *label = new OvControlItem(item);
    label->attachToLayer(m_layer);
    OvMsgEngine::instance()->sendPointer(MsgLabelPasted, label, false);
}

} // namespace CmdImpl::ProgramFile
