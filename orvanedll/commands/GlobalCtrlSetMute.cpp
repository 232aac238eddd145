#include "commands/GlobalCtrlSetMute.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvSoundCardMixer.h"
#include "command/OvCommandFactory.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<SetMute> setMuteRegistration(SetMuteId);
}

SetMute::SetMute(bool mute) : m_mute(mute)
{
    setArg(0, mute);
}

SetMute::SetMute(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1), m_mute(arg(0).toBool())
{
}

int SetMute::type() const
{
    return SetMuteId;
}

void SetMute::redo()
{
    OvSoundCardMixer::instance()->setMute(m_mute);
    OvConfiger *store = settings();
    store->setConfigValue(QStringLiteral("Mute"), m_mute);
    // The end of a black-out restores the latest choice.
    if (store->getConfigBool(QStringLiteral("RT_BlackOutput")))
        store->setConfigValue(QStringLiteral("RT_MuteQuitBlack"), m_mute);
    postMessage(MuteChangedMessage);
}

} // namespace CmdImpl::GlobalCtrl
