// A wall of 99 x 99 frames on a canvas shown on a window, and as many on the
// window itself, composed every frame on the recording renderer. Ours: the
// frames that take the wall away, a twentieth of each list per frame, as a
// host removing its items one by one while the loop runs sees it. Anchor: as
// many frames of the standing wall that each recolour a twentieth of its
// frames. Both are the render thread's CPU time per frame (the changes are
// made on a host thread), in the same run, medians of a few walls.
#include "clock/OvThreadCpuTime.h"
#include "common/BenchStats.h"
#include "engine/CProgramListRender.h"
#include "engine/OvPointRectMath.h"
#include "engine/OvRendererFactory.h"
#include "support/OvRecordingVideoRender.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {
constexpr int kSide = 99;
constexpr int kSteps = 20;
constexpr int kWalls = 3;

struct FrameWall {
    FrameWall()
    {
        OvRendererFactory::instance().adapterCount = [] { return 1; };
        OvRendererFactory::instance().windowClientSize = [](HWND, int32_t* w, int32_t* h) {
            *w = 1920;
            *h = 1080;
            return true;
        };
        renderer = std::make_shared<OvRecordingVideoRender>();
        engine = std::make_unique<CProgramListRender>();
        engine->SetAdaptFileFPS(0);
        engine->SetVerticalSync(0);
        engine->AttachRenderThread(renderer);
        engine->PrepareRenderThread();
        engine->CreateRenderTarget(&window);
        window->BindWindow(static_cast<HWND>(1));
        window->SetSize(1920, 1080);
        engine->CreateRenderTarget(&canvas);
        canvas->BindCanvas();
        canvas->SetSize(1920, 1080);
        const PointRect whole = OvPointRectMath::Rectangle(0, 0, 1920, 1080);
        IOrvaneRenderItem* view = nullptr;
        engine->CreateRenderItem(&view);
        view->SetSource(canvas, &whole, window, &whole);
        objects.push_back(view);
        for (IOrvaneRenderTarget* on : {canvas, window})
            for (int k = 0; k < kSide * kSide; ++k)
                addFrame(on, k);
        step(3);
    }
    ~FrameWall()
    {
        for (IUnknown* object : objects)
            object->Release();
        window->Release();
        canvas->Release();
        engine->DetachRenderThread();
    }
    void addFrame(IOrvaneRenderTarget* on, int k)
    {
        IOrvaneFrame* frame = nullptr;
        engine->CreateFrame(&frame);
        look(frame, 0xff000000u | uint32_t(k));
        IOrvaneRenderItem* item = nullptr;
        engine->CreateRenderItem(&item);
        const PointRect place = OvPointRectMath::Rectangle(k % kSide * 19, k / kSide * 10, k % kSide * 19 + 19,
                                                           k / kSide * 10 + 10);
        item->SetSource(frame, &place, on, &place);
        frames.push_back(frame);
        items.push_back(item);
        objects.push_back(frame);
        objects.push_back(item);
    }
    static void look(IOrvaneFrame* frame, uint32_t color)
    {
        const FRAME_PROPERTY property{color, 1, FRAME_MODEL_FILLED, 0.0f, 0, 0, 0};
        frame->SetFrameInfo(&property);
    }
    void step(int count)
    {
        for (int i = 0; i < count; ++i)
            engine->RenderFrame();
        renderer->clearCalls();
    }
    // The render thread's CPU ms per frame over kSteps frames, `change(s)`
    // made before frame s.
    double perFrame(const std::function<void(int)>& change)
    {
        const double start = OvThreadCpuTime::seconds();
        for (int s = 0; s < kSteps; ++s) {
            change(s);
            engine->RenderFrame();
            renderer->clearCalls();
        }
        return (OvThreadCpuTime::seconds() - start) * 1e3 / kSteps;
    }

    std::shared_ptr<OvRecordingVideoRender> renderer;
    std::unique_ptr<CProgramListRender> engine;
    IOrvaneRenderTarget* window = nullptr;
    IOrvaneRenderTarget* canvas = nullptr;
    std::vector<IOrvaneFrame*> frames;
    std::vector<IOrvaneRenderItem*> items;
    std::vector<IUnknown*> objects;
};

void BM_FrameWallRemoval(benchmark::State& state)
{
    std::vector<double> ours, anchor;
    for (auto _ : state) {
        for (int w = 0; w < kWalls; ++w) {
            FrameWall wall;
            // The changes come from a host thread, as the product's do.
            anchor.push_back(wall.perFrame([&](int s) {
                std::thread([&] {
                    for (size_t k = size_t(s); k < wall.frames.size(); k += kSteps)
                        FrameWall::look(wall.frames[k], 0xff000000u | uint32_t(k + s + 1));
                }).join();
            }));
            ours.push_back(wall.perFrame([&](int s) {
                std::thread([&] {
                    for (size_t k = size_t(s); k < wall.items.size(); k += kSteps)
                        wall.engine->RemoveRenderItem(wall.items[k]);
                }).join();
            }));
        }
    }
    const double o = BenchStats::median(ours), a = BenchStats::median(anchor);
    std::printf("  %-40s ours %9.3f ms   anchor %9.3f ms   ratio %6.2f   %d frames on each of a canvas and a window, "
                "a twentieth out each frame (anchor: recoloured), medians of %d\n",
                "frames taking a frame wall away", o, a, a > 0 ? o / a : 0.0, kSide * kSide, kWalls);
    state.counters["ours_ms"] = o;
    state.counters["anchor_ms"] = a;
}
} // namespace

BENCHMARK(BM_FrameWallRemoval)->Iterations(1)->Unit(benchmark::kMillisecond);
