#pragma once
// The fixture of the end-to-end tests on a window: an engine root on the test
// thread with the software Direct3D renderer presenting into an image window,
// its frame clock driven by the test. Objects the test makes go into `held`
// and are released before the engine goes.
#include "FrameLoopTestSupport.h"
#include "SoftwareWindowFactory.h"

#include "engine/CProgramListRender.h"
#include "engine/OvThreadId.h"
#include "render/CD3DRenderEx.h"

#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class SoftwareWindowEngine : public ::testing::Test {
protected:
    // Starts the engine on a window of the size given.
    void startEngine(int width, int height)
    {
        m_saved = OvRendererFactory::instance();
        m_factorySaved = true;
        useSoftwareWindows(OvRendererFactory::instance());
        hwnd = D3D9WindowRegistry::createImageWindow(width, height, &image);
        renderer = std::make_shared<CD3DRenderEx>(0);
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
        renderer.reset();
        if (hwnd)
            D3D9WindowRegistry::detach(hwnd);
        if (m_factorySaved)
            OvRendererFactory::instance() = m_saved;
    }

    HWND hwnd = 0;
    std::shared_ptr<D3D9ImageWindow> image;
    std::shared_ptr<CD3DRenderEx> renderer;
    std::shared_ptr<FakeLoopTiming> timing;
    std::unique_ptr<CProgramListRender> engine;
    std::vector<IUnknown*> held;

private:
    OvRendererFactory m_saved;
    bool m_factorySaved = false;
};
