#pragma once
// The MIDI binding of one external-control command: its key, the binding
// scheme (action, work mode, mode selector, range) and what a MIDI binding
// adds: the pad LED colour per LED state, piano mode (lock) and its
// inversion for switches, relative or absolute controllers and the lower
// and upper value in percent.
#include "control/external/Channel_Midi.h"

#include <QMap>
#include <QPair>

struct MidiInvokeConf
{
    // LED state -> (colour 0 to 127, palette id).
    using StatusColours = QMap<qint32, QPair<qint32, qint32>>;

    Channel_Midi chno;
    qint32 action = -1;
    qint32 mode = 0;
    bool modeSelect = false;
    qint32 range = 100;
    StatusColours statusClr{{0, {3, 0}}};
    bool lock = false;
    bool inverted = false;
    qint32 valType = 0;
    qint32 lValue = 0;
    qint32 rValue = 100;

    // Controller bindings never light an LED.
    bool isValidForLeds() const { return action != -1 && chno.chn != -1 && chno.type != 1; }

    bool operator==(const MidiInvokeConf &o) const
    {
        return chno == o.chno && action == o.action && mode == o.mode && modeSelect == o.modeSelect
               && range == o.range && statusClr == o.statusClr && lock == o.lock && inverted == o.inverted
               && valType == o.valType && lValue == o.lValue && rValue == o.rValue;
    }
    bool operator!=(const MidiInvokeConf &o) const { return !(*this == o); }
};
