// Software Direct3D device. First a table of the composition goals, each
// case beside its floor measured in the same run on the same threads (one,
// then all, whatever the frame's work): a frame of clear + 4 full-HD layers against five frame copies,
// a frame of clear + one full-frame quad against one copy, a frame of clear
// + one layer with brightness and feather against the same frame with a
// plain layer, and YUV 4:2:0 upload with its full-frame draw (which converts
// it) against sws_scale of the same conversion. Every frame is composed (the
// batch flushed) inside its time. On one thread the processor time of the
// work is compared as well, which a busy machine does not inflate. Then the
// Google benchmarks (frame time for 1, 4 and 16 items, the deformation mesh
// beside the same picture drawn as a plain quad, uploads) on the threads the
// device picks for each frame's work (OV_D3D9_SIZED_BY_WORK=0: all of them).
#include "common/BenchCpu.h"
#include "common/BenchFrames.h"
#include "common/BenchSwsConversion.h"
#include "clock/OvThreadCpuTime.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9ThreadPool.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

using BenchFrames::fullFrame;
using BenchFrames::kHeight;
using BenchFrames::kWidth;
using BenchFrames::patternFrame;

struct Scene {
    std::unique_ptr<CD3DRenderEx> renderer = std::make_unique<CD3DRenderEx>(1);
    RenderObjectId target = 0;
    Scene()
    {
        renderer->Init(0, 0, D3DCurrentThreadId());
        renderer->SetDrawMode(DRAW_MODE_2D);
        renderer->CreateTexture(kWidth, kHeight, 1, 1, &target);
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
    }
    RenderObjectId upload(AVFrame* frame) { return BenchFrames::uploadFullFrame(renderer.get(), frame); }
    void clear() { renderer->Clear(BenchFrames::freshClearColour()); }
    void draw(RenderObjectId id, const DrawProperties& p)
    {
        DrawRequest request;
        request.properties = &p;
        const PointRect dest = fullFrame();
        renderer->DrawTexture(id, nullptr, &dest, &request);
    }
};

DrawProperties plainLayer() { return BenchFrames::compositionProperties(false); }
// Colour adjustment and a soft edge: the "EffectMiddle" stage.
DrawProperties effectLayer() { return BenchFrames::compositionProperties(true); }

// The floor of frame copies: memcpy of whole frames, split into bands of
// rows over the same threads as the composition.
struct FrameCopies {
    static constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;
    std::vector<std::unique_ptr<uint8_t[]>> sources;
    std::unique_ptr<uint8_t[]> dest{new uint8_t[kBytes]};
    explicit FrameCopies(int count)
    {
        for (int i = 0; i < count; ++i) {
            sources.emplace_back(new uint8_t[kBytes]);
            std::memset(sources.back().get(), 17 * (i + 1), kBytes);
        }
        std::memset(dest.get(), 0, kBytes);
    }
    void run()
    {
        D3D9ThreadPool& pool = D3D9ThreadPool::instance();
        for (const auto& source : sources) {
            if (pool.threadCount() == 1) {
                std::memcpy(dest.get(), source.get(), kBytes);
                continue;
            }
            constexpr int kBands = 64;
            const size_t band = kBytes / kBands;
            pool.run(kBands, [&](int b) { std::memcpy(dest.get() + b * band, source.get() + b * band, band); });
        }
    }
};

double threadCpuMilliseconds()
{
    return OvThreadCpuTime::seconds() * 1e3;
}

struct Sample {
    double wall, cpu;  // cpu: of this thread only
};

Sample millisecondsOf(const std::function<void()>& f)
{
    const double cpuStart = threadCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    f();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            threadCpuMilliseconds() - cpuStart};
}

// Wall time, median and best, and the best processor time of the calling
// thread: on one thread all the work runs there, and that figure stays
// true on a machine whose other programs keep taking the core away.
struct Timing {
    double median, best, cpuBest;
};

// Ours and the floor measured in turns, so that the load of a shared
// machine falls on both alike.
std::pair<Timing, Timing> measurePair(const std::function<void()>& ours, const std::function<void()>& floor)
{
    constexpr int kWarmUp = 3, kSamples = 41;
    for (int i = 0; i < kWarmUp; ++i) {
        ours();
        floor();
    }
    std::vector<Sample> a, b;
    for (int i = 0; i < kSamples; ++i) {
        a.push_back(millisecondsOf(ours));
        b.push_back(millisecondsOf(floor));
    }
    auto summary = [](std::vector<Sample>& v) {
        std::vector<double> wall, cpu;
        for (const Sample& s : v) {
            wall.push_back(s.wall);
            cpu.push_back(s.cpu);
        }
        std::sort(wall.begin(), wall.end());
        return Timing{wall[wall.size() / 2], wall.front(), *std::min_element(cpu.begin(), cpu.end())};
    };
    return {summary(a), summary(b)};
}

void printRow(int threads, const char* name, Timing ours, const char* floorName, Timing floor, double goal)
{
    const double typical = ours.median / floor.median, best = ours.best / floor.best;
    auto verdict = [goal](double r) { return r <= goal ? "met" : "NOT met"; };
    std::printf("%7d  %-28s %7.2f %7.2f   %-18s %7.2f %7.2f   %5.2f %5.2f   ", threads, name, ours.median, ours.best,
                floorName, floor.median, floor.best, typical, best);
    // Processor time only means the whole work on one thread (sws_scale's
    // own threads are not counted either).
    const double cpu = threads == 1 ? ours.cpuBest / floor.cpuBest : 0.0;
    if (threads == 1)
        std::printf("%5.2f   ", cpu);
    else
        std::printf("%5s   ", "-");
    if (goal > 0 && threads == 1)
        std::printf("<= %.1f: %s / %s / %s\n", goal, verdict(typical), verdict(best), verdict(cpu));
    else if (goal > 0)
        std::printf("<= %.1f: %s / %s\n", goal, verdict(typical), verdict(best));
    else
        std::printf("(no goal)\n");
}

void printGoals()
{
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    const int allThreads = pool.startedThreads();
    std::printf("Composition goals, 1920x1080 BGRA, kernels %s; ms per frame, median and best of 41, ours and\n"
                "the floor measured in turns; ratios of the medians, of the bests and, on one thread, of the\n"
                "best processor times (cpu)\n",
                D3D9PixelKernels::active().name);
    std::printf("%7s  %-28s %7s %7s   %-18s %7s %7s   %5s %5s %5s   %s\n", "threads", "case", "median", "best",
                "floor", "median", "best", "ratio", "best", "cpu", "goal: median / best / cpu");
    Scene scene;
    std::vector<RenderObjectId> layers;
    for (int i = 0; i < 4; ++i) {
        AVFrame* f = patternFrame(AV_PIX_FMT_BGRA, i);
        layers.push_back(scene.upload(f));
        av_frame_free(&f);
    }
    // A 1280 x 720 picture drawn over the whole frame (no goal: shown for scaled video).
    RenderObjectId small = 0;
    {
        AVFrame* f = av_frame_alloc();
        f->format = AV_PIX_FMT_BGRA;
        f->width = 1280;
        f->height = 720;
        av_frame_get_buffer(f, 0);
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < f->linesize[0]; ++x)
                f->data[0][y * f->linesize[0] + x] = uint8_t((x * 7 + y * 3) & 255);
        scene.renderer->CreateTexture(1280, 720, 0, 0, &small);
        scene.renderer->UpdateTexture(f, 0, nullptr, small);
        av_frame_free(&f);
    }
    AVFrame* yuv = patternFrame(AV_PIX_FMT_YUV420P);
    RenderObjectId video = 0;
    scene.renderer->CreateTexture(kWidth, kHeight, 0, 0, &video);
    AVFrame* yuvRef = av_frame_alloc();
    FrameCopies five(5), one(1);
    D3D9Compositor& compositor = D3D9Compositor::instance();
    const DrawProperties plain = plainLayer(), effect = effectLayer();

    // Ours on exactly the floor's threads: the device would otherwise size
    // them by each frame's work (d3d9_spread_bench weighs that).
    const bool sized = pool.sizedByWork();
    pool.setSizedByWork(false);
    for (int threads : {1, allThreads}) {
        pool.setThreadLimit(threads);
        const auto layered = measurePair(
            [&] {
                scene.clear();
                for (RenderObjectId id : layers)
                    scene.draw(id, plain);
                compositor.flush();
            },
            [&] { five.run(); });
        printRow(threads, "clear + 4 layers", layered.first, "5 frame copies", layered.second, 1.5);
        auto oneLayer = [&](const DrawProperties& p) {
            return [&scene, &compositor, &layers, &p] {
                scene.clear();
                scene.draw(layers[1], p);
                compositor.flush();
            };
        };
        const auto quad = measurePair(oneLayer(plain), [&] { one.run(); });
        printRow(threads, "clear + full-frame quad", quad.first, "1 frame copy", quad.second, 1.6);
        const auto effectPair = measurePair(oneLayer(effect), oneLayer(plain));
        printRow(threads, "clear + brightness, feather", effectPair.first, "clear + plain layer", effectPair.second,
                 2.0);
        const auto scaled = measurePair(
            [&] {
                scene.clear();
                scene.draw(small, plain);
                compositor.flush();
            },
            [&] { one.run(); });
        printRow(threads, "clear + 720p quad scaled up", scaled.first, "1 frame copy", scaled.second, 0.0);
        BenchSwsConversion sws(threads);
        // The upload holds the decoded picture; the draw converts it.
        const auto upload = measurePair(
            [&] {
                av_frame_ref(yuvRef, yuv);
                scene.renderer->UpdateTexture(yuvRef, 0, nullptr, video);
                av_frame_unref(yuvRef);
                scene.draw(video, plain);
                compositor.flush();
            },
            [&] { sws.run(); });
        printRow(threads, "YUV420P upload + full draw", upload.first, "sws_scale to BGRA", upload.second, 1.0);
    }
    pool.setThreadLimit(allThreads);
    pool.setSizedByWork(sized);
    av_frame_free(&yuvRef);
    av_frame_free(&yuv);
    std::printf("\n");
}

void BM_FrameTime(benchmark::State& state)
{
    const int items = int(state.range(0));
    const bool effect = state.range(1) != 0;
    Scene scene;
    AVFrame* frame = patternFrame(AV_PIX_FMT_BGRA);
    std::vector<RenderObjectId> textures;
    for (int i = 0; i < items; ++i)
        textures.push_back(scene.upload(frame));
    av_frame_free(&frame);
    const DrawProperties p = effect ? effectLayer() : plainLayer();
    const double cpuStart = BenchCpu::processSeconds();
    for (auto _ : state) {
        scene.clear();
        for (RenderObjectId id : textures)
            scene.draw(id, p);
        D3D9Compositor::instance().flush();
    }
    state.counters["items/s"] = benchmark::Counter(double(items) * state.iterations(), benchmark::Counter::kIsRate);
    // Every thread's, the device's workers included (CPU above is this thread's).
    state.counters["process CPU ms"] = (BenchCpu::processSeconds() - cpuStart) * 1e3 / double(state.iterations());
    state.counters["threads"] = D3D9Compositor::instance().lastThreads();
}
BENCHMARK(BM_FrameTime)->ArgsProduct({{1, 4, 16}, {0, 1}})->ArgNames({"items", "effect"})->Unit(benchmark::kMillisecond)->UseRealTime();

// One full-HD item drawn through a 257 x 257 deformation mesh (a gentle bulge).
void BM_MeshDraw(benchmark::State& state)
{
    Scene scene;
    AVFrame* frame = patternFrame(AV_PIX_FMT_BGRA);
    const RenderObjectId id = scene.upload(frame);
    av_frame_free(&frame);
    std::vector<float> grid(size_t(kDeformMeshSize) * kDeformMeshSize * 2);
    for (int i = 0; i < kDeformMeshSize; ++i)
        for (int k = 0; k < kDeformMeshSize; ++k) {
            const float gx = float(k) / 256.0f, gy = float(i) / 256.0f;
            grid[(size_t(i) * kDeformMeshSize + k) * 2] = gx + 0.02f * gx * (1 - gx);
            grid[(size_t(i) * kDeformMeshSize + k) * 2 + 1] = gy + 0.02f * gy * (1 - gy);
        }
    DrawProperties p = plainLayer();
    p.meshEnabled = 1;
    p.meshData = reinterpret_cast<const uint8_t*>(grid.data());
    p.meshWidth = p.meshHeight = kDeformMeshSize;
    auto frameOf = [&scene, id](const DrawProperties& drawn) {
        return [&scene, id, drawn] {
            scene.clear();
            scene.draw(id, drawn);
            D3D9Compositor::instance().flush();
        };
    };
    const std::function<void()> meshFrame = frameOf(p);
    for (auto _ : state)
        meshFrame();
    // The anchor: the same picture drawn as one plain full-frame quad.
    const auto pair = measurePair(meshFrame, frameOf(plainLayer()));
    state.counters["mesh ms"] = pair.first.median;
    state.counters["plain quad ms"] = pair.second.median;
    state.counters["ratio"] = pair.first.median / pair.second.median;
}
BENCHMARK(BM_MeshDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Upload420AndDraw(benchmark::State& state)
{
    D3DRenderModule::setThreePlaneUpload(state.range(0) != 0);
    Scene scene;
    AVFrame* frame = patternFrame(AV_PIX_FMT_YUV420P);
    RenderObjectId id = 0;
    scene.renderer->CreateTexture(kWidth, kHeight, 0, 0, &id);
    AVFrame* copy = av_frame_alloc();
    DrawRequest request;
    request.technique = state.range(0) ? "TextureColor_Yuv420_2D_Tech" : "TextureColor_2D_Tech";
    const PointRect dest = fullFrame();
    const double cpuStart = BenchCpu::processSeconds();
    for (auto _ : state) {
        av_frame_ref(copy, frame);
        scene.renderer->UpdateTexture(copy, 0, nullptr, id);
        av_frame_unref(copy);
        scene.renderer->DrawTexture(id, nullptr, &dest, &request);
        D3D9Compositor::instance().flush();
    }
    state.counters["process CPU ms"] = (BenchCpu::processSeconds() - cpuStart) * 1e3 / double(state.iterations());
    state.counters["threads"] = D3D9Compositor::instance().lastThreads();
    av_frame_free(&copy);
    av_frame_free(&frame);
    D3DRenderModule::setThreePlaneUpload(false);
}
BENCHMARK(BM_Upload420AndDraw)->Arg(0)->Arg(1)->ArgName("threePlanes")->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    printGoals();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
