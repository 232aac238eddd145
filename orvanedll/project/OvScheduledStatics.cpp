// What loading the library does for the timed tasks: the manager is made
// among the early singletons, keeps the project's "ScheduledTasks" part and
// is handed out in the provider's slot 31; fired tasks open their pre-plans.
#include "project/OvScheduledManager.h"
#include "project/OvScheduledTaskWidget.h"
#include "project/OvTimedPreplanOpener.h"

#include "shell/OrvaneDllProvider.h"
#include "shell/OvStartupHooks.h"

namespace {

OvScheduledManager *scheduledManager()
{
    return OvScheduledManager::instance();
}

const bool scheduledHook = earlySingletonHooks().add(OvEarlySingleton::ScheduledManager, [] {
    OvScheduledManager *manager = scheduledManager();
    manager->installProjectPart();
    // Fired tasks open their pre-plans until the library panel's grid does.
    new OvTimedPreplanOpener(manager);
    OvScheduledTaskWidget::registerTimedTaskMenuCommand();
});

const bool providerSlot = (OrvaneDllProvider::scheduledManagerAccessor = &scheduledManager, true);

} // namespace
