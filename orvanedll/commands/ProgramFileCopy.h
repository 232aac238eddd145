#pragma once
// Pastes a copied program file or time-line label into a layer. The copy
// gets a new GUID where it is made and keeps it on every station, so the
// pasted item exists everywhere under one GUID. Keys: 0 the target layer
// (its GUID), 1 the copied item's pack (a "file" pack, or a label's).
#include "commands/OvProgramFileCommand.h"

class OvProgramLayerItem;

namespace CmdImpl::ProgramFile {

class Copy : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 502;
    enum { MsgLabelPasted = 1268 };

    Copy(OvProgramLayerItem *layer, const OvDataPack &item);
    explicit Copy(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return typeId; }

    QString itemGuid() const { return m_item.valueText(QStringLiteral("guid")); }

private:
    QString m_layerGuid;
    OvDataPack m_item;
    OvProgramLayerItem *m_layer = nullptr;
};

} // namespace CmdImpl::ProgramFile
