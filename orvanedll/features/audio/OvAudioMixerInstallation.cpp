// The product's sound-card mixer: made once the application object stands,
// installed where program file items, the global commands, the level bars
// and the station requests reach the mixer, and closed as the application
// ends (before the player core goes).
#include "features/audio/OvCoreAudioMixerManager.h"

#include "shell/OvStartupHooks.h"

#include <memory>

namespace AudioMixerInstallation {

std::unique_ptr<OvCoreAudioMixerManager> &manager()
{
    static std::unique_ptr<OvCoreAudioMixerManager> made;
    return made;
}

const bool installHook = applicationReadyHooks().add(OvApplicationReady::AudioMixer, [] {
    manager() = std::make_unique<OvCoreAudioMixerManager>();
    OvAudioMixerManager::install(manager().get());
});

const bool releaseHook = applicationExitHooks().add(OvApplicationExit::AudioMixer, [] {
    if (!manager())
        return;
    manager()->closeAudioMixer();
    OvAudioMixerManager::install(nullptr);
    manager().reset();
});

} // namespace AudioMixerInstallation
