// Start-up of the stage area: the player binding is made among the early
// singletons, before the main window, and answers for the player from then
// on; the release list deletes it.
#include "stage/OvVideoPlayerBinding.h"

#include "shell/OvStartupHooks.h"
#include "singleton/Instance.h"

namespace {

const bool playerBindingHook = earlySingletonHooks().add(OvEarlySingleton::VideoPlayerLoader, [] {
    if (OvVideoPlayerBinding *binding = Instance<OvVideoPlayerBinding>::instance())
        OvVideoPlayerLoader::install(binding);
});

} // namespace
