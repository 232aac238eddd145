#include "commands/GlobalCtrlSetVolume.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/OvSoundCardMixer.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "ovconfig/OvConfiger.h"

#include <algorithm>

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<SetVolume> setVolumeRegistration(SetVolumeId);
}

SetVolume::SetVolume(int volume) : m_volume(clampedVolume(volume))
{
    setArg(0, m_volume);
}

// A peer's value is clamped as a local one is.
SetVolume::SetVolume(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1), m_volume(clampedVolume(arg(0).toLongLong()))
{
}

int SetVolume::clampedVolume(qint64 volume)
{
    return int(std::clamp<qint64>(volume, 0, 100));
}

int SetVolume::type() const
{
    return SetVolumeId;
}

void SetVolume::redo()
{
    OvSoundCardMixer::instance()->setVolume(m_volume);
    OvConfiger *store = settings();
    store->setConfigValue(QStringLiteral("Volume"), m_volume);
    // A volume above zero while muted unmutes, zero while not muted mutes.
    // Nested, so each station that runs this volume does it for itself.
    const bool muted = store->getConfigBool(QStringLiteral("Mute"));
    if ((m_volume > 0) == muted)
        OvCMD::executeCommand(std::make_shared<SetMute>(!muted));
    postMessage(VolumeChangedMessage);
}

} // namespace CmdImpl::GlobalCtrl
