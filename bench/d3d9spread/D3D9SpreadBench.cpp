// How many threads a composition of the software device should wake. Light
// frames (one full-HD video layer) cost less processor time on a few
// threads, since every thread woken pays for its wake-up and shares the
// memory bus, while heavy frames (nine layers, 4K, effects) want all of
// them to stay short. Each frame kind is composed, in turns:
//   sized  the device's own choice from the frame's work (the threads it woke shown)
//   all    every thread the device started, whatever the work
//   4, 1   four threads, one thread
// and beside them the anchor, a bare one-thread memcpy of the same pixels
// (each layer's picture rows into its place on the target). Printed per
// composed frame: process CPU (every thread) and wall time, medians with
// their lowest and highest over the turns, and the ratios sized / anchor
// (CPU) and sized / all (CPU and wall). Every frame clears with a new
// colour, so each one is composed and none is kept from the frame before.
//   d3d9_spread_bench [turns=9] [frames per turn=12]
#include "common/BenchCpu.h"
#include "common/BenchFrames.h"
#include "common/BenchStats.h"
#include "engine/OvPointRectMath.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FrameKind {
    const char* name;
    int width, height;  // the target's, and each picture's
    int layers;
    bool grid;  // side by side over the target, else each over all of it
    bool effect;  // brightness and a soft edge on every layer
    AVPixelFormat format;
};

const FrameKind kKinds[] = {
    {"1080p, 1 video layer", 1920, 1080, 1, false, false, AV_PIX_FMT_YUV420P},
    {"1080p, 4 video layers", 1920, 1080, 4, true, false, AV_PIX_FMT_YUV420P},
    {"1080p, 9 video layers", 1920, 1080, 9, true, false, AV_PIX_FMT_YUV420P},
    {"1080p, 1 layer + effect", 1920, 1080, 1, false, true, AV_PIX_FMT_YUV420P},
    {"1080p, 4 BGRA layers stacked", 1920, 1080, 4, false, false, AV_PIX_FMT_BGRA},
    {"4K, 1 video layer", 3840, 2160, 1, false, false, AV_PIX_FMT_YUV420P},
    {"4K, 4 video layers", 3840, 2160, 4, true, false, AV_PIX_FMT_YUV420P},
    {"4K, 1 layer + effect", 3840, 2160, 1, false, true, AV_PIX_FMT_YUV420P},
};

// How the threads of a turn are chosen.
struct Spread {
    const char* name;
    int threads;  // the pool's limit; 0 = every thread started
    bool sized;   // the device sizes the threads by the work (below the limit)
};

// The target's rectangle of layer `index`: a cell of the grid, or all of it.
struct Cell {
    int x, y, w, h;
};

Cell cellOf(const FrameKind& kind, int index)
{
    if (!kind.grid)
        return {0, 0, kind.width, kind.height};
    const int columns = int(std::ceil(std::sqrt(double(kind.layers))));
    const int w = kind.width / columns, h = kind.height / columns;
    return {(index % columns) * w, (index / columns) * h, w, h};
}

class Scene {
public:
    explicit Scene(const FrameKind& kind) : m_kind(kind)
    {
        m_renderer->Init(0, 0, D3DCurrentThreadId());
        m_renderer->SetDrawMode(DRAW_MODE_2D);
        m_renderer->CreateTexture(kind.width, kind.height, 1, 1, &m_target);
        m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, m_target);
        const RenderViewport all{0, 0, kind.width, kind.height};
        m_renderer->SetViewport(&all);
        m_properties = BenchFrames::compositionProperties(kind.effect);
        for (int i = 0; i < kind.layers; ++i) {
            AVFrame* f = BenchFrames::patternFrame(kind.format, i, kind.width, kind.height);
            RenderObjectId id = 0;
            m_renderer->CreateTexture(kind.width, kind.height, 0, 0, &id);
            m_renderer->UpdateTexture(f, 0, nullptr, id);
            av_frame_free(&f);
            m_layers.push_back(id);
        }
    }

    // One frame: a clear and every layer, composed before it returns.
    void frame()
    {
        m_renderer->Clear(BenchFrames::freshClearColour());
        DrawRequest request;
        request.properties = &m_properties;
        for (size_t i = 0; i < m_layers.size(); ++i) {
            const Cell c = cellOf(m_kind, int(i));
            const PointRect dest = OvPointRectMath::Rectangle(c.x, c.y, c.x + c.w, c.y + c.h);
            m_renderer->DrawTexture(m_layers[i], nullptr, &dest, &request);
        }
        D3D9Compositor::instance().flush();
    }

private:
    FrameKind m_kind;
    std::unique_ptr<CD3DRenderEx> m_renderer = std::make_unique<CD3DRenderEx>(1);
    RenderObjectId m_target = 0;
    std::vector<RenderObjectId> m_layers;
    DrawProperties m_properties{};
};

// The anchor: each layer's pixels copied row by row from a picture of the
// target's size into their place, on this thread.
class BareCopy {
public:
    explicit BareCopy(const FrameKind& kind)
        : m_kind(kind), m_bytes(size_t(kind.width) * kind.height * 4), m_target(m_bytes, 0)
    {
        for (int i = 0; i < kind.layers; ++i)
            m_sources.emplace_back(m_bytes, uint8_t(17 * (i + 1)));
    }
    void frame()
    {
        const size_t pitch = size_t(m_kind.width) * 4;
        for (int i = 0; i < m_kind.layers; ++i) {
            const Cell c = cellOf(m_kind, i);
            for (int y = 0; y < c.h; ++y)
                std::memcpy(m_target.data() + size_t(c.y + y) * pitch + size_t(c.x) * 4,
                            m_sources[size_t(i)].data() + size_t(y) * pitch, size_t(c.w) * 4);
        }
    }
    const uint8_t* pixels() const { return m_target.data(); }

private:
    FrameKind m_kind;
    size_t m_bytes;
    std::vector<uint8_t> m_target;
    std::vector<std::vector<uint8_t>> m_sources;
};

struct Figures {
    std::vector<double> cpuMs, wallMs;  // per frame, one entry per turn
};

// `frames` frames of f: process CPU and wall milliseconds per frame. One
// frame first, not counted: the turn before (the anchor's copies) left
// other pixels in the caches, and the first spread of a turn would pay
// for that alone.
void measure(const std::function<void()>& f, int frames, Figures* into)
{
    f();
    const double cpu = BenchCpu::processSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        f();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    into->cpuMs.push_back((BenchCpu::processSeconds() - cpu) * 1000 / frames);
    into->wallMs.push_back(wall * 1000 / frames);
}

std::string range(const std::vector<double>& v)
{
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", BenchStats::median(v), *lo, *hi);
    return text;
}

void apply(const Spread& spread)
{
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    pool.setThreadLimit(spread.threads > 0 ? spread.threads : pool.startedThreads());
    pool.setSizedByWork(spread.sized);
}

void runKind(const FrameKind& kind, const std::vector<Spread>& spreads, int turns, int frames)
{
    Scene scene(kind);
    BareCopy anchor(kind);
    std::vector<Figures> figures(spreads.size());
    Figures copies;
    std::vector<int> sizedThreads;
    // Warm-up: pictures converted once, pages touched, kernels chosen.
    for (const Spread& s : spreads) {
        apply(s);
        scene.frame();
    }
    anchor.frame();
    // Turns of each spread and the anchor in a row, so that the load of a
    // shared machine falls on them alike. The turns go forwards and
    // backwards in turn: a spread right after one thread's work wakes
    // workers that slept meanwhile, and pays more for it.
    for (int turn = 0; turn < turns; ++turn) {
        for (size_t step = 0; step < spreads.size(); ++step) {
            const size_t k = turn % 2 == 0 ? step : spreads.size() - 1 - step;
            apply(spreads[k]);
            measure([&] { scene.frame(); }, frames, &figures[k]);
            if (spreads[k].sized)
                sizedThreads.push_back(D3D9Compositor::instance().lastThreads());
        }
        measure([&] { anchor.frame(); }, frames, &copies);
    }
    apply(spreads.front());
    const double sizedCpu = BenchStats::median(figures[0].cpuMs), sizedWall = BenchStats::median(figures[0].wallMs);
    const double allCpu = BenchStats::median(figures[1].cpuMs), allWall = BenchStats::median(figures[1].wallMs);
    std::printf("%-30s %7d", kind.name, int(BenchStats::median(std::vector<double>(sizedThreads.begin(), sizedThreads.end()))));
    for (const Figures& f : figures)
        std::printf("  %-19s %-19s", range(f.cpuMs).c_str(), range(f.wallMs).c_str());
    std::printf("  %-19s %6.2f %6.2f %6.2f\n", range(copies.cpuMs).c_str(), sizedCpu / BenchStats::median(copies.cpuMs),
                sizedCpu / allCpu, sizedWall / allWall);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 12;
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    const std::vector<Spread> spreads = {{"sized", 0, true}, {"all", 0, false}, {"4", 4, false}, {"1", 1, false}};
    std::printf("device threads: %d; ms per composed frame, median (lowest-highest) of %d turns of %d frames;\n"
                "CPU of the whole process, wall of the frame; the anchor is a bare one-thread memcpy of the same pixels\n",
                pool.startedThreads(), turns, frames);
    std::printf("%-30s %7s", "frame", "threads");
    for (const Spread& s : spreads) {
        const std::string name = s.name;
        std::printf("  %-19s %-19s", (name + " CPU").c_str(), (name + " wall").c_str());
    }
    std::printf("  %-19s %6s %6s %6s\n", "anchor CPU", "s/anc", "s/all", "wall");
    std::printf("%-30s %7s", "", "(sized)");
    for (size_t k = 0; k < spreads.size(); ++k)
        std::printf("  %-19s %-19s", "", "");
    std::printf("  %-19s %6s %6s %6s\n", "", "CPU", "CPU", "s/all");
    for (const FrameKind& kind : kKinds)
        runKind(kind, spreads, turns, frames);
    return 0;
}
