#include "engine/CBaseObject.h"
#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"
#include "engine/SwitchEffect.h"
#include "engine/SwitchEffectContext.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A hand-driven millisecond clock: the tests decide what "now" is.
struct ManualClock {
    uint32_t now = 0;
    SwitchEffectHost host()
    {
        return SwitchEffectHost{nullptr, [this] { return now; }};
    }
};

// One frame of the play list's cycle: tick, read, end of frame.
float frame(IEffectContext& context)
{
    context.tick();
    const float progress = context.progress();
    context.resetTick();
    return progress;
}

std::wstring param(CEffectInstance* instance, const wchar_t* name)
{
    const auto& params = instance->Committed().params;
    auto it = params.find(name);
    return it == params.end() ? std::wstring() : it->second.value;
}

} // namespace

TEST(SwitchEffect, NameWithoutInstancePicksTheKind)
{
    struct Case {
        const wchar_t* name;
        bool random;
    };
    const Case cases[] = {{L"random", true}, {L"fade", false}, {L"Random", false},
                          {L"random ", false}, {L"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        auto effect = SwitchEffect::FromName(c.name, 700);
        EXPECT_EQ(effect->random != 0, c.random) << (c.name ? std::string(c.name, c.name + wcslen(c.name)) : "null");
        EXPECT_EQ(effect->fade != 0, !c.random);
        EXPECT_EQ(effect->instance, nullptr);
        EXPECT_EQ(effect->duration, 700);
    }
}

TEST(SwitchEffect, LastHolderReleasesTheInstance)
{
    auto* instance = new CEffectInstance(L"Cross", nullptr);
    instance->AddRef();
    auto effect = SwitchEffect::Named(instance, 500);
    EXPECT_EQ(instance->RefCount(), 2);
    {
        auto context = makeEffectContext(SwitchEffectHost{}, *effect, true);
        EXPECT_EQ(instance->RefCount(), 3) << "the running context holds its own reference";
    }
    EXPECT_EQ(instance->RefCount(), 2);
    effect.reset();
    EXPECT_EQ(instance->RefCount(), 1);
    instance->Release();
}

TEST(SwitchEffectContext, FadeAlphaFollowsTheWallClock)
{
    struct Step {
        uint32_t at;  // ms after the first tick
        float in;
        float out;
    };
    // The first tick starts the effect, wherever the clock stands.
    const uint32_t starts[] = {5000u, 0u, 0xFFFFFF00u /* wraps during the effect */};
    const Step steps[] = {{0, 0.0f, 1.0f}, {250, 0.25f, 0.75f}, {500, 0.5f, 0.5f},
                          {999, 0.999f, 0.001f}, {1000, 1.0f, 0.0f}, {4000, 1.0f, 0.0f}};
    for (uint32_t start : starts) {
        ManualClock clock;
        clock.now = start;
        auto fade = SwitchEffect::Fade(1000);
        auto in = makeEffectContext(clock.host(), *fade, true);
        auto out = makeEffectContext(clock.host(), *fade, false);
        for (const Step& s : steps) {
            clock.now = start + s.at;
            float inAlpha = -1.0f;
            float outAlpha = -1.0f;
            frame(*in);
            frame(*out);
            in->apply(nullptr, &inAlpha);
            out->apply(nullptr, &outAlpha);
            EXPECT_NEAR(inAlpha, s.in, 1e-5) << "start " << start << " at " << s.at;
            EXPECT_NEAR(outAlpha, s.out, 1e-5) << "start " << start << " at " << s.at;
            EXPECT_EQ(in->finished(), s.at >= 1000) << "start " << start << " at " << s.at;
        }
    }
}

TEST(SwitchEffectContext, ProgressStartsAtTheFirstTickAndAdvancesOncePerFrame)
{
    ManualClock clock;
    clock.now = 100;
    auto context = makeEffectContext(clock.host(), *SwitchEffect::Fade(1000), true);
    clock.now = 600;  // made long before it is first drawn
    EXPECT_FLOAT_EQ(frame(*context), 0.0f);
    clock.now = 700;
    context->tick();
    clock.now = 900;
    context->tick();
    EXPECT_NEAR(context->progress(), 0.1f, 1e-6) << "a second tick in one frame changes nothing";
    context->resetTick();
    EXPECT_NEAR(frame(*context), 0.3f, 1e-6);
}

TEST(SwitchEffectContext, ZeroOrNegativeDurationEndsAtOnce)
{
    for (int32_t duration : {0, -5}) {
        ManualClock clock;
        clock.now = 42;
        auto context = makeEffectContext(clock.host(), *SwitchEffect::Fade(duration), true);
        EXPECT_FLOAT_EQ(frame(*context), 1.0f) << duration;
        EXPECT_TRUE(context->finished()) << duration;
        float alpha = -1.0f;
        context->apply(nullptr, &alpha);
        EXPECT_FLOAT_EQ(alpha, 1.0f);
    }
}

TEST(SwitchEffectContext, NamedEffectIsPutOnTheItemWithItsProgress)
{
    ManualClock clock;
    clock.now = 1000;
    auto* item = new CRenderItem(nullptr);
    auto* instance = new CEffectInstance(L"Cross", nullptr);
    instance->SetParam(L"effectIn", EFFECT_PARAM_BOOL, L"true");
    auto effect = SwitchEffect::Named(instance, 2000);
    auto context = makeEffectContext(clock.host(), *effect, false);

    frame(*context);
    clock.now = 2000;
    frame(*context);
    float alpha = 0.75f;
    context->apply(item, &alpha);
    EXPECT_FLOAT_EQ(alpha, 0.75f) << "a named effect leaves the alpha alone";
    ASSERT_EQ(item->CommittedEffects().size(), 1u) << "committed in the same frame";
    EXPECT_EQ(item->CommittedEffects()[0].effect, instance);
    EXPECT_EQ(item->CommittedEffects()[0].enabled, 1);
    EXPECT_EQ(param(instance, L"progress"), L"0.500000");
    EXPECT_EQ(param(instance, L"effectIn"), L"true") << "the instance's own direction stands";

    context->apply(item, &alpha);
    EXPECT_EQ(item->CommittedEffects().size(), 1u) << "applying every frame lists it once";
    context->remove(item);
    EXPECT_TRUE(item->CommittedEffects().empty());
    EXPECT_EQ(instance->RefCount(), 2) << "the item let its reference go";

    context.reset();
    effect.reset();
    item->Release();
}

TEST(SwitchEffectContext, RandomChoicesFollowTheTableAndRepeatFromTheSeed)
{
    const int32_t before = CBaseObject::LiveObjectCount();
    const std::set<std::wstring> named = {L"Cross", L"Blinds", L"Circular", L"Close",
                                          L"Wheel", L"Linear", L"Chessboard", L"Sector"};
    auto run = [&](std::vector<std::wstring>* sequence) {
        RandomEffectContext::ResetGeneratorForTest();
        auto effect = SwitchEffect::Random(300);
        for (int i = 0; i < 200; ++i) {
            const bool in = i % 2 == 0;
            auto context = makeEffectContext(SwitchEffectHost{}, *effect, in);
            auto* random = dynamic_cast<RandomEffectContext*>(context.get());
            ASSERT_NE(random, nullptr);
            if (auto* fade = dynamic_cast<FadeEffectContext*>(random->inner())) {
                EXPECT_EQ(fade->effectIn(), in);
                sequence->push_back(L"fade");
                continue;
            }
            auto* inner = dynamic_cast<EffectContext*>(random->inner());
            ASSERT_NE(inner, nullptr);
            auto* instance = static_cast<CEffectInstance*>(inner->instance());
            ASSERT_NE(instance, nullptr);
            instance->Update();
            const std::wstring name = instance->Committed().name;
            EXPECT_TRUE(named.count(name)) << std::string(name.begin(), name.end());
            EXPECT_EQ(param(instance, L"effectIn"), in ? L"true" : L"false");
            EXPECT_EQ(instance->RefCount(), 1) << "only the context holds the instance";
            std::wstring extra;
            if (name == L"Blinds" || name == L"Close") {
                extra = param(instance, L"effectType");
                EXPECT_TRUE(extra == L"1" || extra == L"2");
            } else if (name == L"Linear") {
                extra = param(instance, L"lineWay");
                EXPECT_TRUE(extra == L"1" || extra == L"2" || extra == L"3" || extra == L"4");
            }
            sequence->push_back(name + L":" + extra);
        }
    };
    std::vector<std::wstring> first;
    std::vector<std::wstring> second;
    run(&first);
    run(&second);
    EXPECT_EQ(first, second) << "the same seed gives the same show";
    std::set<std::wstring> kinds;
    for (const auto& s : first)
        kinds.insert(s.substr(0, s.find(L':')));
    EXPECT_EQ(kinds.size(), 9u) << "every kind of the table is drawn";
    EXPECT_EQ(CBaseObject::LiveObjectCount(), before) << "no instance outlives its context";
}
