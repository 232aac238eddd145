#include "media/OvScrollTextEffect.h"

#include "media/OvMediaLog.h"

#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <algorithm>
#include <string>

OvScrollTextEffect::~OvScrollTextEffect()
{
    detachAll();
}

bool OvScrollTextEffect::setParams(IOrvaneEffectInstance *effect, const OvScrollTextParams &params)
{
    if (!effect)
        return false;
    bool ok = SUCCEEDED(effect->SetOutputSize(params.destination.width(), params.destination.height()));
    for (const OvScrollTextParams::Value &value : params.values) {
        // A colour is an unsigned 32-bit ARGB word; the rest are plain integers.
        const qint64 number = value.kind == EFFECT_PARAM_FLOAT4 ? qint64(quint32(value.value)) : value.value;
        const std::wstring text = std::to_wstring(number);
        ok = SUCCEEDED(effect->SetParam(value.name.toStdWString().c_str(), value.kind, text.c_str())) && ok;
    }
    return ok;
}

bool OvScrollTextEffect::apply(IVideoPlayerCOM *player, IOrvaneRenderItem *item, const OvScrollTextParams &params)
{
    if (!item)
        return false;
    auto found = std::find_if(m_attached.begin(), m_attached.end(),
                              [item](const Attached &attached) { return attached.item == item; });
    if (found != m_attached.end())
        return setParams(found->effect, params);
    if (!player)
        return false;
    IOrvaneEffectInstance *effect = nullptr;
    if (FAILED(player->CreateEffectInstance(effectName, &effect)) || !effect) {
        qCWarning(lcMedia, "the player core made no scrolling-text effect");
        return false;
    }
    const bool given = setParams(effect, params);
    if (FAILED(item->AddEffect(effect)) || FAILED(item->SetEffectEnabled(effect, 1))) {
        qCWarning(lcMedia, "a render item did not take the scrolling-text effect");
        item->RemoveEffect(effect);
        player->RemoveEffectInstance(effect);
        effect->Release();
        return false;
    }
    item->AddRef();
    m_attached.push_back({player, item, effect});
    return given;
}

void OvScrollTextEffect::release(const Attached &attached)
{
    attached.item->RemoveEffect(attached.effect);
    attached.player->RemoveEffectInstance(attached.effect);
    attached.effect->Release();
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
