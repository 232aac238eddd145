#include "commands/GlobalCtrlPlayPause.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvStageControl.h"
#include "commands/ProgramFilePlayPause.h"
#include "command/OvCommandFactory.h"
#include "library/OvPrePlanMediaItem.h"
#include "logging/OvLogging.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<PlayPause> playPauseRegistration(PlayPauseId);
}

PlayPause::PlayPause(const QStringList &guids, bool play, qint64 time) : m_guids(guids), m_play(play), m_time(time)
{
    setTextListArg(0, guids);
    setArg(1, play);
    setArg(2, time);
}

PlayPause::PlayPause(const QString &guid, bool play, qint64 time) : PlayPause(QStringList{guid}, play, time)
{
}

PlayPause::PlayPause(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 3), m_play(arg(1).toBool()), m_time(arg(2).toLongLong())
{
    m_guids = textListArg(0, mostGuids, &m_listValid);
}

int PlayPause::type() const
{
    return PlayPauseId;
}

bool PlayPause::canExecute()
{
    if (!m_listValid) {
        qCWarning(lcOrvane).noquote() << "PlayPause from" << originText() << "refused: its target list is malformed";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

void PlayPause::redo()
{
    qCDebug(lcOrvane) << "PlayPause" << m_play << "at" << m_time;
    OvStageControl *stages = OvStageControl::instance();
    for (const QString &guid : m_guids) {
        if (stages->hasStage(guid)) {
            if (m_play)
                stages->play(guid, m_time);
            else
                stages->pause(guid, m_time);
        } else if (OvProgramItem *program = OvSafeObject::castGet<OvProgramItem>(guid)) {
            if (m_play)
                program->play(m_time);
            else
                program->pause(m_time);
        } else if (OvProgramFileItem *file = OvSafeObject::castGet<OvProgramFileItem>(guid)) {
            ProgramFile::PlayPause::playOrPause(file, m_play, m_time);
        } else if (OvPrePlanMediaItem *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(guid)) {
            prePlan->playPrograms(m_play, m_time);
        }
    }
}

} // namespace CmdImpl::GlobalCtrl
