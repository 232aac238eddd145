#pragma once
// How a fresh list of MIDI port names differs from the device list, by
// place: ports are known by their place in the system's list, so a port
// that goes away shifts the ones after it, whose names then change.
#include "control/external/OvExternalControlDevice.h"

#include <QList>
#include <QStringList>

struct OvMidiPortListChange
{
    explicit OvMidiPortListChange(const QMap<ECD_ID, QString> &known, const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i)
            found.insert(i, names[i]);
        before = known.size();
        now = found.size();
        for (int i = 0; i < qMin(before, now); ++i)
            if (known.value(i) != found.value(i))
                renamed << i;
        unchanged = found == known;
    }

    QMap<ECD_ID, QString> found;
    int before = 0;  // places [now, before) went away
    int now = 0;     // places [before, now) are new
    QList<int> renamed;
    bool unchanged = true;
};
