#pragma once
// One DMX binding: the channel (0 to 511, -1 unbound) that drives a command
// and how its level does. action: 0 value (level 255 gives `range`),
// 1 trigger, 2 switch, -1 none; mode: 0 either work mode, 1 real-time only,
// 2 pre-edit only; modeSelect: the mapping editor offers a mode selector.
struct DmxInvokeConf
{
    int chno = -1;
    int action = -1;
    int mode = 0;
    bool modeSelect = false;
    int range = 100;

    bool operator==(const DmxInvokeConf &other) const
    {
        return chno == other.chno && action == other.action && mode == other.mode && modeSelect == other.modeSelect
            && range == other.range;
    }
    bool operator!=(const DmxInvokeConf &other) const { return !(*this == other); }
};
