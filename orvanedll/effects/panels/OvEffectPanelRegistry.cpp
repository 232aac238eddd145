#include "effects/panels/OvEffectPanelRegistry.h"

#include "effects/panels/OvColorEffectPanels.h"
#include "effects/panels/OvEffectPanelBody.h"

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
    registerColorEffectPanels();
    // Each panel's registration joins this list as its body is built, as
    //   registerEffectPanel(18, [] () -> OvEffectPanelBody * { return new OvBlurEffectPanelBody; });
    // until then its type shows a frame that says so.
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
