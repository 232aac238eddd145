#pragma once
// The key-frame effect lines of program files as the effect commands switch
// them. The time line installs its key-frames here at library load
// (timeline/OvTimeLineKeyFrames.h); without it no file has lines, and a
// switch changes nothing and says so in the log.
#include "shell/OvInstalledSeam.h"

class OvDataPack;
class OvProgramFileItem;

class OvTimeLineEffects : public OvInstalledSeam<OvTimeLineEffects>
{
public:
    static OvTimeLineEffects *instance() { return shared(); }

    virtual ~OvTimeLineEffects() = default;
    // Adds (on) or removes the file's line of the kind, recording the
    // change; true when a line was added or removed.
    virtual bool switchEffect(OvProgramFileItem *file, int kind, bool on);
    // Takes a key-frame item's "effectItem" pack (a peer's edit of the
    // file's line of the kind) into the file, switching the kind on when it
    // is off; true when the lines took it.
    virtual bool updateEffect(OvProgramFileItem *file, int kind, const OvDataPack &effectItem);
    // Whether the time line holds the file's key-frame line of the kind
    // (0 position, 1 zoom, 2 rotate, 3 volume, 6 transparency).
    virtual bool keyFrameLineOfKind(const OvProgramFileItem *, int) const { return false; }
};
