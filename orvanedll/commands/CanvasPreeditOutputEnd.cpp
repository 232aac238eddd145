#include "commands/CanvasPreeditOutputEnd.h"

#include "commands/GlobalCtrlIds.h"

#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Canvas {

namespace {
const OvCMD::CommandRegistration<PreeditOutputEnd> preeditOutputEndRegistration(PreeditOutputEndId);
}

PreeditOutputEnd::PreeditOutputEnd(qint64 expected, qint64 fadeIn, qint64 fadeOut, bool play)
    : m_expected(expected), m_fadeIn(fadeIn), m_fadeOut(fadeOut), m_play(play)
{
    setArg(0, expected);
    setArg(1, fadeIn);
    setArg(2, fadeOut);
    setArg(3, play);
}

PreeditOutputEnd::PreeditOutputEnd(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 4), m_expected(arg(0).toLongLong()), m_fadeIn(arg(1).toLongLong()),
      m_fadeOut(arg(2).toLongLong()), m_play(arg(3).toBool())
{
}

void PreeditOutputEnd::redo()
{
    OvStageItem *stage = OvStageManager::instance()->stage(GlobalCtrl::RealStageGuid);
    if (!stage)
        return;
    stage->cut(m_fadeIn, m_fadeOut, m_expected, m_play, [] {
        sendMessageNow(OutputSwitchEnds);
        OvStageItem *current = OvStageManager::instance()->currentStage();
        if (current && current->isReal())
            postMessage(CurrentProgramChanged, current->currentProgram());
    });
}

} // namespace CmdImpl::Canvas
