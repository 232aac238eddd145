#include "programs/OvProgramCommands.h"

#include "programs/OvProgramItem.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObjectRegistry.h"

void OvProgramCommands::setDuration(OvProgramItem *program, qint64 milliseconds)
{
    if (!program || !OvSafeObjectRegistry::instance()->isAlive(program))
        return;
    program->setDuration(milliseconds);
    OvMsgEngine::instance()->sendPointer(program, MsgDurationSet, program, false);
}
