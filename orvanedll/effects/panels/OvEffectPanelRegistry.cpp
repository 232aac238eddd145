#include "effects/panels/OvEffectPanelRegistry.h"

#include "effects/panels/OvCoverEffectPanelBody.h"
#include "effects/panels/OvEffectPanelBody.h"
#include "effects/panels/OvSliderEffectPanels.h"

QMap<int, OvEffectPanelCreator> &g_EffectPanelCreatorMap()
{
    static QMap<int, OvEffectPanelCreator> creators;
    return creators;
}

void registerEffectPanel(int type, OvEffectPanelCreator creator)
{
    g_EffectPanelCreatorMap().insert(type, creator);
}

void registerEffectPanels()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerSliderEffectPanels();
    registerEffectPanel(2, []() -> OvEffectPanelBody * { return new OvCoverEffectPanelBody; });
    // The colour and marquee panels join this list as their bodies are
    // built; until then their types show a frame that says so.
}

OvEffectPanelBody *createEffectPanelBody(int type)
{
    registerEffectPanels();
    const OvEffectPanelCreator creator = g_EffectPanelCreatorMap().value(type);
    return creator ? creator() : nullptr;
}

QList<int> tunableEffectTypes()
{
    QList<int> types;
    for (int type = 1; type <= 31; ++type)
        if (!(type >= 4 && type <= 8) && type != 22)
            types << type;
    return types;
}
