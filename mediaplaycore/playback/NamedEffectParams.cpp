#include "playback/NamedEffectParams.h"

#include "engine/EffectDrawRequest.h"

#include <algorithm>
#include <cwchar>

namespace NamedEffectParams {
namespace {
int32_t intParam(const EFFECT_PARAM_SET& set, const wchar_t* name, int32_t fallback)
{
    auto it = set.params.find(name);
    if (it == set.params.end())
        return fallback;
    return int32_t(std::wcstol(it->second.value.c_str(), nullptr, 10));
}

bool isTrue(const EFFECT_PARAM_SET& set, const wchar_t* name)
{
    auto it = set.params.find(name);
    return it != set.params.end() && (it->second.value == L"TRUE" || it->second.value == L"true");
}

bool isHorizontal(int32_t type) { return type == 1 || type == 2; }
bool isVertical(int32_t type) { return type == 3 || type == 4; }
}

int32_t cycleOf(int32_t period)
{
    const float steps = std::max(0.0f, 11.0f - float(period) / 10.0f);
    return int32_t(steps * steps * 50.0f);
}

float blinkAlpha(const EFFECT_PARAM_SET& set, uint32_t timer)
{
    const int32_t cycle = cycleOf(intParam(set, L"period", 50));
    if (cycle <= 0)
        return 1.0f;
    const int32_t t = int32_t(timer % uint32_t(cycle));
    const int32_t on = int32_t(int64_t(cycle) * intParam(set, L"duration", 50) / 100);
    const int32_t fade = int32_t(int64_t(on) * intParam(set, L"gradual", 25) / 100);
    if (t >= on)
        return 0.0f;
    if (fade > 0 && t < fade)
        return float(t) / float(fade);
    if (fade > 0 && t > on - fade)
        return float(on - t) / float(fade);
    return 1.0f;
}

float rollOffset(const EFFECT_PARAM_SET& set, uint32_t timer)
{
    const int32_t cycle = cycleOf(intParam(set, L"period", 20));
    if (cycle <= 0)
        return 0.0f;
    int32_t t = int32_t(timer % uint32_t(cycle));
    if (!isTrue(set, L"clockwise"))
        t = cycle - t;
    return float(t) / float(cycle);
}

Scroll scrollStep(const EFFECT_PARAM_SET& set, int32_t lastOffset)
{
    const int32_t type = intParam(set, L"scrollType", 0);
    int32_t interval = intParam(set, L"srcTexInterval", 0);
    const int32_t srcPerHeight = intParam(set, L"srcTexPerHeight", 0);
    const int32_t srcTotalWidth = intParam(set, L"srcTexTotalWidth", 0);
    const int32_t dstPerHeight = intParam(set, L"dstTexPerHeight", 0);
    const int32_t dstTotalWidth = intParam(set, L"dstTexTotalWidth", 0);
    const int32_t speed = intParam(set, L"speed", 0);
    const bool circular = isTrue(set, L"circularScreen");
    int32_t period = 0;
    if (isHorizontal(type)) {
        if (interval == -1)
            interval = std::max(0, dstTotalWidth - srcTotalWidth);
        period = srcTotalWidth + interval;
    } else if (isVertical(type)) {
        if (interval == -1)
            interval = dstPerHeight - srcPerHeight;
        period = srcPerHeight >= dstPerHeight ? srcPerHeight : srcPerHeight + interval;
    }
    Scroll scroll{dstTotalWidth, period, 0};
    if (period > 0)
        scroll.offset = int32_t((int64_t(lastOffset) + speed) % period);
    if (circular && isHorizontal(type) && period > 0) {
        // The multiple of the period nearest the width, the larger on a tie.
        const int64_t below = std::max<int64_t>(1, dstTotalWidth / period);
        const int64_t above = below + 1;
        const int64_t pick = (dstTotalWidth - below * period < above * period - dstTotalWidth) ? below : above;
        scroll.displayWidth = int32_t(pick * period);
    } else if (circular && isVertical(type)) {
        scroll.displayWidth = srcTotalWidth;
    }
    return scroll;
}

bool animates(const CRenderItem* item)
{
    if (!item)
        return false;
    for (const CRenderItem::EffectEntry& entry : item->CommittedEffects()) {
        const auto* effect = dynamic_cast<const CEffectInstance*>(entry.effect);
        if (!entry.enabled || !effect)
            continue;
        const std::wstring& name = effect->Committed().name;
        if (name == L"ScrollText" || name == L"Roll" || name == L"Horse_race_lamp" || name == L"Screen_blink"
            || name == L"Wave" || name == L"Scale_shake")
            return true;
    }
    return false;
}

bool retuned(const CRenderItem* item)
{
    if (!item)
        return false;
    for (const CRenderItem::EffectEntry& entry : item->CommittedEffects()) {
        const auto* effect = dynamic_cast<const CEffectInstance*>(entry.effect);
        if (effect && effect->Changed())
            return true;
    }
    return false;
}

void append(CEffectInstance* effect, uint32_t timer, int key, DrawRequest* request)
{
    const EFFECT_PARAM_SET& set = effect->Committed();
    if (set.name == L"Screen_blink") {
        request->params[key] = {"a", "FLOAT", EffectDrawRequest::cLocaleFloat(blinkAlpha(set, timer))};
    } else if (set.name == L"Horse_race_lamp" || set.name == L"Roll") {
        request->params[key] = {"offset", "FLOAT", EffectDrawRequest::cLocaleFloat(rollOffset(set, timer))};
    } else if (set.name == L"ScrollText") {
        const Scroll scroll = scrollStep(set, effect->Phase());
        effect->SetPhase(scroll.offset);
        request->params[key++] = {"displayTexTotalWidth", "INT", std::to_string(scroll.displayWidth)};
        request->params[key++] = {"periodLength", "INT", std::to_string(scroll.period)};
        request->params[key] = {"offset", "INT", std::to_string(scroll.offset)};
    }
}
}
