#include "effects/panels/OvColorEffectPanels.h"

#include "effects/panels/OvBorderEffectPanelBody.h"
#include "effects/panels/OvColorFilterEffectPanelBody.h"
#include "effects/panels/OvEffectPanelRegistry.h"
#include "effects/panels/OvMarqueeEffectBody.h"
#include "effects/panels/OvMatteEffectPanelBody.h"
#include "effects/panels/OvScreenblinkEffectPanelBody.h"

namespace {

template <class Body>
void registerBody()
{
    registerEffectPanel(Body::EffectType, []() -> OvEffectPanelBody * { return new Body; });
}

} // namespace

void registerColorEffectPanels()
{
    registerBody<OvMatteEffectPanelBody>();
    registerBody<OvBorderEffectPanelBody>();
    registerBody<OvScreenblinkEffectPanelBody>();
    registerBody<OvMarqueeEffectBody>();
    registerBody<OvColorFilterEffectPanelBody>();
}
