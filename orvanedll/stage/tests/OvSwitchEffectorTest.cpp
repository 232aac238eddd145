// Switch effectors: the fade's levels over time, its resting levels, and
// what a reset leaves.
#include "stage/OvCutEffector.h"
#include "stage/OvFadeInOutEffector.h"

#include <gtest/gtest.h>

namespace {

SWITCH_EFFECT_STATE levels(float alpha, int volume)
{
    SWITCH_EFFECT_STATE state;
    state.videoProperty.alpha = alpha;
    state.volume = volume;
    return state;
}

struct Step { qint64 t; float alpha; int volume; };

} // namespace

TEST(SwitchEffectors, FadeLevelsOverTime)
{
    struct Case { SWITCH_EFFECT_STATE from, to; qint64 length; bool alphaOn; QList<Step> steps; };
    const Case cases[] = {
        {levels(0, 0), levels(1, 100), 1200, true, {{300, 0.25f, 50}, {600, 0.5f, 100}, {2000, 1.0f, 100}}},
        {levels(1, 80), levels(0, 0), 1000, true, {{250, 0.75f, 40}, {500, 0.5f, 0}}},
        // Volume only: the caller's alpha (0.3 here) stays.
        {levels(1, 0), levels(1, 100), 1000, false, {{200, 0.3f, 40}, {500, 0.3f, 100}, {900, 0.3f, 100}}},
        // No length: a cut to the end levels, never NaN.
        {levels(0, 0), levels(1, 90), 0, true, {{0, 1.0f, 90}, {5, 1.0f, 90}}},
    };
    for (const Case &c : cases) {
        OvFadeInOutEffector fade(nullptr);
        if (c.length > 0) {
            fade.addKeyframe(c.length, c.to);
            fade.addKeyframe(0, c.from);    // out of order: sorted by time
        } else {
            fade.addKeyframe(0, c.from);
            fade.addKeyframe(0, c.to);
        }
        fade.setAlphaEnabled(c.alphaOn);
        for (const Step &s : c.steps) {
            SWITCH_EFFECT_STATE out = levels(0.3f, -1);
            ASSERT_TRUE(fade.step(s.t, &out));
            EXPECT_FLOAT_EQ(out.videoProperty.alpha, s.alpha) << "t=" << s.t;
            EXPECT_EQ(out.volume, s.volume) << "t=" << s.t;
        }
    }
}

TEST(SwitchEffectors, RestingLevelsAndMissingKeyframes)
{
    OvFadeInOutEffector fade(nullptr);
    SWITCH_EFFECT_STATE out = levels(0.2f, 7);
    EXPECT_TRUE(fade.step(-1, &out));
    EXPECT_FLOAT_EQ(out.videoProperty.alpha, 1.0f);
    EXPECT_EQ(out.volume, 100);

    fade.addKeyframe(0, levels(0, 0));
    out = levels(0.2f, 7);
    EXPECT_FALSE(fade.step(10, &out)) << "one keyframe";
    EXPECT_FLOAT_EQ(out.videoProperty.alpha, 0.2f);
    EXPECT_EQ(out.volume, 7);

    OvCutEffector cut(nullptr);
    EXPECT_EQ(cut.type(), RenderSwitchCut);
    EXPECT_FALSE(cut.step(10, &out));
}

TEST(SwitchEffectors, ResetClearsKeyframesAndTurnsSwitchesOn)
{
    OvFadeInOutEffector fade(nullptr);
    fade.addKeyframe(0, levels(1, 100));
    fade.addKeyframe(1000, levels(0, 0));
    fade.setAlphaEnabled(false);
    fade.setVolumeEnabled(false);
    fade.setCurrentAlpha(0.6f);
    fade.reset();
    EXPECT_EQ(fade.keyframeCount(), 0);
    EXPECT_TRUE(fade.isAlphaEnabled());
    EXPECT_TRUE(fade.isVolumeEnabled());
    EXPECT_FLOAT_EQ(fade.currentAlpha(), 0.6f) << "no program media owns it: the levels stay";
}
