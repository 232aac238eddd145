// Runs the real frame loop (system clock, timed waits) on its own thread for a
// bounded time and reports the spread of the frame ends and the CPU the
// thread used. FRAMELOOP_SECONDS sets the length of one run (default 3 s).
#include "engine/CProgramListRender.h"
#include "engine/OvProcessClock.h"
#include "engine/OvRendererFactory.h"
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

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

struct LoopResult {
    std::vector<int64_t> frameEnds;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    int32_t interval = 0;
};

// busy: compose and present every frame into one window; idle: nothing changes.
LoopResult runLoop(float fps, bool busy, double seconds)
{
    LoopResult result;
    std::thread loop([&] {
        auto renderer = std::make_shared<OvRecordingVideoRender>();
        CProgramListRender engine;
        engine.SetOutputFrameRate(fps);
        engine.SetAdaptFileFPS(busy ? 0 : 1);
        // The recording renderer does not wait for a vertical blank: pace after present instead.
        engine.SetVerticalSync(0);
        engine.AttachRenderThread(renderer);
        IOrvaneRenderTarget* window = nullptr;
        if (busy) {
            engine.CreateRenderTarget(&window);
            window->BindWindow(static_cast<HWND>(1));
            window->SetSize(1920, 1080);
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
            engine.RenderFrame();
            result.frameEnds.push_back(engine.FrameEnd());
            if (busy && result.frameEnds.size() % 256 == 0)
                renderer->clearCalls();
        }
        result.cpuSeconds = threadCpuSeconds() - cpuStart;
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.interval = engine.FrameInterval();
        if (window)
            window->Release();
        engine.DetachRenderThread();
    });
    loop.join();
    return result;
}

void reportLoop(benchmark::State& state, const LoopResult& r)
{
    std::vector<double> periods;
    for (size_t i = 2; i < r.frameEnds.size(); ++i)  // the first frames settle the clock
        periods.push_back(static_cast<double>(r.frameEnds[i] - r.frameEnds[i - 1]));
    double mean = 0, deviation = 0, worst = 0;
    int late = 0;
    for (double p : periods)
        mean += p;
    mean = periods.empty() ? 0 : mean / periods.size();
    for (double p : periods) {
        deviation += (p - mean) * (p - mean);
        worst = std::max(worst, std::fabs(p - r.interval));
        late += p >= r.interval + 4 ? 1 : 0;
    }
    deviation = periods.empty() ? 0 : std::sqrt(deviation / periods.size());
    state.counters["frames"] = static_cast<double>(r.frameEnds.size());
    state.counters["interval_ms"] = r.interval;
    state.counters["period_mean_ms"] = mean;
    state.counters["jitter_sd_ms"] = deviation;
    state.counters["jitter_max_ms"] = worst;
    state.counters["late_frames"] = late;
    state.counters["cpu_percent"] = r.wallSeconds > 0 ? 100.0 * r.cpuSeconds / r.wallSeconds : 0;
}

void BM_FrameLoop(benchmark::State& state)
{
    const float fps = static_cast<float>(state.range(0));
    const bool busy = state.range(1) != 0;
    OvRendererFactory::instance().adapterCount = [] { return 1; };
    OvRendererFactory::instance().windowClientSize = [](HWND, int32_t* w, int32_t* h) {
        *w = 1920;
        *h = 1080;
        return true;
    };
    CreateProcessClocks();
    LoopResult result;
    for (auto _ : state) {
        result = runLoop(fps, busy, runSeconds());
        state.SetIterationTime(result.wallSeconds);
    }
    reportLoop(state, result);
    DestroyProcessClocks();
    state.SetLabel(busy ? "composing" : "idle");
}
} // namespace

BENCHMARK(BM_FrameLoop)
    ->ArgsProduct({{25, 50, 60}, {1, 0}})
    ->ArgNames({"fps", "busy"})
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
