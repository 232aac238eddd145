// What loading the library does for the user operations: the facade is made
// among the early singletons, after the project operations, so that it hands
// them their part and the window's entries reach it from the start; the
// program-file commands take over the core replacer's steps; the time-code
// manager is handed out in the provider's slot 32.
#include "commands/OvContentReplaceCommands.h"
#include "commands/OvTimeCodeManager.h"
#include "commands/OvUserCallerImpl.h"

#include "shell/OrvaneDllProvider.h"
#include "shell/OvStartupHooks.h"

namespace {

const bool facadeHook = earlySingletonHooks().add(OvEarlySingleton::UserCaller, [] { OvUserCallerImpl::instance(); });

// The core replacer runs its renewals, seeks and resumes as commands.
OvContentReplaceCommands replaceCommands;
const bool replaceCommandsInstalled = (OvProgFileCoreReplacer::setCommands(&replaceCommands), true);

OvTimeCodeManager *timeCodeManager()
{
    return OvTimeCodeManager::instance();
}

const bool timeCodeSlot = (OrvaneDllProvider::timeCodeManagerAccessor = &timeCodeManager, true);

} // namespace
