#include "media/OvScrollTextEffect.h"

#include "media/OvMediaLog.h"
#include "stage/OvRenderEffectObj.h"

#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IOrvaneRenderItem.h"

#include <algorithm>

namespace {

// A colour is an unsigned 32-bit ARGB word; the rest are plain integers.
QVariant valueOf(const OvScrollTextParams::Value &value)
{
    return value.kind == EFFECT_PARAM_FLOAT4 ? qint64(quint32(value.value)) : value.value;
}

// The subtitle's row: its values in the order the effect takes them.
OvEffectRow rowOf(const OvScrollTextParams &params)
{
    QList<RenderEffectParam> list;
    for (const OvScrollTextParams::Value &value : params.values)
        list.append(RenderEffectParam(value.name, value.kind, valueOf(value)));
    return OvEffectRow{OvScrollTextParams::effectType, QString(), QString(),
                       QLatin1String(OvScrollTextEffect::effectName), list};
}

} // namespace

OvScrollTextEffect::OvScrollTextEffect() = default;

OvScrollTextEffect::~OvScrollTextEffect()
{
    detachAll();
}

bool OvScrollTextEffect::setParams(OvRenderEffectObj &effect, const OvScrollTextParams &params)
{
    IOrvaneEffectInstance *core = effect.effCore();
    if (!core)
        return false;
    QList<RenderEffectParam> list;
    for (const OvScrollTextParams::Value &value : params.values)
        list.append(RenderEffectParam(value.name, value.kind, valueOf(value)));
    effect.setParams(list, true);
    return SUCCEEDED(core->SetOutputSize(params.destination.width(), params.destination.height()));
}

bool OvScrollTextEffect::apply(IOrvaneRenderItem *item, const OvScrollTextParams &params)
{
    if (!item)
        return false;
    auto found = std::find_if(m_attached.begin(), m_attached.end(),
                              [item](const Attached &attached) { return attached.item == item; });
    if (found != m_attached.end())
        return setParams(*found->effect, params);
    auto effect = std::make_shared<OvRenderEffectObj>(rowOf(params));
    IOrvaneEffectInstance *core = effect->effCore();
    if (!core) {
        qCWarning(lcMedia, "the player core made no scrolling-text effect");
        return false;
    }
    const bool given = setParams(*effect, params);
    if (FAILED(item->AddEffect(core)) || FAILED(item->SetEffectEnabled(core, 1))) {
        qCWarning(lcMedia, "a render item did not take the scrolling-text effect");
        item->RemoveEffect(core);
        return false;
    }
    item->AddRef();
    m_attached.push_back({item, std::move(effect)});
    return given;
}

void OvScrollTextEffect::release(const Attached &attached)
{
    attached.item->RemoveEffect(attached.effect->effCore());
    attached.item->Release();
}

void OvScrollTextEffect::detach(IOrvaneRenderItem *item)
{
    auto found = std::find_if(m_attached.begin(), m_attached.end(),
                              [item](const Attached &attached) { return attached.item == item; });
    if (found == m_attached.end())
        return;
    const Attached attached = *found;
    m_attached.erase(found);
    release(attached);
}

void OvScrollTextEffect::detachAll()
{
    std::vector<Attached> attached;
    attached.swap(m_attached);
    for (const Attached &one : attached)
        release(one);
}

void OvScrollTextEffect::detachUnless(const std::function<bool(IOrvaneRenderItem *)> &keep)
{
    std::vector<Attached> dropped;
    auto gone = std::stable_partition(m_attached.begin(), m_attached.end(),
                                      [&keep](const Attached &attached) { return keep(attached.item); });
    dropped.assign(gone, m_attached.end());
    m_attached.erase(gone, m_attached.end());
    for (const Attached &attached : dropped)
        release(attached);
}
