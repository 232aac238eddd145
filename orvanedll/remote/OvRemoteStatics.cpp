// What loading the library registers for remote management: the network
// status manager among the early singletons, and the daemon link, started
// once they all exist.
#include "remote/OvDaemonLinkService.h"
#include "remote/OvNetworkStatusManager.h"
#include "shell/OvStartupHooks.h"

namespace {

const bool statusManagerHook = earlySingletonHooks().add(OvEarlySingleton::NetworkStatusManager,
                                                         [] { OvNetworkStatusManager::instance(); });
const bool daemonLinkHook =
    earlySingletonHooks().add(OvEarlySingleton::DaemonLink, [] { OvDaemonLinkService::installAndStart(); });

} // namespace
