#include "interfaces/PlayerTypes.h"

const char* PlayerStateName(int32_t state)
{
    static const char* const names[] = {"Ready",   "Opening", "Opened",        "Open Failed",
                                        "Buffering", "Seeking", "Seek Complete", "Pausing",
                                        "Paused",  "Playing", "Looped",        "Play Complete",
                                        "Stoping", "Stoped",  "Closing",       "Closed"};
    if (state < 0 || state >= static_cast<int32_t>(sizeof names / sizeof names[0]))
        return "Unknown";
    return names[state];
}
