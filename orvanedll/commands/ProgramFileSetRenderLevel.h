#pragma once
// Moves a program file to an index within its layer (the drawing order);
// an index outside the layer's files moves nothing. Keys: 0 the file GUID,
// 1 the new index.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class SetRenderLevel : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 509;

    SetRenderLevel(const QString &fileGuid, int level);
    explicit SetRenderLevel(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    int m_level = 0;
};

} // namespace CmdImpl::ProgramFile
