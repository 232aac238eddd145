#include "programs/OvProgramCommands.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "interfaces/IOrvaneMedia.h"

void OvProgramCommands::setDuration(OvProgramItem *program, qint64 milliseconds)
{
    if (!program || !OvSafeObjectRegistry::instance()->isAlive(program))
        return;
    program->setDuration(milliseconds);
    OvMsgEngine::instance()->sendPointer(program, MsgDurationSet, program, false);
}

void OvProgramCommands::relayGroupSeek(bool, qint64) {}

void OvProgramCommands::pauseProgram(OvProgramItem *program, qint64 clock)
{
    program->pause(clock);
}

void OvProgramCommands::seekProgram(OvProgramItem *program, qint64 position, qint64 clock)
{
    program->seek(position, clock);
}

void OvProgramCommands::playFiles(OvProgramItem *program, bool wholeProgram, const QList<OvProgramFileItem *> &files,
                                  qint64 clock)
{
    program->playEx(wholeProgram, files, clock);
}

void OvProgramCommands::seekFile(OvProgramFileItem *file, qint64 position)
{
    if (IOrvaneMedia *core = file->coreObj())
        core->Seek(position, 0);
}
