#pragma once
// The fixture of the end-to-end tests on a window: an engine root on the test
// thread with the software Direct3D renderer presenting into an image window.
#include "EngineOnRenderer.h"
#include "SoftwareWindowFactory.h"

#include "render/CD3DRenderEx.h"

#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"

#include <memory>

class SoftwareWindowEngine : public EngineOnRenderer {
protected:
    // Starts the engine on a window of the size given.
    void startEngine(int width, int height)
    {
        m_saved = OvRendererFactory::instance();
        m_factorySaved = true;
        useSoftwareWindows(OvRendererFactory::instance());
        hwnd = D3D9WindowRegistry::createImageWindow(width, height, &image);
        renderer = std::make_shared<CD3DRenderEx>(0);
        attachEngine(renderer);
    }
    // A window target of the engine on the image window, held by the test.
    IOrvaneRenderTarget* bindImageWindow(uint32_t backColor)
    {
        IOrvaneRenderTarget* window = nullptr;
        EXPECT_EQ(engine->CreateRenderTarget(&window), S_OK);
        if (!window)
            return nullptr;
        held.push_back(window);
        window->BindWindow(hwnd);
        window->SetBackColor(static_cast<int32_t>(backColor));
        return window;
    }
    void TearDown() override
    {
        EngineOnRenderer::TearDown();
        renderer.reset();
        if (hwnd)
            D3D9WindowRegistry::detach(hwnd);
        if (m_factorySaved)
            OvRendererFactory::instance() = m_saved;
    }

    HWND hwnd = 0;
    std::shared_ptr<D3D9ImageWindow> image;
    std::shared_ptr<CD3DRenderEx> renderer;

private:
    OvRendererFactory m_saved;
    bool m_factorySaved = false;
};
