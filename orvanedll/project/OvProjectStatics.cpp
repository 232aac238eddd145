// What loading the library does: the project manager and the recent-projects
// list are made among the early singletons, before the main window opens its
// first project, and deleted at release time. The project operations, made
// with the manager and owned by it, answer the window's project entries.
#include "project/OvProjectManager.h"
#include "project/OvProjectOperations.h"
#include "project/OvProjectRecorder.h"

#include "shell/OvStartupHooks.h"
#include "project/OvSDNetworkProjectStations.h"

namespace {

const bool projectHooks = earlySingletonHooks().add(OvEarlySingleton::ProjectManager,
                                                    [] {
                                                        OvProjectManager *manager = OvProjectManager::instance();
                                                        new OvProjectOperations(manager, manager);
                                                    })
                          && earlySingletonHooks().add(OvEarlySingleton::ProjectRecorder,
                                                       [] { OvProjectRecorder::instance(); });

// The station network service answers the seam once it exists.
const bool stationSeamHook = earlySingletonHooks().add(OvEarlySingleton::StationSeams, &OvSDNetworkProjectStations::installOnService);

} // namespace
