#pragma once
// An engine root on the test thread over a renderer the test chose, its
// frame clock driven by the test. Objects the test makes go into `held` and
// are released before the engine goes; the renderer is the caller's.
#include "FrameLoopTestSupport.h"

#include "engine/CProgramListRender.h"
#include "engine/OvThreadId.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class EngineOnRenderer : public ::testing::Test {
protected:
    void attachEngine(const std::shared_ptr<IVideoRender>& renderer)
    {
        timing = std::make_shared<FakeLoopTiming>();
        engine = std::make_unique<CProgramListRender>();
        engine->SetLoopTiming(timing);
        ASSERT_TRUE(engine->AttachRenderThread(renderer));
        ASSERT_EQ(renderer->Init(0, 0, OvCurrentThreadId()), 0);
        engine->PrepareRenderThread();
    }
    void TearDown() override
    {
        for (IUnknown* object : held)
            object->Release();
        held.clear();
        if (engine)
            engine->DetachRenderThread();
        engine.reset();
    }

    std::shared_ptr<FakeLoopTiming> timing;
    std::unique_ptr<CProgramListRender> engine;
    std::vector<IUnknown*> held;
};
