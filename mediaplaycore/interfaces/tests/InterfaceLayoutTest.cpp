#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IOrvanePlaylist.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "interfaces/IVideoPlayerEx.h"

#include <gtest/gtest.h>

#include <cstddef>

TEST(PlayerInterfaces, IdentifiersMatchTheirTextForms)
{
    const struct {
        const GUID* id;
        const char* text;
    } cases[] = {
        {&IID_IVideoPlayerCOM, "{88B8BD51-5F4F-472D-9BE5-5E239C532800}"},
        {&IID_IVideoPlayerEx, "{88B8BD51-5F4F-472D-9BE5-5E239C53270E}"},
        {&CLSID_VideoPlayerCOM, "{82696286-8141-4E37-9EAC-5C2883C74EFC}"},
        {&LIBID_VideoPlayerCOM, "{E128750E-984C-4248-8608-386B35FD00B2}"},
    };
    for (const auto& c : cases) {
        char text[39];
        OvGuidToText(*c.id, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(PlayerInterfaces, SharedRecordsKeepTheirOffsets)
{
    EXPECT_EQ(offsetof(PLAY_PROPERTY, loop), 32u);
    EXPECT_EQ(offsetof(PLAY_PROPERTY, playMode), 48u);
    EXPECT_EQ(offsetof(PLAY_PROPERTY, playCount), 56u);
    EXPECT_EQ(offsetof(PLAY_PROPERTY, fSpeed), 64u);
    EXPECT_EQ(offsetof(PLAY_STATUS_EVENT, value), 8u);
    EXPECT_EQ(offsetof(MEMORY_IMAGE_INFO, data), 8u);
    EXPECT_EQ(offsetof(MEMORY_IMAGE_INFO, width), 16u);
}

TEST(PlayerInterfaces, StateNames)
{
    EXPECT_STREQ(PlayerStateName(PS_PLAYING), "Playing");
    EXPECT_STREQ(PlayerStateName(PS_STOPING), "Stoping");
    EXPECT_STREQ(PlayerStateName(PS_STOPED), "Stoped");
    EXPECT_STREQ(PlayerStateName(PS_CLOSED), "Closed");
    EXPECT_STREQ(PlayerStateName(16), "Unknown");
    EXPECT_STREQ(PlayerStateName(-1), "Unknown");
}

TEST(PlayerInterfaces, RenderItemRecordComparesFieldByField)
{
    RENDER_ITEM_PROPERTY a, b;
    EXPECT_TRUE(SameRenderItemProperty(a, b));
    b.name = L"x";
    EXPECT_FALSE(SameRenderItemProperty(a, b));
    b = a;
    b.destRect.pt[3].y = 1.0;
    EXPECT_FALSE(SameRenderItemProperty(a, b));
    b = a;
    b.playProperty.fSpeed = 2.0f;
    EXPECT_FALSE(SameRenderItemProperty(a, b));
}
