#include "commands/GlobalCtrlStop.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/ProgramFilePlayPause.h"
#include "commands/OvStageControl.h"
#include "command/OvCommandFactory.h"
#include "library/OvPrePlanMediaItem.h"
#include "logging/OvLogging.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<Stop> stopRegistration(StopId);
}

Stop::Stop(const QString &guid, qint64 time) : m_guids{guid}, m_time(time)
{
    setTextListArg(0, m_guids);
    setArg(1, time);
}

Stop::Stop(const OvDataPack &pack) : GlobalCtrlCommand(pack, 2), m_time(arg(1).toLongLong())
{
    m_guids = textListArg(0, PlayPause::mostGuids, &m_listValid);
}

int Stop::type() const
{
    return StopId;
}

bool Stop::canExecute()
{
    if (!m_listValid) {
        qCWarning(lcOrvane).noquote() << "Stop from" << originText() << "refused: its target list is malformed";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

// A program file has no stop of its own: it pauses and goes back to its
// start, both at the same clock time.
void Stop::rewind(OvProgramFileItem *file, qint64 time)
{
    ProgramFile::PlayPause::playOrPause(file, false, time);
    file->seekCore(0, time);
}

void Stop::redo()
{
    OvStageControl *stages = OvStageControl::instance();
    for (const QString &guid : m_guids) {
        if (stages->hasStage(guid))
            stages->stop(guid, m_time);
        else if (OvProgramItem *program = OvSafeObject::castGet<OvProgramItem>(guid))
            program->stop(m_time);
        else if (OvPrePlanMediaItem *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(guid))
            prePlan->stopPrograms(m_time);
        else if (OvProgramFileItem *file = OvSafeObject::castGet<OvProgramFileItem>(guid))
            rewind(file, m_time);
    }
}

} // namespace CmdImpl::GlobalCtrl
