#include "engine/SwitchEffect.h"

#include "interfaces/IOrvaneEffectInstance.h"

#include <cwchar>

SwitchEffect::~SwitchEffect()
{
    if (instance)
        instance->Release();
}

std::shared_ptr<SwitchEffect> SwitchEffect::Named(IOrvaneEffectInstance* instance, int32_t duration)
{
    auto effect = std::make_shared<SwitchEffect>();
    effect->instance = instance;
    effect->duration = duration;
    return effect;
}

std::shared_ptr<SwitchEffect> SwitchEffect::Fade(int32_t duration)
{
    auto effect = std::make_shared<SwitchEffect>();
    effect->fade = 1;
    effect->duration = duration;
    return effect;
}

std::shared_ptr<SwitchEffect> SwitchEffect::Random(int32_t duration)
{
    auto effect = std::make_shared<SwitchEffect>();
    effect->random = 1;
    effect->duration = duration;
    return effect;
}

std::shared_ptr<SwitchEffect> SwitchEffect::FromName(const wchar_t* name, int32_t duration)
{
    if (name && std::wcscmp(name, L"random") == 0)
        return Random(duration);
    return Fade(duration);
}
