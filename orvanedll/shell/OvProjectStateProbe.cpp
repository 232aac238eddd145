#include "shell/OvProjectStateProbe.h"

#include <atomic>

namespace {
std::atomic<OvProjectStateProbe::Getter> projectStateGetter{nullptr};
}

void OvProjectStateProbe::install(Getter getter)
{
    projectStateGetter.store(getter);
}

int OvProjectStateProbe::state()
{
    const Getter getter = projectStateGetter.load();
    return getter ? getter() : OvProjectState::None;
}

bool OvProjectStateProbe::isInTransition()
{
    const int current = state();
    return current == OvProjectState::Loading || current == OvProjectState::Closing;
}
