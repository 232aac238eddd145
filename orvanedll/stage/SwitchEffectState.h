#pragma once
// The per-frame switch record of one render item: its picture property
// (opacity first) and its two areas, as the player core's notice hands them
// over, and the item's audio volume. Switch effectors read and write only
// the opacity and the volume; keyframes keep their levels in the same form.
#include "interfaces/PlayerTypes.h"

#include <cstdint>

struct SWITCH_EFFECT_STATE
{
    VIDEO_PROPERTY videoProperty{};   // videoProperty.alpha: opacity 0..1
    PointRect sourceRect{};
    PointRect destRect{};
    int32_t volume = 0;               // 0..100
    int32_t reserved = 0;
};

// The kinds of switch effector every rectangle owns one of.
enum RenderSwitchEffectType { RenderSwitchCut = 1, RenderSwitchFadeInOut = 2 };
