// The frame steps of an engine holding many media files beside a wall of
// first-list items (99 x 99 canvas views): half the files are shown by a
// program's items, half by nothing, and those advance on their own at every
// frame. Reported: the mean time of one frame's steps (ours) beside a bare
// pass that reads each item's source once, casts it and notes it in a hash
// set, then looks every file up there (the anchor, the least a frame needs
// to tell the unused files), and the ratio. Both are timed in the same run on
// the calling thread's CPU time.
#include "clock/OvThreadCpuTime.h"
#include "common/BenchStats.h"
#include "engine/CProgramListRender.h"
#include "engine/CProgramRender.h"
#include "engine/CRenderItem.h"
#include "engine/OvFrameDriver.h"
#include "engine/OvMediaRenderFactory.h"
#include "support/OvRecordingVideoRender.h"
#include "support/OvStandInFileRender.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unordered_set>
#include <vector>

namespace {
constexpr int kWallItems = 99 * 99;
constexpr int kFrames = 20;
constexpr int kRuns = 5;

struct Scene {
    explicit Scene(int files)
    {
        renderer = std::make_shared<OvRecordingVideoRender>();
        driver = std::make_unique<OvFrameDriver>(&engine, renderer);
        OvMediaRenderFactory::instance().createFile = [](const OvMediaRenderConfig&) {
            return static_cast<IOrvaneFile*>(new OvStandInFileRender());
        };
        engine.CreateProgram(&program);
        engine.CreateRenderTarget(&canvas);
        canvas->BindCanvas();
        const PointRect rect{{{0, 0}, {10, 0}, {0, 10}, {10, 10}}};
        for (int k = 0; k < kWallItems; ++k)
            objects.push_back(item(canvas, canvas, rect));
        for (int k = 0; k < files; ++k) {
            IOrvaneFile* file = nullptr;
            engine.CreateFile(&file);
            objects.push_back(file);
            if (k % 2 == 0) {
                IOrvaneRenderItem* shown = item(file, nullptr, rect);
                static_cast<CProgramRender*>(program)->AddRenderItem(shown);
                objects.push_back(shown);
            }
        }
        OvMediaRenderFactory::instance().createFile = nullptr;
        step(3);
    }
    ~Scene()
    {
        for (IUnknown* object : objects)
            object->Release();
        canvas->Release();
        program->Release();
        driver.reset();
        engine.Close();
    }
    IOrvaneRenderItem* item(IOrvaneRenderObject* source, IOrvaneRenderObject* destination, const PointRect& rect)
    {
        IOrvaneRenderItem* made = nullptr;
        engine.CreateRenderItem(&made);
        made->SetSource(source, &rect, destination, &rect);
        return made;
    }
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            driver->Step(driver->Clock() + 17);
    }

    CProgramListRender engine;
    std::shared_ptr<OvRecordingVideoRender> renderer;
    std::unique_ptr<OvFrameDriver> driver;
    IOrvaneProgram* program = nullptr;
    IOrvaneRenderTarget* canvas = nullptr;
    std::vector<IUnknown*> objects;
};

// The least a frame needs: each item's source once, then each file.
size_t barePass(const CProgramListRender& engine)
{
    std::unordered_set<IFileRender*> shown;
    for (IOrvaneRenderItem* i : engine.RenderItems(CProgramListRender::LIST_FILE_TO_WINDOW))
        if (auto* file = dynamic_cast<IFileRender*>(static_cast<CRenderItem*>(i)->Committed().source))
            shown.insert(file);
    size_t unused = 0;
    for (IFileRender* media : engine.MediaList())
        unused += shown.count(media) == 0 ? 1 : 0;
    return unused;
}

void BM_UnusedFiles(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    Scene scene(files);
    std::vector<double> ours, anchor;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            double cpu = OvThreadCpuTime::seconds();
            scene.step(kFrames);
            ours.push_back((OvThreadCpuTime::seconds() - cpu) / kFrames);
            size_t unused = 0;
            cpu = OvThreadCpuTime::seconds();
            for (int frame = 0; frame < kFrames; ++frame)
                unused += barePass(scene.engine);
            anchor.push_back((OvThreadCpuTime::seconds() - cpu) / kFrames);
            benchmark::DoNotOptimize(unused);
        }
    }
    const double o = BenchStats::median(ours) * 1e3, a = BenchStats::median(anchor) * 1e3;
    std::printf("  %-40s ours %9.3f ms   anchor %9.3f ms   ratio %6.2f   %d files, %d wall items, medians of %d\n",
                "frame steps with unused files", o, a, a > 0 ? o / a : 0.0, files, kWallItems, kRuns);
    state.counters["ours_ms"] = o;
    state.counters["anchor_ms"] = a;
}
} // namespace

BENCHMARK(BM_UnusedFiles)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
