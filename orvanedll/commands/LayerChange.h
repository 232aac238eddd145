#pragma once
// Gives a layer its settings record (name, height, mute, lock, visibility,
// ...). Hiding or showing the layer hides or shows its files' rectangles.
// Received from a peer it is announced (1258) so the time line follows.
#include "commands/LayerIds.h"
#include "commands/ObjectCommand.h"

#include "programs/st_ProgramLayerInfoStru.h"

class OvProgramLayerItem;

namespace CmdImpl::Layer {

class Change : public ObjectCommand
{
public:
    Change(OvProgramLayerItem *layer, const st_ProgramLayerInfoStru &record);
    explicit Change(const OvDataPack &pack);
    void redo() override;
    int type() const override { return ChangeId; }
    QString layerGuid() const { return guidArg(0); }
    const st_ProgramLayerInfoStru &record() const { return m_record; }

    // The pack a layer's own setters hand to the factory.
    static OvDataPack argsOf(const QString &layerGuid, const st_ProgramLayerInfoStru &record);

private:
    st_ProgramLayerInfoStru m_record;
};

} // namespace CmdImpl::Layer
