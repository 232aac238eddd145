#include "effects/panels/OvSliderEffectPanels.h"

#include "effects/panels/KaleidoscopeEffectPanelBody.h"
#include "effects/panels/OvAdjustRGBEffectPanelBody.h"
#include "effects/panels/OvBlurEffectPanelBody.h"
#include "effects/panels/OvBlurRadialEffectPanelBody.h"
#include "effects/panels/OvBlurZoomEffectPanelBody.h"
#include "effects/panels/OvClipEffectPanelBody.h"
#include "effects/panels/OvFeatherEffectPanelBody.h"
#include "effects/panels/OvFisheyeEffectPanelBody.h"
#include "effects/panels/OvHSLAEffectPanelBody.h"
#include "effects/panels/OvLoopScrollEffectBody.h"
#include "effects/panels/OvMagnifyEffectPanelBody.h"
#include "effects/panels/OvMirrorEffectPanelBody.h"
#include "effects/panels/OvMosaicEffectPanelBody.h"
#include "effects/panels/OvOffsetEffectPanelBody.h"
#include "effects/panels/OvScaleshakeEffectPanelBody.h"
#include "effects/panels/OvSeniorRGBEffectPanelBody.h"
#include "effects/panels/OvShadowEffectPanelBody.h"
#include "effects/panels/OvSwirlEffectPanelBody.h"
#include "effects/panels/OvWaveEffectPanelBody.h"
#include "effects/panels/OvEffectPanelRegistry.h"

namespace {
template <class Body>
OvEffectPanelBody *make()
{
    return new Body;
}
} // namespace

void registerSliderEffectPanels()
{
    registerEffectPanel(18, make<OvBlurEffectPanelBody>);
    registerEffectPanel(17, make<OvBlurRadialEffectPanelBody>);
    registerEffectPanel(16, make<OvBlurZoomEffectPanelBody>);
    registerEffectPanel(14, make<OvAdjustRGBEffectPanelBody>);
    registerEffectPanel(25, make<OvHSLAEffectPanelBody>);
    registerEffectPanel(29, make<OvSeniorRGBEffectPanelBody>);
    registerEffectPanel(26, make<OvClipEffectPanelBody>);
    registerEffectPanel(24, make<OvFeatherEffectPanelBody>);
    registerEffectPanel(11, make<OvFisheyeEffectPanelBody>);
    registerEffectPanel(12, make<OvSwirlEffectPanelBody>);
    registerEffectPanel(20, make<OvWaveEffectPanelBody>);
    registerEffectPanel(15, make<OvMagnifyEffectPanelBody>);
    registerEffectPanel(3, make<OvMirrorEffectPanelBody>);
    registerEffectPanel(13, make<KaleidoscopeEffectPanelBody>);
    registerEffectPanel(9, make<OvMosaicEffectPanelBody>);
    registerEffectPanel(23, make<OvOffsetEffectPanelBody>);
    registerEffectPanel(21, make<OvScaleshakeEffectPanelBody>);
    registerEffectPanel(27, make<OvShadowEffectPanelBody>);
    registerEffectPanel(31, make<OvLoopScrollEffectBody>);
}
