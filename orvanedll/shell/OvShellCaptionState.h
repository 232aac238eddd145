#pragma once
// The title bar's view of the rest of the program. Subsystems that are not
// part of this process yet answer "absent": no media group (-1), no station
// relation, role 0, extended topology. A subsystem that is present installs
// its getter here when it is made.
#include "menus/OvCaptionState.h"

#include <QString>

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
    // What a menu command needs that this process lacks, as the operator
    // reads it; empty when it can be carried out. Entries that need
    // something stay in their menu, disabled, with this as their tool tip.
    // Unset: every one can.
    std::function<QString(int id)> commandMissingPart;

    QString missingPartOf(int id) const { return commandMissingPart ? commandMissingPart(id) : QString(); }
    bool isCommandAvailable(int id) const { return missingPartOf(id).isEmpty(); }
};
