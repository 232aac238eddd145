#pragma once
// The two bus messages of the time-code settings, as the settings page sends
// them and the time-code receivers and senders read them.
#include <QMetaType>

namespace OvTimeCodeMessages {

// "MTCOutObj" changed: value int, what MIDI time code follows (0 pre-plan
// timing, 1 file progress, 2 none).
constexpr int OutputObjectChanged = 2625;
// How time code comes in changed: value Source.
constexpr int SourceChanged = 2626;

struct Source
{
    int timeCodeMode = 0;   // "TimeCodeMode": 0 MTC, 1 LTC
    int frameRateCode = 1;  // "MTCOutFPS": 0 24 fps, 1 25 fps, 3 30 fps
    bool operator==(const Source &other) const
    {
        return timeCodeMode == other.timeCodeMode && frameRateCode == other.frameRateCode;
    }
};

} // namespace OvTimeCodeMessages

Q_DECLARE_METATYPE(OvTimeCodeMessages::Source)
