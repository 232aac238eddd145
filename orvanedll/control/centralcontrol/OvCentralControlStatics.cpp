// Menu command 2093 opens the central-control configuration page; it is
// entered once the application object is ready.
#include "control/centralcontrol/OvCentralControlManager.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvStartupHooks.h"

#include "menus/OvMenuCommandTable.h"

namespace {
const bool centralControlPageHook = applicationReadyHooks().add(OvApplicationReady::CentralControlPage, [] {
    registerMenuCommand(2093, [] {
        if (OvCentralControlManager *manager = OrvaneDllProvider::instance()->centralControlManager())
            manager->showConfigDialog();
    });
});
} // namespace
