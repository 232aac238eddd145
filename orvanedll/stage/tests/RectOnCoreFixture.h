#pragma once
// A fixture with one render rectangle on the real player core: 200×100 at
// (100, 50), drawn nowhere, removed after each test.
#include "StageTestSupport.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "media/OvRenderRectOwner.h"

namespace StageTest {

struct RectOnCoreTest : ::testing::Test
{
    void SetUp() override
    {
        if (!RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(RealBinding::binding()->missingPlayerReason());
        st_RenderRectInfo info;
        info.owner = &owner;
        info.dstRect = OvPointRectGeometry::rectAt(100, 50, 200, 100);
        info.sourceWidth = 200;
        info.sourceHeight = 100;
        rect = OvRenderRectManager::instance()->addRenderRect(info);
    }
    void TearDown() override
    {
        if (rect)
            OvRenderRectManager::instance()->removeRenderRect(rect);
    }
    OvRenderRectOwner owner;
    OvRenderRectBase *rect = nullptr;
};

} // namespace StageTest
