#pragma once
// The title bar's view of the rest of the program. Subsystems that are not
// part of this process yet answer "absent": no media group (-1), no station
// relation, role 0, extended topology. A subsystem that is present installs
// its getter here when it is made.
#include "menus/OvCaptionState.h"

#include <functional>

class OvShellCaptionState : public OvCaptionState
{
public:
    static OvShellCaptionState &shared();

    bool isProjectOpen() const override;
    int currentTabGroupType() const override;
    bool hasStationRelation(int roleBit) const override;
    int stationRoleValue() const override;
    int displayTopology() const override;

    std::function<int()> tabGroupType;
    std::function<bool(int)> stationRelation;
    std::function<int()> stationRole;
    std::function<int()> topology;
    // Whether a menu command can be carried out in this process; entries
    // whose answer is no stay in their menu, disabled. Unset: every one can.
    std::function<bool(int id)> commandAvailable;

    bool isCommandAvailable(int id) const { return !commandAvailable || commandAvailable(id); }
};
