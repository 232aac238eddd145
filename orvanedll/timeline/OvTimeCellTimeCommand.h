#pragma once
// The commit of one cell's move or trim on the time line: the play-property
// command with the value the gesture ended on, kept in the undo history with
// the value the gesture began from. Peers take it as the plain play-property
// command; an undo here restores the earlier value and tells the peers the
// same way, so one undo puts every station back.
#include "commands/ProgramFileSetPlayProperty.h"

class OvTimeCellTimeCommand : public CmdImpl::ProgramFile::SetPlayProperty
{
public:
    OvTimeCellTimeCommand(const QString &fileGuid, const PLAY_PROPERTY &before, const PLAY_PROPERTY &after);

    void redo() override;
    void undo() override;
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_fileGuid;
    PLAY_PROPERTY m_before;
    PLAY_PROPERTY m_after;
    bool m_ran = false;
};
