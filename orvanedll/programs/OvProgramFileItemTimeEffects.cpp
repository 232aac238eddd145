// The key-frame effects of a program file item at a play time.
//
// What the kinds drive while a time-line program plays:
// - the render-effect kinds (4, 5, 7..25) the parameters of the paired
//   render effect of the file's rectangle (OvRenderRectBase::
//   setTimeEffectParams);
// - transparency (6) the opacity of the rectangle's picture, value / 100,
//   the other picture settings staying the record's;
// - volume (3) the core's volume, 0..100.
// Only what the core shows and plays changes: the record, the pack and the
// panels keep what the user set, and a kind switched off gives the core the
// record's value back. Every call gives the values again, changed or not:
// the file's own setters (a look or a volume change) give the core the
// record's values in between. Position, size and rotation (0, 1, 2) are
// drawn on the time line only: moving the rectangle would rewrite the
// record.
#include "programs/OvProgramFileItem.h"

#include "programs/OvProgramFileLook.h"
#include "programs/OvProgramItem.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvTimeEffectValues.h"

#include "interfaces/IOrvaneMedia.h"

#include <QtGlobal>

#include <climits>

namespace {

constexpr int volumeKind = 3;
constexpr int transparencyKind = 6;

} // namespace

void OvProgramFileItem::applyTimeEffects(qint64 time)
{
    const OvTimeEffectValues *values = m_timeEffect.values;
    OvRenderRectBase *rect = renderRect();
    if (!values || !rect)
        return;
    rect->setTimeEffectParams(*values, time);
    const int at = int(qBound<qint64>(INT_MIN, time, INT_MAX));

    const bool opacity = values->isOn(transparencyKind);
    if (opacity || m_opacityDriven) {
        VIDEO_PROPERTY picture = OvProgramFileLook::pictureOf(m_record);
        if (opacity)
            picture.alpha = float(qBound(0.0, values->valuesAt(transparencyKind, at).value(0, 100) / 100.0, 1.0));
        rect->setVideoProperty(picture, true);
        m_opacityDriven = opacity;
    }

    const bool volume = values->isOn(volumeKind);
    OvProgramItem *owner = program();
    if ((volume || m_volumeDriven) && m_core && !(owner && owner->isPreedit())) {
        const double level = volume ? values->valuesAt(volumeKind, at).value(0, m_record.iVolume) : m_record.iVolume;
        m_core->SetAudioProperty(int32_t(qBound(0.0, level, 100.0)));
        m_volumeDriven = volume;
    }
}
