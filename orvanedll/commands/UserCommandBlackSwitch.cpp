#include "commands/UserCommandBlackSwitch.h"

#include "commands/GlobalCtrlBlackScreenBegin.h"
#include "commands/GlobalCtrlBlackScreenEnd.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/OvLockStepTime.h"

#include "network/OvNetPointer.h"
#include "programs/OvStationWaits.h"
#include "shell/OvRequestWaits.h"
#include "stage/OvSwitchEffectLength.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::UserCommand {

namespace {

const OvCMD::CommandRegistration<BlackSwitch> blackSwitchRegistration(BlackSwitchId);


// The global command runs here only: every station runs this switch itself.
void runHere(const OvCMD::CommandPtr &command)
{
    command->setSyncFlags(0);
    OvCMD::executeCommand(command);
}

} // namespace

const char *const BlackSwitch::lockStepName = "?redo@BlackSwitch@UserCommand@CmdImpl@@UEAAXXZ";

BlackSwitch::BlackSwitch(bool black, int length)
    : m_black(black), m_length(length >= 0 ? length : int(OvSwitchEffectLength::current()))
{
    setArg(0, m_black);
    setArg(1, m_length);
}

// The wanted state must be there: a pack without it would black out (or
// bring back) the outputs on a default.
BlackSwitch::BlackSwitch(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 1), m_black(arg(0).toBool()),
      m_length(pack.contains(argKey(1)) ? arg(1).toInt() : defaultLength)
{
}

// A peer's switch is never refused for a switch running here: the station
// waits for it in redo, where it still meets the peers at every point.
bool BlackSwitch::canExecute()
{
    return (isReceived() || OvStationWaits::answersHere(SwitchIdleRequest, {})) && GlobalCtrlCommand::canExecute();
}

// The master posts a switch once its own fade has ended; a slave's fade may
// end a moment later. Dropping the master's switch there would leave the
// slave in the other state, so a received switch waits for the running one
// (well within the time the master waits at the next point) and then joins.
bool BlackSwitch::runningSwitchEnded() const
{
    if (!isReceived())
        return OvStationWaits::answersHere(SwitchIdleRequest, {});
    return OvStationWaits::waitHere(SwitchIdleRequest, {}, runningSwitchWaitMs, QStringLiteral("BlackSwitch"));
}

void BlackSwitch::redo()
{
    OvNetPointer pointer(QString::fromLatin1(lockStepName));
    pointer.syncAndWait(2000, Entered);
    if (!runningSwitchEnded())
        return;
    OvConfiger *store = settings();
    if (store->getConfigBool(QStringLiteral("RT_BlackOutput")) == m_black)
        return;
    const OvSwitchEffectLength length(m_length);
    pointer.syncAndWait(5000, LengthSet);
    runHere(std::make_shared<GlobalCtrl::BlackScreenBegin>(m_black));
    pointer.syncAndWait(10000, Begun);
    OvRequestWaits::invokeLocalRequest(PreeditLoadedRequest, {}, loadedWaitMs);
    pointer.syncAndWait(15000, Loaded);
    if (store->getConfigBool(QStringLiteral("BlackNoAudio")))
        runHere(std::make_shared<GlobalCtrl::SetMute>(m_black ? true
                                                               : store->getConfigBool(QStringLiteral("RT_MuteQuitBlack"))));
    pointer.syncAndWait(5000, Muted);
    const qint64 start = OvLockStepTime::agree(pointer, StartAgreed, 5000);
    runHere(std::make_shared<GlobalCtrl::BlackScreenEnd>(m_black, start));
}

} // namespace CmdImpl::UserCommand
