#pragma once
// One OSC binding: the address of a command and how a message drives it.
// action: 0 value (the float argument 1.0 gives `range`), 1 trigger,
// 2 switch, -1 none; mode: 0 either work mode, 1 real-time only, 2 pre-edit
// only; modeSelect: the mapping editor offers a mode selector.
#include <QString>

struct OscInvokeConf
{
    QString address;
    int action = -1;
    int mode = 0;
    bool modeSelect = false;
    int range = 100;

    bool operator==(const OscInvokeConf &other) const
    {
        return address == other.address && action == other.action && mode == other.mode
            && modeSelect == other.modeSelect && range == other.range;
    }
    bool operator!=(const OscInvokeConf &other) const { return !(*this == other); }
};
