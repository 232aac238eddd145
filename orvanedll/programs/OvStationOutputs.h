#pragma once
// Which placements this station shows, as the program reaches the output
// manager: a display station builds only the files that lie on one of its
// own outputs; any other station builds every file. The displays area
// installs the real answer; until then the settings say whether this is a
// display station, and a display station without outputs shows nothing.
#include "shell/OvInstalledSeam.h"

#include "interfaces/PlayerTypes.h"

class OvStationOutputs : public OvInstalledSeam<OvStationOutputs>
{
public:
    static OvStationOutputs *instance() { return shared(); }

    virtual ~OvStationOutputs();
    // The setting "ExeName" is "Display".
    virtual bool isDisplayStation() const;
    // The placement lies on one of this station's open outputs.
    virtual bool showsPlacement(const PointRect &placement) const;

    // Whether a file at the placement is built on this station.
    bool passes(const PointRect &placement) const
    {
        return !isDisplayStation() || showsPlacement(placement);
    }
};
