// What loading the library does: the main-thread invoker (made on the loading
// thread, which is the host's main thread, and marked ready), the provider,
// the highlight colours, and the shell's entries of the early-singleton list.
#include "shell/OrvaneDllProvider.h"
#include "shell/OvLogMsgManage.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartupHooks.h"
#include "shell/OvUpdateManager.h"

#include "invoker/InvokerHelper.h"

namespace {

const bool mainInvokerReady = (InvokerHelper::initOnLoad(), true);
const bool providerMade = (OrvaneDllProvider::instance(), true);
const bool highlightColorsBuilt = (highlightColors(), true);

const bool shortCutManagerHook =
    earlySingletonHooks().add(OvEarlySingleton::ShortCutManager, [] { OvShortCutManager::instance(); });
const bool logManagerHook =
    earlySingletonHooks().add(OvEarlySingleton::LogMsgManage, [] { OvLogMsgManage::instance(); });
const bool updateManagerHook =
    earlySingletonHooks().add(OvEarlySingleton::UpdateManager, [] { OvUpdateManager::instance(); });

} // namespace
