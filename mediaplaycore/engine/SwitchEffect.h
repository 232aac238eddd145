#pragma once
// The effect a play-list entry shows while its file comes in (slot 0) or
// goes out (slot 1): a fade of the file's alpha, a named effect instance
// driven through its "progress" parameter, or a random choice made anew each
// time the effect starts.
#include <cstdint>
#include <memory>

struct IOrvaneEffectInstance;

struct SwitchEffect {
    // Holds one reference of the instance, released with the effect.
    IOrvaneEffectInstance* instance = nullptr;
    int32_t duration = 0;  // milliseconds
    uint8_t fade = 0;
    uint8_t random = 0;

    SwitchEffect() = default;
    ~SwitchEffect();
    SwitchEffect(const SwitchEffect&) = delete;
    SwitchEffect& operator=(const SwitchEffect&) = delete;

    // Takes over the caller's reference of instance.
    static std::shared_ptr<SwitchEffect> Named(IOrvaneEffectInstance* instance, int32_t duration);
    static std::shared_ptr<SwitchEffect> Fade(int32_t duration);
    static std::shared_ptr<SwitchEffect> Random(int32_t duration);
    // Without an instance the name picks the kind: exactly "random" is the
    // random effect, any other name a fade.
    static std::shared_ptr<SwitchEffect> FromName(const wchar_t* name, int32_t duration);
};

enum SwitchEffectSlot : int { kSwitchEffectIn = 0, kSwitchEffectOut = 1, kSwitchEffectSlots = 2 };
