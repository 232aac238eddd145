#include "timeline/OvTimeLineKeyFrames.h"

#include "timeline/OvEffectItem.h"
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

bool OvTimeLineKeyFrames::updateEffect(OvProgramFileItem *file, int kind, const OvDataPack &effectItem)
{
    OvTimeEffect *set = file ? file->timeEffect() : nullptr;
    bool typed = false;
    const bool fits = effectItem.name() == QLatin1String("effectItem")
                      && effectItem.value(QStringLiteral("type")).toInt(&typed) == kind && typed;
    if (!set || !isEffectKind(kind) || !fits) {
        qCWarning(lcTimeLine) << "Key-frame effect" << kind << "update refused:"
                              << (!set ? "no such file" : !isEffectKind(kind) ? "no such kind" : "not a pack of the kind");
        return false;
    }
    OvEffectItem *item = set->effectItem(kind);
    if (!item)
        item = set->addEffect(kind, false);
    if (!item)
        return false;
    // A copy: the command's pack stays the command's.
    item->restore(effectItem.clone());
    return true;
}

bool OvTimeLineKeyFrames::keyFrameLineOfKind(const OvProgramFileItem *file, int kind) const
{
    const OvTimeEffect *set = file ? file->timeEffect() : nullptr;
    return set && set->effectItem(kind);
}
