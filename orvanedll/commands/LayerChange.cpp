#include "commands/LayerChange.h"

#include "commands/OvCommandTargets.h"

#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Layer {

namespace {
const OvCMD::CommandRegistration<Change> changeRegistration(ChangeId);
}

OvDataPack Change::argsOf(const QString &layerGuid, const st_ProgramLayerInfoStru &record)
{
    OvDataPack pack;
    pack.setValue(argKey(0), layerGuid);
    OvDataPack fields;
    st_ProgramLayerInfoStru copy = record;
    copy.toPack(fields);
    pack.setValue(argKey(1), pack.childCount());
    pack.appendChild(fields);
    return pack;
}

Change::Change(OvProgramLayerItem *layer, const st_ProgramLayerInfoStru &record)
    : ObjectCommand(argsOf(layer ? layer->guid() : OvCommandTargets::nullGuid, record), 2), m_record(record)
{
    requireObject(0, isLayer, "layer");
}

Change::Change(const OvDataPack &pack) : ObjectCommand(pack, 2)
{
    // Missing keys keep the record's defaults.
    const OvDataPack fields = recordArgument(1);
    if (fields.isValid() && !fields.isEmpty())
        m_record.fromPack(fields);
    requireObject(0, isLayer, "layer");
}

void Change::redo()
{
    OvProgramLayerItem *layer = OvCommandTargets::layer(guidArg(0));
    if (!layer)
        return;
    layer->applyInfo(m_record);
    if (!isLocalExecution())
        sendMessageNow(ChangedByPeerMessage, static_cast<const Change *>(this));
}

} // namespace CmdImpl::Layer
