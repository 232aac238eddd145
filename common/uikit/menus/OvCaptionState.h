#pragma once
// What the title bar's menu functions ask the rest of the program: whether a
// project is open, the media library's current tab group, the station
// network's relations and role, and the display topology. The application
// shell answers through the real subsystems; settings are read from the
// settings store directly.
class OvCaptionState
{
public:
    virtual ~OvCaptionState() = default;

    virtual bool isProjectOpen() const = 0;
    // The type bits of the media library's current tab group; -1 when there is
    // none.
    virtual int currentTabGroupType() const = 0;
    // The station network has a built relation with peers of the role bit.
    virtual bool hasStationRelation(int roleBit) const = 0;
    // The local station's own role value (1 control end, 2 master, ...).
    virtual int stationRoleValue() const = 0;
    // The system display topology (2 = clone).
    virtual int displayTopology() const = 0;
};
