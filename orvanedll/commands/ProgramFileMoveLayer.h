#pragma once
// Moves a program file to another layer and announces it (1263 with the
// file and the layer it left), also when the target layer is none. A file
// or target layer that went away stops the command on every station.
// Keys: 0 the file, 1 the target layer (each as its GUID).
#include "commands/OvProgramFileCommand.h"

class OvProgramLayerItem;

namespace CmdImpl::ProgramFile {

class MoveLayer : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 504;
    enum { MsgFileMoved = 1263 };

    MoveLayer(OvProgramFileItem *file, OvProgramLayerItem *layer);
    explicit MoveLayer(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    QString m_layerGuid;
    OvProgramFileItem *m_file = nullptr;
    OvProgramLayerItem *m_layer = nullptr;
};

} // namespace CmdImpl::ProgramFile
