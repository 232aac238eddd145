// Start-up of the stage area: the player binding is made among the early
// singletons, before the main window, and answers for the player from then
// on; the release list deletes it. The stage manager answers provider slot
// 14.
#include "stage/OvStageManager.h"
#include "stage/OvVideoPlayerBinding.h"

#include "shell/OrvaneDllProvider.h"

#include "shell/OvStartupHooks.h"
#include "stage/OvSDNetworkClockPeers.h"
#include "singleton/Instance.h"

namespace {

const bool playerBindingHook = earlySingletonHooks().add(OvEarlySingleton::VideoPlayerLoader, [] {
    if (OvVideoPlayerBinding *binding = Instance<OvVideoPlayerBinding>::instance())
        OvVideoPlayerLoader::install(binding);
});

OvStageManager *stageManager()
{
    return OvStageManager::instance();
}

const bool providerSlot = (OrvaneDllProvider::stageManagerAccessor = &stageManager, true);

// The station network service answers the seam once it exists.
const bool stationSeamHook = earlySingletonHooks().add(OvEarlySingleton::StationSeams, &OvSDNetworkClockPeers::installOnService);

} // namespace
