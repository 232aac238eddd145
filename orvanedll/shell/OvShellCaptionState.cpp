#include "shell/OvShellCaptionState.h"

#include "shell/OvProjectStateProbe.h"

OvShellCaptionState &OvShellCaptionState::shared()
{
    static OvShellCaptionState state;
    return state;
}

bool OvShellCaptionState::isProjectOpen() const
{
    return OvProjectStateProbe::isOpen();
}

int OvShellCaptionState::currentTabGroupType() const
{
    return tabGroupType ? tabGroupType() : -1;
}

bool OvShellCaptionState::hasStationRelation(int roleBit) const
{
    return stationRelation ? stationRelation(roleBit) : false;
}

int OvShellCaptionState::stationRoleValue() const
{
    return stationRole ? stationRole() : 0;
}

int OvShellCaptionState::displayTopology() const
{
    return topology ? topology() : 0;
}
