// Seeking a program as a whole: a group seek moves the program its stage
// shows to a position on every station and resumes what played (the group
// seek command does it); a step seek moves every file by a step from where
// it is.
#include "programs/OvProgramItem.h"

#include "programs/OvProgramCommands.h"
#include "programs/OvProgramLog.h"

namespace {

constexpr int seekWaitMs = 5000;

} // namespace

QList<OvProgramFileItem *> OvProgramItem::playingFiles() const
{
    return getFiles([](OvProgramFileItem *file) { return file->playState() == OvProgramFileItem::Playing; });
}

void OvProgramItem::replaceFileCores()
{
    m_opFlag = 4;
    OvProgramCommands::instance()->replacePreeditFileCores();
    m_opFlag = 0;
}

void OvProgramItem::groupSeek(qint64 position)
{
    OvProgramCommands::instance()->groupSeek(this, position);
}

void OvProgramItem::seekStep(qint64 step)
{
    qCDebug(lcProgram) << "seekStep" << step;
    OvProgramCommands *commands = OvProgramCommands::instance();
    const QList<OvProgramFileItem *> playing = playingFiles();
    replaceFileCores();
    const bool wasPlaying = isProgramPlaying();
    qCDebug(lcProgram) << "seekStep is playing " << wasPlaying << playing.size();
    setProgramPlaying(wasPlaying);
    // A step back past the start stops at the start.
    for (OvProgramFileItem *file : getAllFiles())
        commands->seekFile(file, qMax<qint64>(file->refreshPosition() + step, 0));
    waitForCoreSeek(seekWaitMs);
}
