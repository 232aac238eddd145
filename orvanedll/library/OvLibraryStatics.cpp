// What loading the library does: the media manager is made among the early
// singletons, so that it exists before any window, and deleted at release
// time.
#include "library/OvMediaLibraryManager.h"

#include "shell/OvStartupHooks.h"
#include "singleton/OvReleasedSingleton.h"

namespace {

const bool mediaManagerHook = earlySingletonHooks().add(
    OvEarlySingleton::MediaManager, [] { OvReleasedSingleton<OvMediaLibraryManager>::instance(); });

} // namespace
