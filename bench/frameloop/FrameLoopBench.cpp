// Runs the real frame loop (system clock, timed waits) on its own thread for a
// bounded time at the common output rates and reports the mean frame period
// over the target period, the spread of the frame ends and the CPU the thread
// used. The anchor is a bare loop of waits on the same absolute deadlines: the
// best the system's timer gives. FRAMELOOP_SECONDS sets the length of one run
// (default 3 s).
#include "clock/OvThreadCpuTime.h"
#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "engine/CProgramListRender.h"
#include "engine/OvFramePacer.h"
#include "engine/OvProcessClock.h"
#include "engine/OvRendererFactory.h"
#include "engine/OvThreadId.h"
#include "render/CD3DRenderEx.h"
#include "support/OvRecordingVideoRender.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {
double runSeconds()
{
    const char* text = std::getenv("FRAMELOOP_SECONDS");
    const double seconds = text ? std::atof(text) : 3.0;
    return std::clamp(seconds, 0.5, 600.0);
}

int64_t monotonicNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// The output rates of the benchmark arguments: frames per thousand seconds.
float rateOf(int64_t milliFps)
{
    return static_cast<float>(milliFps) / 1000.0f;
}

struct LoopResult {
    std::vector<int64_t> frameEnds;  // nanoseconds of the monotonic clock
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double targetPeriodNs = 0;
};

double targetPeriodNs(float fps)
{
    OvFramePacer pacer;
    pacer.SetRate(fps, 17000000);
    pacer.Anchor(0);
    return static_cast<double>(pacer.DeadlineOf(1000000)) / 1000000.0;
}

// Frames of the engine on the recording renderer, which does not wait for a
// blank: the loop paces after present. busy: compose and present every frame
// into one window; idle: nothing changes.
LoopResult runLoop(float fps, bool busy, double seconds)
{
    LoopResult result;
    result.targetPeriodNs = targetPeriodNs(fps);
    std::thread loop([&] {
        OvSystemLoopTiming::PrepareThread();  // as the render thread does
        auto renderer = std::make_shared<OvRecordingVideoRender>();
        CProgramListRender engine;
        engine.SetOutputFrameRate(fps);
        engine.SetAdaptFileFPS(busy ? 0 : 1);
        engine.SetVerticalSync(0);
        engine.AttachRenderThread(renderer);
        IOrvaneRenderTarget* window = nullptr;
        if (busy) {
            engine.CreateRenderTarget(&window);
            window->BindWindow(static_cast<HWND>(1));
            window->SetSize(1920, 1080);
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = OvThreadCpuTime::seconds();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
            engine.RenderFrame();
            result.frameEnds.push_back(engine.FrameEndTime());
            if (busy && result.frameEnds.size() % 256 == 0)
                renderer->clearCalls();
        }
        result.cpuSeconds = OvThreadCpuTime::seconds() - cpuStart;
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (window)
            window->Release();
        engine.DetachRenderThread();
    });
    loop.join();
    return result;
}

// The engine on the software Direct3D device with vertical sync on: present
// waits for the blanks of the adapter's 60 Hz display and the loop adds no
// padding of its own.
LoopResult runSyncedLoop(float fps, int width, int height, double seconds)
{
    LoopResult result;
    result.targetPeriodNs = targetPeriodNs(fps);
    std::thread loop([&] {
        OvSystemLoopTiming::PrepareThread();
        std::shared_ptr<D3D9ImageWindow> image;
        const HWND hwnd = D3D9WindowRegistry::createImageWindow(width, height, &image);
        auto renderer = std::make_shared<CD3DRenderEx>(0);
        CProgramListRender engine;
        engine.SetOutputFrameRate(fps);
        engine.SetAdaptFileFPS(0);
        engine.SetVerticalSync(1);
        renderer->SetVerticalSync(1);
        engine.AttachRenderThread(renderer);
        renderer->Init(0, 0, OvCurrentThreadId());
        IOrvaneRenderTarget* window = nullptr;
        engine.CreateRenderTarget(&window);
        window->BindWindow(hwnd);
        window->SetSize(width, height);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = OvThreadCpuTime::seconds();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
            engine.RenderFrame();
            result.frameEnds.push_back(engine.FrameEndTime());
        }
        result.cpuSeconds = OvThreadCpuTime::seconds() - cpuStart;
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        window->Release();
        engine.DetachRenderThread();
        renderer.reset();
        D3D9WindowRegistry::detach(hwnd);
    });
    loop.join();
    return result;
}

// The anchor: waits on the same absolute deadlines with nothing else to do,
// on a thread prepared as the render thread is.
LoopResult runBareWaits(float fps, double seconds)
{
    LoopResult result;
    result.targetPeriodNs = targetPeriodNs(fps);
    std::thread loop([&] {
        OvSystemLoopTiming::PrepareThread();
        OvFramePacer pacer;
        pacer.SetRate(fps, 17000000);
        pacer.Anchor(monotonicNs());
        result.frameEnds.push_back(pacer.AnchorTime());
        const int64_t stop = pacer.AnchorTime() + static_cast<int64_t>(seconds * 1e9);
        const double cpuStart = OvThreadCpuTime::seconds();
        while (pacer.Deadline() < stop) {
            std::this_thread::sleep_until(
                std::chrono::steady_clock::time_point(std::chrono::nanoseconds(pacer.Deadline())));
            result.frameEnds.push_back(monotonicNs());
            pacer.Advance();
        }
        result.cpuSeconds = OvThreadCpuTime::seconds() - cpuStart;
        result.wallSeconds = seconds;
    });
    loop.join();
    return result;
}

struct Spread {
    double meanRatio = 0;  // mean period / target period
    double sdMs = 0;
    double worstMs = 0;
    int late = 0;
    size_t frames = 0;
};

Spread spreadOf(const LoopResult& r)
{
    Spread s;
    s.frames = r.frameEnds.size();
    // The first frames settle the clock.
    if (r.frameEnds.size() < 4)
        return s;
    const size_t first = 2;
    const size_t count = r.frameEnds.size() - 1 - first;
    const double mean = static_cast<double>(r.frameEnds.back() - r.frameEnds[first]) / count;
    s.meanRatio = mean / r.targetPeriodNs;
    double deviation = 0;
    for (size_t i = first + 1; i < r.frameEnds.size(); ++i) {
        const double period = static_cast<double>(r.frameEnds[i] - r.frameEnds[i - 1]);
        deviation += (period - mean) * (period - mean);
        s.worstMs = std::max(s.worstMs, std::fabs(period - r.targetPeriodNs) / 1e6);
        s.late += period >= r.targetPeriodNs + 4e6 ? 1 : 0;
    }
    s.sdMs = std::sqrt(deviation / count) / 1e6;
    return s;
}

void report(benchmark::State& state, const LoopResult& loop, const LoopResult& anchor)
{
    const Spread ours = spreadOf(loop);
    const Spread bare = spreadOf(anchor);
    state.counters["frames"] = static_cast<double>(ours.frames);
    state.counters["target_ms"] = loop.targetPeriodNs / 1e6;
    state.counters["period_mean_ms"] = ours.meanRatio * loop.targetPeriodNs / 1e6;
    state.counters["mean_over_target"] = ours.meanRatio;
    state.counters["error_percent"] = (ours.meanRatio - 1.0) * 100.0;
    state.counters["jitter_sd_ms"] = ours.sdMs;
    state.counters["jitter_max_ms"] = ours.worstMs;
    state.counters["late_frames"] = ours.late;
    state.counters["cpu_percent"] = loop.wallSeconds > 0 ? 100.0 * loop.cpuSeconds / loop.wallSeconds : 0;
    state.counters["bare_mean_over_target"] = bare.meanRatio;
    state.counters["bare_jitter_sd_ms"] = bare.sdMs;
    state.counters["jitter_over_bare"] = bare.sdMs > 0 ? ours.sdMs / bare.sdMs : 0;
}

void useRecordingAdapter()
{
    OvRendererFactory::instance().adapterCount = [] { return 1; };
    OvRendererFactory::instance().windowClientSize = [](HWND window, int32_t* w, int32_t* h) {
        if (auto target = D3D9WindowRegistry::find(window)) {
            *w = target->clientSize().width();
            *h = target->clientSize().height();
            return true;
        }
        *w = 1920;
        *h = 1080;
        return true;
    };
}

void BM_FrameLoop(benchmark::State& state)
{
    const float fps = rateOf(state.range(0));
    const bool busy = state.range(1) != 0;
    useRecordingAdapter();
    CreateProcessClocks();
    LoopResult result, anchor;
    for (auto _ : state) {
        result = runLoop(fps, busy, runSeconds());
        state.SetIterationTime(result.wallSeconds);
    }
    anchor = runBareWaits(fps, runSeconds());
    report(state, result, anchor);
    DestroyProcessClocks();
    state.SetLabel(busy ? "composing" : "idle");
}

void BM_FrameLoopVerticalSync(benchmark::State& state)
{
    const float fps = rateOf(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = width * 9 / 16;
    useRecordingAdapter();
    CreateProcessClocks();
    LoopResult result, anchor;
    for (auto _ : state) {
        result = runSyncedLoop(fps, width, height, runSeconds());
        state.SetIterationTime(result.wallSeconds);
    }
    anchor = runBareWaits(fps, runSeconds());
    report(state, result, anchor);
    DestroyProcessClocks();
    state.SetLabel("software device, 60 Hz blanks");
}
} // namespace

BENCHMARK(BM_FrameLoop)
    ->ArgsProduct({{24000, 25000, 29970, 50000, 59940, 60000}, {1, 0}})
    ->ArgNames({"mfps", "busy"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_FrameLoopVerticalSync)
    ->ArgsProduct({{60000}, {640, 1920}})
    ->ArgNames({"mfps", "width"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // settings folders for the clock log path
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
