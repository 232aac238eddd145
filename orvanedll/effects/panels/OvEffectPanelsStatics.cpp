// The effect panels take part in start-up: their registry is complete before
// the application object is ready, so the first frame finds every panel.
#include "effects/panels/OvEffectPanelRegistry.h"

#include "shell/OvStartupHooks.h"

namespace {
const bool effectPanelsHook = applicationReadyHooks().add(OvApplicationReady::EffectPanels, [] { registerEffectPanels(); });
} // namespace
