#pragma once
// Parameters that the named media effects (blinking screen, running lights,
// scrolling text) take from the timer and their own settings, added to an
// effect pass's draw description.
#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"
#include "interfaces/RenderTypes.h"

#include <cstdint>

namespace NamedEffectParams {
// Length in ms of the blink or roll cycle of a period setting; 0 for periods
// of 110 and more, whose cycle would be empty.
int32_t cycleOf(int32_t period);
// Screen_blink's alpha at timer ms.
float blinkAlpha(const EFFECT_PARAM_SET& set, uint32_t timer);
// Roll's and Horse_race_lamp's offset (0..1) at timer ms.
float rollOffset(const EFFECT_PARAM_SET& set, uint32_t timer);

struct Scroll {
    int32_t displayWidth;
    int32_t period;
    int32_t offset;
};
// One step of ScrollText from the effect's last offset.
Scroll scrollStep(const EFFECT_PARAM_SET& set, int32_t lastOffset);

// Whether one of the item's enabled effects moves with time (blinking,
// rolling, scrolling, waving, pulsing): its passes are drawn again on every
// frame, not only on a new picture, or a still source would stand still.
bool animates(const CRenderItem* item);
// Whether one of the item's effects took new parameters or a new cover
// since the engine last looked: the passes are drawn again for them, or a
// still picture would keep showing the old values.
bool retuned(const CRenderItem* item);

// Appends the parameters of the named effect (none for other names) from key
// on; ScrollText writes its new offset back into the effect.
void append(CEffectInstance* effect, uint32_t timer, int key, DrawRequest* request);
}
