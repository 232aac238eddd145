#include "commands/ProgramFilePlayPause.h"

#include "programs/OvProgramSingleFile.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

#include "interfaces/IOrvaneMedia.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<PlayPause> playPauseRegistration(PlayPause::typeId);
}

PlayPause::PlayPause(const QStringList &fileGuids, const QVector<bool> &plays, qint64 clock)
    : m_fileGuids(fileGuids), m_plays(plays), m_clock(clock)
{
    write();
}

PlayPause::PlayPause(const QString &fileGuid, bool play, qint64 clock)
    : m_fileGuids{fileGuid}, m_plays{play}, m_clock(clock)
{
    write();
}

PlayPause::PlayPause(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_fileGuids = reader.textScalarList(mostFiles);
    for (const QVariant &play : reader.scalarList(mostFiles))
        m_plays.append(play.toBool());
    m_clock = reader.int64();
    takeReadResult(reader);
    // Only a malformed pack has lists of two lengths: which file goes with
    // which flag is unknown, so none is acted on.
    if (m_fileGuids.size() != m_plays.size())
        refuseRead(QStringLiteral("%1 files with %2 play flags").arg(m_fileGuids.size()).arg(m_plays.size()));
}

void PlayPause::write()
{
    QVariantList plays;
    for (bool play : m_plays)
        plays.append(play);
    argWriter().textScalarList(m_fileGuids).scalarList(plays).int64(m_clock);
}

void PlayPause::playOrPause(OvProgramFileItem *file, bool play, qint64 clock)
{
    if (auto *single = dynamic_cast<OvProgramSingleFile *>(file)) {
        play ? single->playCore(clock) : single->pauseCore(clock);
        return;
    }
    if (IOrvaneMedia *core = file ? file->coreObj() : nullptr)
        play ? core->Play(clock) : core->Pause(clock);
}

void PlayPause::redo()
{
    QStringList kept;
    QVector<bool> plays;
    QList<OvProgramFileItem *> files;
    for (int i = 0; i < m_fileGuids.size() && i < m_plays.size(); ++i) {
        if (OvProgramFileItem *file = findFile(m_fileGuids.at(i))) {
            kept.append(m_fileGuids.at(i));
            plays.append(m_plays.at(i));
            files.append(file);
        }
    }
    splitPreeditCores(files);
    // The split waits for the stations; what went meanwhile is skipped.
    for (int i = 0; i < kept.size(); ++i)
        if (OvProgramFileItem *file = findFile(kept.at(i)))
            playOrPause(file, plays.at(i), m_clock);
}

} // namespace CmdImpl::ProgramFile
