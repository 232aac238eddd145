#include "commands/GlobalCtrlLock.h"

#include "commands/GlobalCtrlIds.h"
#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<Lock> lockRegistration(LockId);
}

Lock::Lock(bool locked) : m_locked(locked)
{
    setArg(0, locked);
}

Lock::Lock(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1), m_locked(arg(0).toBool())
{
}

int Lock::type() const
{
    return LockId;
}

OvCMD::RemoteCommandAttributes Lock::attributes() const
{
    return OvCMD::RemoteCommandAttributes(LockAttributes);
}

bool Lock::trustedController(const OvCMD::CommandOrigin &origin)
{
    return origin.proven && (origin.role == ControlEndRole || origin.role == MasterRole);
}

bool Lock::canExecute()
{
    if (fromPeer() && !trustedController(origin())) {
        qCWarning(lcOrvane).noquote() << "Lock" << m_locked << "from" << originText()
                            << "refused: only a proven control end or master may change the lock";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

void Lock::redo()
{
    if (localRole() == BackupRole)
        return;
    settings()->setConfigValue(QStringLiteral("RT_Locked"), m_locked);
    sendMessageNow(LockChangedMessage);
}

} // namespace CmdImpl::GlobalCtrl
