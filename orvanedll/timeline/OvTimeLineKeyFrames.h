#pragma once
// The time line's side of the key-frame seams, installed at library load:
// every program file item gets its time effect (restored from the file's
// stored "timeEffect" pack, fading over the switch-effect length), and the
// effect commands and panels switch and ask real key-frame items.
#include "commands/OvTimeLineEffects.h"

class OvTimeLineKeyFrames : public OvTimeLineEffects
{
public:
    // A kind outside 0..25 or a missing file changes nothing and is logged.
    bool switchEffect(OvProgramFileItem *file, int kind, bool on) override;
    // The pack must be an "effectItem" of the kind.
    bool updateEffect(OvProgramFileItem *file, int kind, const OvDataPack &effectItem) override;
    bool keyFrameLineOfKind(const OvProgramFileItem *file, int kind) const override;
};
