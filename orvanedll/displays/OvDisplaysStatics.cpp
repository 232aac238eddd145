// What loading the library does: the warp and blend manager is made among
// the early singletons, before any project is opened, and deleted at release
// time; the provider hands it out in its slot.
#include "displays/OvDeforMergeManager.h"
#include "media/OvPlayerHostCallback.h"

#include "shell/OrvaneDllProvider.h"
#include "shell/OvStartupHooks.h"
#include "singleton/Instance.h"

namespace {

OvDeforMergeManager *deforMergeManager()
{
    return Instance<OvDeforMergeManager>::instance();
}

const bool deforMergeManagerHook = earlySingletonHooks().add(OvEarlySingleton::DeforMergeManager, [] {
    deforMergeManager();
});

const bool providerSlot = (OrvaneDllProvider::deforMergeManagerAccessor = &deforMergeManager, true);

// The player core's picture requests for files no media item made reach the
// manager's image makers.
const bool imageMakers = (OvPlayerHostCallback::setImageMakerAnswer([](IOrvaneFile *file, void *timeRecord,
                                                                        void *sample) {
                              return deforMergeManager()->answerImageRequest(file, timeRecord, sample);
                          }),
                          true);

} // namespace
