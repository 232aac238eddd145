// What loading the library does: the project manager and the recent-projects
// list are made among the early singletons, before the main window opens its
// first project, and deleted at release time.
#include "project/OvProjectManager.h"
#include "project/OvProjectRecorder.h"

#include "shell/OvStartupHooks.h"

namespace {

const bool projectHooks = earlySingletonHooks().add(OvEarlySingleton::ProjectManager,
                                                    [] { OvProjectManager::instance(); })
                          && earlySingletonHooks().add(OvEarlySingleton::ProjectRecorder,
                                                       [] { OvProjectRecorder::instance(); });

} // namespace
