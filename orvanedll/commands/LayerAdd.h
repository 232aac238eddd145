#pragma once
// Adds a layer to a program at an index (-1 appends). The GUID and a name
// the program does not hold yet are chosen where the command is made, so
// every station makes the same layer.
#include "commands/LayerIds.h"
#include "commands/ObjectCommand.h"

class OvProgramItem;
class OvProgramLayerItem;

namespace CmdImpl::Layer {

class Add : public ObjectCommand
{
public:
    Add(OvProgramItem *program, int index);
    explicit Add(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AddId; }
    // The new layer (OvProgramLayerItem*), null before redo.
    std::any getResult() const override { return m_created; }
    QString layerGuid() const { return guidArg(0); }
    QString layerName() const { return arg(2).toString(); }

private:
    void requireProgram();
    OvProgramLayerItem *m_created = nullptr;
};

} // namespace CmdImpl::Layer
