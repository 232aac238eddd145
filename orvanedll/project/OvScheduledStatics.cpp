// What loading the library does for the timed tasks: the manager is made
// among the early singletons, keeps the project's "ScheduledTasks" part and
// is handed out in the provider's slot 31.
#include "project/OvScheduledManager.h"

#include "shell/OrvaneDllProvider.h"
#include "shell/OvStartupHooks.h"

namespace {

OvScheduledManager *scheduledManager()
{
    return OvScheduledManager::instance();
}

const bool scheduledHook = earlySingletonHooks().add(OvEarlySingleton::ScheduledManager, [] {
    scheduledManager()->installProjectPart();
});

const bool providerSlot = (OrvaneDllProvider::scheduledManagerAccessor = &scheduledManager, true);

} // namespace
