#pragma once
// Removes the render effect of a type from a program file's rectangle and
// its entry from the file's saved "Effects". Undone on the station where it
// was given, the effect comes back as it was (switch and parameters), here
// and on the peers, which get the add of the same effect; redone, the peers
// get the removal again.
// Keys: 0 the file GUID, 1 the effect type.
#include "commands/OvProgramFileEffectCommand.h"

namespace CmdImpl::ProgramFile {

class RemoveEffect : public OvProgramFileEffectCommand
{
public:
    static constexpr int typeId = 520;

    RemoveEffect(const QString &fileGuid, int effectType);

    explicit RemoveEffect(const OvDataPack &pack);

    void redo() override;
    void undo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_fileGuid;
    int m_effectType = 0;
    // The removed effect as an effect pack; invalid when there was none.
    OvDataPack m_removed;
    // Undone since its last redo, so a redo is the history's.
    bool m_undone = false;
};

} // namespace CmdImpl::ProgramFile
