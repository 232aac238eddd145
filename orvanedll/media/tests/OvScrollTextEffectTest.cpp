// The scrolling-text effect on the player core's own render item and effect
// objects: attached once per render item and enabled, given the subtitle's
// values as the core's effect reads them (so the core's step moves the text),
// and taken off again.
#include "media/OvScrollTextEffect.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/st_SubtitleMediaStru.h"

#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"
#include "playback/NamedEffectParams.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A player that makes the core's effect objects and keeps one reference to
// each, as the core does, until it is asked to remove it.
class EffectPlayer : public MediaTest::RecordingPlayer
{
public:
    ~EffectPlayer()
    {
        for (IOrvaneEffectInstance *effect : live)
            effect->Release();
    }
    HRESULT CreateEffectInstance(const wchar_t *name, IOrvaneEffectInstance **instance) override
    {
        if (refuseEffects)
            return E_FAIL;
        auto *effect = new CEffectInstance(name, nullptr);
        effect->AddRef();   // the player's own
        live.push_back(effect);
        effect->AddRef();   // the caller's
        *instance = effect;
        return S_OK;
    }
    HRESULT RemoveEffectInstance(IOrvaneEffectInstance *effect) override
    {
        auto found = std::find(live.begin(), live.end(), effect);
        if (found == live.end())
            return E_FAIL;
        live.erase(found);
        effect->Release();
        return S_OK;
    }
    std::vector<IOrvaneEffectInstance *> live;
    bool refuseEffects = false;
};

// The player binding's place, taken by that player.
class EffectLoader : public OvVideoPlayerLoader
{
public:
    IVideoPlayerCOM *player() override { return &made; }
    EffectPlayer made;
};

OvScrollTextParams scrolling(int speed)
{
    OvScrollTextParams params;
    params.destination = QSize(640, 40);
    params.values = {{"dstTexBackColor", 5, qint64(0xFF102030u)}, {"speed", 2, speed},
                     {"srcTexTotalWidth", 2, 300},                {"srcTexPerHeight", 2, 40},
                     {"dstTexPerHeight", 2, 40},                  {"dstTexTotalWidth", 2, 640},
                     {"scrollType", 2, 1},                        {"srcTexInterval", 2, 20}};
    return params;
}

std::wstring committed(CEffectInstance *effect, const wchar_t *name)
{
    const auto found = effect->Committed().params.find(name);
    return found == effect->Committed().params.end() ? std::wstring() : found->second.value;
}

} // namespace

TEST(ScrollTextEffect, AttachedOncePerRenderItemWithTheValuesTheCoreSteps)
{
    EffectLoader loader;
    OvVideoPlayerLoader::install(&loader);
    EffectPlayer &player = loader.made;
    auto *item = new CRenderItem(nullptr);
    item->AddRef();
    {
        OvScrollTextEffect effect;
        ASSERT_TRUE(effect.apply(item, scrolling(5)));
        ASSERT_TRUE(effect.apply(item, scrolling(9))) << "a change of values";
        EXPECT_EQ(effect.attachedCount(), 1);
        ASSERT_EQ(player.live.size(), 1u) << "one effect per render item";
        item->Update();
        ASSERT_EQ(item->CommittedEffects().size(), 1u);
        EXPECT_EQ(item->CommittedEffects()[0].enabled, 1);
        auto *core = static_cast<CEffectInstance *>(player.live[0]);
        core->Update();
        EXPECT_EQ(core->Committed().name, L"ScrollText");
        EXPECT_EQ(core->Committed().outputWidth, 640);
        EXPECT_EQ(core->Committed().outputHeight, 40);
        EXPECT_EQ(committed(core, L"dstTexBackColor"), std::to_wstring(0xFF102030u));
        EXPECT_EQ(committed(core, L"speed"), L"9");
        // The core's own step: a period of text plus gap, moved by the speed.
        const NamedEffectParams::Scroll step = NamedEffectParams::scrollStep(core->Committed(), 315);
        EXPECT_EQ(step.period, 320);
        EXPECT_EQ(step.offset, 4);

        EXPECT_FALSE(effect.apply(nullptr, scrolling(5)));
        effect.detach(item);
        EXPECT_EQ(effect.attachedCount(), 0);
        EXPECT_TRUE(player.live.empty());
        item->Update();
        EXPECT_TRUE(item->CommittedEffects().empty());
        player.refuseEffects = true;
        EXPECT_FALSE(effect.apply(item, scrolling(5)));
        EXPECT_EQ(effect.attachedCount(), 0);
        player.refuseEffects = false;
        ASSERT_TRUE(effect.apply(item, scrolling(5)));
    }
    EXPECT_TRUE(player.live.empty()) << "the effect goes with its holder";
    item->Update();
    EXPECT_TRUE(item->CommittedEffects().empty());
    item->Release();
    OvVideoPlayerLoader::install(nullptr);
}

namespace {

class ItemRect : public MediaTest::RecordingRect
{
public:
    // The rectangle shows the item (not owned: the test releases it).
    explicit ItemRect(IOrvaneRenderItem *item) { info().renderItem = item; }
};
} // namespace

TEST(ScrollTextEffect, ASubtitleScrollsOnTheRenderItemOfEachRectangle)
{
    EffectLoader loader;
    OvVideoPlayerLoader::install(&loader);
    auto *item = new CRenderItem(nullptr);
    item->AddRef();
    {
        st_SubtitleMediaStru record;
        record.text = QStringLiteral("scrolling along");
        record.scrollSpeed = 6;
        OvSubtitleMediaItem subtitle(QStringLiteral("{subtitle}"), record);
        ItemRect rect(item);
        subtitle.applyScrollParams(&rect);
        subtitle.applyScrollParams(&rect);
        EXPECT_EQ(subtitle.scrollEffectCount(), 1);
        ASSERT_EQ(loader.made.live.size(), 1u);
        auto *core = static_cast<CEffectInstance *>(loader.made.live[0]);
        core->Update();
        EXPECT_EQ(committed(core, L"speed"), L"6");
        MediaTest::RecordingRect bare;
        subtitle.applyScrollParams(&bare);
        EXPECT_EQ(subtitle.scrollEffectCount(), 1) << "a rectangle without a render item takes none";
    }
    EXPECT_TRUE(loader.made.live.empty()) << "the subtitle takes its effects off when it goes";
    OvVideoPlayerLoader::install(nullptr);
    item->Release();
}
