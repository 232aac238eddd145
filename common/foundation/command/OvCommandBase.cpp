#include "command/OvCommandBase.h"

#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "ovconfig/OvConfiger.h"

namespace OvCMD {

OvCommandBase::OvCommandBase() = default;

OvCommandBase::OvCommandBase(const OvDataPack &args)
    : m_args(args)
{
}

OvCommandBase::~OvCommandBase() = default;

bool OvCommandBase::canExecute()
{
    return true;
}

std::any OvCommandBase::getResult() const
{
    return {};
}

QString OvCommandBase::text() const
{
    return {};
}

bool OvCommandBase::isSame(const OvCommandBase &other) const
{
    return type() == other.type() && text() == other.text();
}

bool OvCommandBase::mergeWith(const CommandPtr &)
{
    return false;
}

bool OvCommandBase::isLocalExecution() const
{
    return OvCommandManager::instance()->isLocalExecution();
}

int OvCommandBase::syncFlags() const
{
    const RemoteCommandAttributes attrs = attributes();
    if (!attrs.testFlag(ForwardWhenSyncDisabled) && !syncCommandEnabled())
        return 0;

    int flags = 0;
    if (attrs.testFlag(ForwardToGroupA) && (m_syncWord & SyncGroupA))
        flags |= ForwardingGroupA;
    if (attrs.testFlag(ForwardToGroupB) && (m_syncWord & SyncGroupB))
        flags |= ForwardingGroupB;
    if (attrs.testFlag(ForwardToGroupC) && (m_syncWord & SyncGroupC))
        flags |= ForwardingGroupC;
    if (attrs.testFlag(ForwardFromControlEnd) && (m_syncWord & SyncFromControlEnd)
        && OvStationNetwork::current()->localRole() == ControlEndRole)
        flags |= ForwardingControlEnd;
    return flags;
}

RemoteCommandAttributes OvCommandBase::attributes() const
{
    return ForwardToGroupA | ForwardToGroupC;
}

OvDataPack OvCommandBase::args() const
{
    if (m_argsDeferred) {
        // Cleared first: the writer reaches the pack through args() itself.
        // Commands are built and read on the main thread only.
        auto *self = const_cast<OvCommandBase *>(this);
        self->m_argsDeferred = false;
        self->writeDeferredArgs();
    }
    return m_args;
}

bool OvCommandBase::hasArgs() const
{
    return m_argsDeferred || m_args.isValid();
}

OvDataPack OvCommandBase::packForPeers() const
{
    const OvDataPack written = args();
    return m_argsFixed ? written : written.clone();
}

void OvCommandBase::writeDeferredArgs()
{
}

void OvCommandBase::setSyncFlag(int bits, bool on)
{
    if (on)
        m_syncWord |= bits;
    else
        m_syncWord &= ~bits;
}

bool OvCommandBase::hasAttribute(RemoteCommandAttribute bit) const
{
    return attributes().testFlag(bit);
}

namespace {
int sendingDespiteSyncOff = 0;
}

bool OvCommandBase::syncCommandEnabled()
{
    return sendingDespiteSyncOff > 0 || OvConfiger::instance()->getConfigBool(QStringLiteral("SyncCommandEnable"));
}

OvCommandBase::SendDespiteSyncOff::SendDespiteSyncOff(bool active) : m_active(active)
{
    if (m_active)
        ++sendingDespiteSyncOff;
}

OvCommandBase::SendDespiteSyncOff::~SendDespiteSyncOff()
{
    if (m_active)
        --sendingDespiteSyncOff;
}

} // namespace OvCMD
