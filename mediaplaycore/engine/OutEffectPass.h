#pragma once
// A render item's effect that names one of the renderer's output effects
// ("Fragment", "WaveEffect"): the effect instance keeps the output effect the
// renderer made for it, hands it its parameters as texts and has it redraw
// the item's picture into the current render target.
#include "interfaces/RenderTypes.h"

#include <string>

class CEffectInstance;
class IVideoRender;

namespace OutEffectPass {
bool isOutEffectName(const std::wstring& name);
// False when the effect is not an output effect (the caller draws it as a
// shader pass); true when it was one, drawn or, when the renderer has no such
// effect, left out.
bool draw(IVideoRender* renderer, CEffectInstance* effect, RenderObjectId source);
} // namespace OutEffectPass
