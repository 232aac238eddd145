#pragma once
// Plays or pauses whole programs at an execution time on the player clock
// (0: at once), each program once. Keys: 0 the programs' GUIDs, 1 play
// (false pauses), 2 the execution time. An empty or "{nullptr_guid}" GUID is
// the program of the current canvas; an unknown GUID names nothing.
#include "commands/OvContentCommand.h"

#include <QStringList>

namespace CmdImpl::Program {

class PlayPause : public OvContentCommand
{
public:
    static constexpr int typeId = 406;
    static constexpr int mostPrograms = 10000;

    PlayPause(const QString &programGuid, bool play, qint64 time);
    PlayPause(const QStringList &programGuids, bool play, qint64 time);
    explicit PlayPause(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QStringList m_programs;
    bool m_play = false;
    qint64 m_time = 0;
};

} // namespace CmdImpl::Program
