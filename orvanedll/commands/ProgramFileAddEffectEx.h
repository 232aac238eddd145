#pragma once
// Adds the render effect of an effect pack ("name", "type", "enable",
// "lineEdit" and one value per parameter) to a program file's rectangle
// unless it holds one of that type; the pack then becomes the effect's entry
// under the file's saved "Effects". Keys: 0 the file GUID; the effect pack
// is the argument pack's first child.
#include "commands/OvProgramFileEffectCommand.h"

namespace CmdImpl::ProgramFile {

class AddEffectEx : public OvProgramFileEffectCommand
{
public:
    static constexpr int typeId = 519;

    // Keeps the effect pack given; the peers get a copy.
    AddEffectEx(const QString &fileGuid, const OvDataPack &effect);

    explicit AddEffectEx(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    OvDataPack m_effect;
};

} // namespace CmdImpl::ProgramFile
