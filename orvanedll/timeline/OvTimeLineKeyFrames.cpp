#include "timeline/OvTimeLineKeyFrames.h"

#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvTimeEffect.h"
#include "timeline/OvTimeLineLog.h"

#include "programs/OvProgramFileItem.h"

bool OvTimeLineKeyFrames::switchEffect(OvProgramFileItem *file, int kind, bool on)
{
    OvTimeEffect *set = file ? file->timeEffect() : nullptr;
    if (!set || !isEffectKind(kind)) {
        qCWarning(lcTimeLine) << "Key-frame effect" << kind << (on ? "on" : "off") << "refused:"
                              << (set ? "no such kind" : "no such file");
        return false;
    }
    if (!on) {
        const bool wasOn = set->isOn(kind);
        set->removeEffect(kind, true);
        return wasOn;
    }
    return set->addEffect(kind, true) != nullptr;
}

bool OvTimeLineKeyFrames::keyFrameLineOfKind(const OvProgramFileItem *file, int kind) const
{
    const OvTimeEffect *set = file ? file->timeEffect() : nullptr;
    return set && set->effectItem(kind);
}
