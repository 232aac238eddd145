#include "commands/GlobalCtrlBlackScreenEnd.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/OvLockStepTime.h"
#include "commands/OvStageControl.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "logging/OvLogging.h"
#include "network/OvNetPointer.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvSwitchDetector.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<BlackScreenEnd> blackEndRegistration(BlackScreenEndId);
const QString blackOutputKey = QStringLiteral("RT_BlackOutput");
const QString playingKey = QStringLiteral("RT_PlayProgQuitBlack");

void sendEditForbidden(bool forbidden)
{
    if (OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode")))
        GlobalCtrlCommand::sendMessageNow(EditForbiddenMessage, forbidden);
}

// Pauses or resumes the real stage here only.
void playRealStage(bool play, qint64 time, bool asFromPeer)
{
    auto command = std::make_shared<PlayPause>(RealStageGuid, play, time);
    command->setSyncFlags(0);
    if (asFromPeer)
        OvCMD::executeRemoteCommand(command);
    else
        OvCMD::executeCommand(command);
}
} // namespace

const char *const BlackScreenEnd::lockStepName = "?redo@BlackScreenEnd@GlobalCtrl@CmdImpl@@UEAAXXZ";

BlackScreenEnd::BlackScreenEnd(bool black, qint64 time)
    : m_black(black), m_time(time), m_wasPlaying(OvConfiger::instance()->getConfigBool(playingKey))
{
    setArg(0, black);
    setArg(1, time);
    setArg(2, m_wasPlaying);
}

BlackScreenEnd::BlackScreenEnd(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 3), m_black(arg(0).toBool()), m_time(arg(1).toLongLong()), m_wasPlaying(arg(2).toBool())
{
}

int BlackScreenEnd::type() const
{
    return BlackScreenEndId;
}

qint64 BlackScreenEnd::sharedFrameTime()
{
    return OvLockStepTime::frameTimeAhead();
}

// Leaving black, the stations meet at one point and resume the real stage at
// the frame time they agree on there; a station that times out at the point
// takes its own.
void BlackScreenEnd::redo()
{
    OvNetPointer point(QString::fromLatin1(lockStepName));
    OvConfiger *store = settings();
    if (store->getConfigBool(blackOutputKey) == m_black)
        return;
    if (OvSwitchDetector *detector = OvSwitchDetector::instance(); detector && !detector->isIdle())
        return;
    // Without the real stage no fade would ever end the switch it begins.
    if (!OvStageControl::instance()->hasStage(RealStageGuid)) {
        qCInfo(lcOrvane) << "Black-out" << m_black << "skipped: this station has no real output stage";
        return;
    }
    sendMessageNow(BlackSwitchBeginMessage, m_black);
    const bool forbidEdit = store->getConfigBool(QStringLiteral("BlackForbidEdit"));
    sendEditForbidden(forbidEdit);

    std::function<void()> done;
    if (m_black) {
        done = &BlackScreenEnd::blackBegun;
    } else {
        const qint64 resume = OvLockStepTime::agree(point, ResumeTimeAgreed, resumeWaitMs);
        point.updateProgress(ResumeTimeTaken);
        playRealStage(m_wasPlaying, resume, false);
        done = &BlackScreenEnd::blackEnded;
    }
    OvStageControl::instance()->black(RealStageGuid, m_black, m_time, done);
}

void BlackScreenEnd::blackBegun()
{
    OvConfiger *store = OvConfiger::instance();
    OvStageControl *stages = OvStageControl::instance();
    if (stages->hasStage(RealStageGuid))
        store->setConfigValue(playingKey, stages->isCurrentProgramPlaying(RealStageGuid));
    playRealStage(false, sharedFrameTime(), true);
    store->setConfigValue(blackOutputKey, true);
    sendMessageNow(BlackSwitchEndMessage, true);
}

void BlackScreenEnd::blackEnded()
{
    sendEditForbidden(false);
    OvConfiger::instance()->setConfigValue(blackOutputKey, false);
    sendMessageNow(BlackSwitchEndMessage, false);
}

} // namespace CmdImpl::GlobalCtrl
