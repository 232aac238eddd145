#pragma once
// Plays or pauses chosen files of a program inside its core program at an
// execution time; the program's playing flag becomes the given flag (play)
// or its negation (pause). Keys: 0 the program's GUID, 1 the playing flag
// to pass on, 2 the files (GUIDs; one this station lacks is left out), 3
// play, 4 the execution time. An empty or "{nullptr_guid}" GUID is the
// program of the current canvas.
#include "commands/OvContentCommand.h"

#include <QList>
#include <QStringList>

class OvProgramFileItem;

namespace CmdImpl::Program {

class PlayPauseEx : public OvContentCommand
{
public:
    static constexpr int typeId = 407;
    static constexpr int mostFiles = 10000;

    PlayPauseEx(const QString &programGuid, bool play, bool programPlaying, const QList<OvProgramFileItem *> &files,
                qint64 time);
    PlayPauseEx(const QString &programGuid, bool play, bool programPlaying, const QStringList &fileGuids, qint64 time);
    explicit PlayPauseEx(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_program;
    bool m_programPlaying = false;
    QStringList m_files;
    bool m_play = false;
    qint64 m_time = 0;
};

} // namespace CmdImpl::Program
