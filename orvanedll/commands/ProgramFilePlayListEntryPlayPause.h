#pragma once
// Plays or pauses a play-list file at a clock time; playing also switches
// the list to an entry. Keys: 0 the file GUID, 1 true to play, 2 the entry
// index, 3 the execution time.
#include "commands/OvProgramFileCommand.h"

namespace CmdImpl::ProgramFile {

class PlayListSpecifyPlayPause : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 532;

    PlayListSpecifyPlayPause(const QString &fileGuid, bool play, int entry, qint64 clock);
    explicit PlayListSpecifyPlayPause(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

private:
    QString m_fileGuid;
    bool m_play = false;
    int m_entry = 0;
    qint64 m_clock = 0;
};

} // namespace CmdImpl::ProgramFile
