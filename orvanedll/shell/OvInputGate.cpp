#include "shell/OvInputGate.h"

bool OvInputGate::swallows(int type, const State &state)
{
    if (isStationMessage(type) && !state.networkHasCore)
        return true;
    if (state.projectManagerReleased)
        return false;
    return isUserInput(type) && state.projectInTransition;
}
