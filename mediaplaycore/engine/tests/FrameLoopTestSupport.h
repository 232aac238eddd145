#pragma once
// Frame-loop fixture: an engine root on the test thread with an injected clock
// (sleeps advance it), a renderer that records the details the tests check,
// and a registered renderer factory with one 1920 x 1080 adapter.
#include "engine/CProgramListRender.h"
#include "engine/CRenderTarget.h"
#include "engine/OvEngineClock.h"
#include "engine/OvRendererFactory.h"
#include "support/OvRecordingVideoRender.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The loop's clocks on one counter of nanoseconds that only sleeps (and
// what the tests add) move on. Deadlines are met to the next tick of the
// clock, as a real clock of that resolution would meet them.
class FakeLoopTiming : public OvLoopTiming {
public:
    static constexpr int64_t kNsPerMs = 1000000;

    int64_t ProcessClock(int64_t*) override { return nowMs(); }
    uint32_t WallClock() override { return static_cast<uint32_t>(nowMs()); }
    int64_t PacingClock() override { return nowNs; }
    void Sleep(int32_t ms) override
    {
        sleeps.push_back(ms);
        if (ms > 0)
            nowNs += ms * kNsPerMs;
    }
    void SleepUntil(int64_t deadline) override
    {
        deadlines.push_back(deadline);
        if (deadline > nowNs)
            nowNs = (deadline + tickNs - 1) / tickNs * tickNs;
        // A system that wakes the thread late, once.
        nowNs += oversleepOnceNs;
        oversleepOnceNs = 0;
    }

    int64_t nowMs() const { return nowNs / kNsPerMs; }
    void setNowMs(int64_t ms) { nowNs = ms * kNsPerMs; }
    void advanceMs(int64_t ms) { nowNs += ms * kNsPerMs; }

    int64_t nowNs = 1000000 * kNsPerMs;
    int64_t tickNs = 1;
    int64_t oversleepOnceNs = 0;
    std::vector<int32_t> sleeps;
    std::vector<int64_t> deadlines;
};

class DetailRecordingRender : public OvRecordingVideoRender {
public:
    struct Fill {
        FillRect rect;
        uint32_t color;
    };
    struct Polygon {
        PointList points;
        LineStyle style;
    };
    struct Draw {
        RenderObjectId texture;
        PointRect dest;
    };
    struct Shape {
        PointRect quad;
        uint32_t color;
    };
    // A clear of the target then set, after so many texture draws.
    struct ClearOf {
        int32_t kind;
        RenderObjectId target;
        size_t drawsBefore;
    };

    int32_t Init(HWND window, int32_t adapter, uint32_t thread) override
    {
        OvRecordingVideoRender::Init(window, adapter, thread);
        return initResult;
    }
    int32_t Present(RenderObjectId id) override
    {
        OvRecordingVideoRender::Present(id);
        if (timing) {
            timing->nowNs += presentCost * FakeLoopTiming::kNsPerMs + presentCostNs;
            if (blankPeriodNs > 0) {
                // Waits for the first blank after the call, as vertical sync does.
                const int64_t k = (timing->nowNs - blankPhaseNs) / blankPeriodNs + 1;
                timing->nowNs = blankPhaseNs + k * blankPeriodNs;
            }
        }
        if (!presentResults.empty()) {
            const int32_t result = presentResults.front();
            presentResults.erase(presentResults.begin());
            return result;
        }
        return PRESENT_OK;
    }
    int32_t TestDevice() override
    {
        OvRecordingVideoRender::TestDevice();
        if (deviceStates.empty())
            return DEVICE_READY;
        const int32_t state = deviceStates.front();
        deviceStates.erase(deviceStates.begin());
        return state;
    }
    bool Clear(uint32_t argb) override
    {
        if (timing)
            timing->nowNs += clearCostNs;  // the composition's time
        clears.push_back({targetKind, targetId, draws.size()});
        return OvRecordingVideoRender::Clear(argb);
    }
    bool SetRenderTarget(int32_t kind, RenderObjectId id) override
    {
        targetKind = kind;
        targetId = id;
        return OvRecordingVideoRender::SetRenderTarget(kind, id);
    }
    bool CreateDisplayTarget(HWND window, RenderObjectId* id, int32_t width, int32_t height) override
    {
        displaySizes.emplace_back(width, height);
        return OvRecordingVideoRender::CreateDisplayTarget(window, id, width, height);
    }
    bool FillRects(const FillRect* rects, int32_t count, uint32_t argb) override
    {
        for (int32_t i = 0; i < count; ++i)
            fills.push_back({rects[i], argb});
        return OvRecordingVideoRender::FillRects(rects, count, argb);
    }
    bool DrawShape(const PointRect* quad, const ShapeStyle* style) override
    {
        shapes.push_back({*quad, style->color});
        return OvRecordingVideoRender::DrawShape(quad, style);
    }
    bool DrawPolygon(const PointList* points, const LineStyle* style) override
    {
        polygons.push_back({*points, *style});
        return OvRecordingVideoRender::DrawPolygon(points, style);
    }
    bool DrawTexture(RenderObjectId id, const PointRect* source, const PointRect* dest,
                     const DrawRequest* request) override
    {
        draws.push_back({id, dest ? *dest : PointRect{}});
        return OvRecordingVideoRender::DrawTexture(id, source, dest, request) && id != failingTexture;
    }

    int32_t initResult = 0;
    std::vector<int32_t> presentResults;
    std::vector<int32_t> deviceStates;
    std::vector<std::pair<int32_t, int32_t>> displaySizes;
    FakeLoopTiming* timing = nullptr;
    int64_t presentCost = 0;    // milliseconds
    int64_t presentCostNs = 0;  // and nanoseconds on top
    int64_t clearCostNs = 0;
    int64_t blankPeriodNs = 0;  // non-zero: present waits for a blank of this period
    int64_t blankPhaseNs = 0;
    std::vector<Fill> fills;
    std::vector<Polygon> polygons;
    std::vector<Draw> draws;
    std::vector<Shape> shapes;
    std::vector<ClearOf> clears;
    int32_t targetKind = 0;
    RenderObjectId targetId = 0;
    RenderObjectId failingTexture = 0;  // its draws fail
};

// Registers a factory for the lifetime of a test and restores the previous one.
class ScopedRendererFactory {
public:
    explicit ScopedRendererFactory(int32_t adapters, std::shared_ptr<IVideoRender> renderer = nullptr)
        : m_saved(OvRendererFactory::instance())
    {
        OvRendererFactory& f = OvRendererFactory::instance();
        f = OvRendererFactory{};
        f.adapterCount = [adapters] { return adapters; };
        f.createRenderer = [renderer](int32_t kind) { return kind == 0 || kind == 1 ? renderer : nullptr; };
        f.windowClientSize = [](HWND, int32_t* w, int32_t* h) {
            *w = 1920;
            *h = 1080;
            return true;
        };
    }
    ~ScopedRendererFactory() { OvRendererFactory::instance() = m_saved; }

private:
    OvRendererFactory m_saved;
};

class FrameLoopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        factory = std::make_unique<ScopedRendererFactory>(1);
        renderer = std::make_shared<DetailRecordingRender>();
        timing = std::make_shared<FakeLoopTiming>();
        renderer->timing = timing.get();
        engine = std::make_unique<CProgramListRender>();
        engine->SetCallback(&callback);
        engine->SetLoopTiming(timing);
        ASSERT_TRUE(engine->AttachRenderThread(renderer));
        engine->PrepareRenderThread();
    }
    void TearDown() override
    {
        engine->DetachRenderThread();
        engine.reset();
        factory.reset();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(engine->RenderFrame());
    }
    CRenderTarget* window(int32_t width = 0, int32_t height = 0)
    {
        IOrvaneRenderTarget* target = nullptr;
        EXPECT_EQ(engine->CreateRenderTarget(&target), S_OK);
        target->BindWindow(static_cast<HWND>(0x1234));
        if (width || height)
            target->SetSize(width, height);
        held.push_back(target);
        return static_cast<CRenderTarget*>(target);
    }
    CRenderTarget* canvas(int32_t width, int32_t height) { return sizedTarget(&IOrvaneRenderTarget::BindCanvas, width, height); }
    CRenderTarget* realTexture(int32_t width, int32_t height)
    {
        return sizedTarget(&IOrvaneRenderTarget::BindRealTexture, width, height);
    }
    CRenderTarget* sizedTarget(HRESULT (IOrvaneRenderTarget::*bind)(), int32_t width, int32_t height)
    {
        IOrvaneRenderTarget* target = nullptr;
        EXPECT_EQ(engine->CreateRenderTarget(&target), S_OK);
        (target->*bind)();
        target->SetSize(width, height);
        held.push_back(target);
        return static_cast<CRenderTarget*>(target);
    }

    RecordingCallback callback;
    std::unique_ptr<ScopedRendererFactory> factory;
    std::shared_ptr<DetailRecordingRender> renderer;
    std::shared_ptr<FakeLoopTiming> timing;
    std::unique_ptr<CProgramListRender> engine;
    std::vector<IUnknown*> held;

    ~FrameLoopFixture() override
    {
        for (IUnknown* object : held)
            object->Release();
    }
};
