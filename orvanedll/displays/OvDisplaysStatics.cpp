// What loading the library does: the output manager and the warp and blend
// manager are made among the early singletons, before any project is opened,
// and deleted at release time; the provider hands them out in their slots,
// and the output manager answers the areas that wait for it.
#include "displays/OvDeforMergeManager.h"
#include "displays/OvDisplaysSeams.h"
#include "displays/OvMonitorManager.h"
#include "displays/W6MonitorManager.h"
#include "media/OvPlayerHostCallback.h"

#include "shell/OrvaneDllProvider.h"
#include "singleton/OvReleaseCallbacks.h"
#include "shell/OvStartupHooks.h"
#include "displays/OvSDNetworkMonitorStations.h"
#include "singleton/Instance.h"

namespace {

OvDeforMergeManager *deforMergeManager()
{
    return Instance<OvDeforMergeManager>::instance();
}

OvMonitorManager *monitorManager()
{
    return OvMonitorManager::instance();
}

W6MonitorManager *w6MonitorManager()
{
    return W6MonitorManager::instance();
}

const bool deforMergeManagerHook = earlySingletonHooks().add(OvEarlySingleton::DeforMergeManager, [] {
    deforMergeManager();
});

const bool monitorManagerHook = earlySingletonHooks().add(OvEarlySingleton::MonitorManager, [] {
    OvDisplaysSeams::installFor(monitorManager());
    OvDisplaysSeams::installProjectPart(monitorManager(), w6MonitorManager());
    addReleaseCallback([] {
        delete W6MonitorManager::instance();
        delete OvMonitorManager::instance();
    });
});

const bool providerSlots = (OrvaneDllProvider::deforMergeManagerAccessor = &deforMergeManager,
                            OrvaneDllProvider::monitorManagerAccessor = &monitorManager,
                            OrvaneDllProvider::w6MonitorManagerAccessor = &w6MonitorManager, true);

// The player core's picture requests for files no media item made reach the
// manager's image makers.
const bool imageMakers = (OvPlayerHostCallback::setImageMakerAnswer([](IOrvaneFile *file, void *timeRecord,
                                                                        void *sample) {
                              return deforMergeManager()->answerImageRequest(file, timeRecord, sample);
                          }),
                          true);

// The station network service answers the seam once it exists.
const bool stationSeamHook = earlySingletonHooks().add(OvEarlySingleton::StationSeams, &OvSDNetworkMonitorStations::installOnService);

} // namespace
