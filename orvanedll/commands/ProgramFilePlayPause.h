#pragma once
// Plays or pauses program files at one clock time of the player core, each
// file with its own flag (true plays). Files that are gone are skipped with
// their flag. Keys: 0 the file GUIDs, 1 the flags (one list element each),
// 2 the execution time (0: at once).
#include "commands/OvProgramFileCommand.h"

#include <QStringList>
#include <QVector>

namespace CmdImpl::ProgramFile {

class PlayPause : public OvProgramFileCommand
{
public:
    static constexpr int typeId = 511;
    // Files one command may name.
    static constexpr int mostFiles = 10000;

    PlayPause(const QStringList &fileGuids, const QVector<bool> &plays, qint64 clock);
    PlayPause(const QString &fileGuid, bool play, qint64 clock);
    explicit PlayPause(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    // Plays or pauses the file's core at the clock; nothing without a core.
    static void playOrPause(OvProgramFileItem *file, bool play, qint64 clock);

private:
    void write();

    QStringList m_fileGuids;
    QVector<bool> m_plays;
    qint64 m_clock = 0;
};

} // namespace CmdImpl::ProgramFile
