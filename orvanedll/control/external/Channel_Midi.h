#pragma once
// The key of one MIDI message as a binding names it: a note or a
// controller (type 0 or 1) on a channel (-1 unbound, 0 omni, 1 to 16).
#include <QMetaType>
#include <QtGlobal>

struct Channel_Midi
{
    qint32 type = 0;
    qint32 chn = -1;
    quint8 key = 0;

    bool operator==(const Channel_Midi &other) const
    {
        return type == other.type && chn == other.chn && key == other.key;
    }
    bool operator!=(const Channel_Midi &other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(Channel_Midi)
