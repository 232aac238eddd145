// The software device's composition scene (1, 4 and 16 full-HD items, with
// and without an effect) drawn by the software Direct3D renderer and by
// GlPaint through the same renderer contract, side by side in frames per
// second, with the upload and draw of a 1080p YUV 4:2:0 frame and the
// read-back of a full-HD picture on both. The anchor is the same work done
// with bare GL calls on GlPaint's context (BareGlScene). GlPaint's frames are
// finished (glFinish) before the clock stops; the software device's waiting
// composition batch is composed, as a read of the target would compose it
// (it otherwise keeps draws waiting and the clock would time only queueing). Beside the frame rate, the
// processor time per frame (all threads): on a busy machine the rate follows
// the share of processors the bench gets, the time does not.
#include "BareGlScene.h"
#include "paint/COpenGlPaint.h"
#include "common/BenchFrames.h"
#include "common/BenchStats.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"
#include "d3d9/D3D9Compositor.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each figure is the rate over at least this long (and at least three frames).
constexpr double kMeasureSeconds = 1.5;
// Turns of GlPaint and the bare anchor in a composition row.
constexpr int kTurns = 3;

using BenchFrames::fullFrame;
using BenchFrames::kHeight;
using BenchFrames::kWidth;
using BenchFrames::patternFrame;

// One renderer drawing into a full-HD texture target.
struct Scene {
    IVideoRender* renderer;
    std::function<void()> finish;
    RenderObjectId target = 0;

    Scene(IVideoRender* r, std::function<void()> f) : renderer(r), finish(std::move(f))
    {
        renderer->SetDrawMode(DRAW_MODE_2D);
        renderer->CreateTexture(kWidth, kHeight, 1, 1, &target);
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
    }
    RenderObjectId upload(AVFrame* frame) { return BenchFrames::uploadFullFrame(renderer, frame); }
};

// Processor time of the whole process (every thread), in seconds.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Rate {
    double fps = 0;        // frames per second of wall time
    double cpuMs = 0;      // processor milliseconds per frame, all threads together
};

// The rate of frame() over kMeasureSeconds after one warm-up frame.
Rate rate(const std::function<void()>& frame)
{
    using Clock = std::chrono::steady_clock;
    frame();
    int frames = 0;
    const Clock::time_point start = Clock::now();
    const double cpuStart = processorSeconds();
    double seconds = 0;
    while (seconds < kMeasureSeconds || frames < 3) {
        frame();
        ++frames;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return {frames / seconds, (processorSeconds() - cpuStart) * 1000.0 / frames};
}

Rate compositionRate(Scene& scene, int items, bool effect)
{
    AVFrame* frame = patternFrame(AV_PIX_FMT_BGRA);
    std::vector<RenderObjectId> textures;
    for (int i = 0; i < items; ++i)
        textures.push_back(scene.upload(frame));
    av_frame_free(&frame);
    DrawProperties p = BenchFrames::compositionProperties(effect);
    DrawRequest request;
    request.properties = &p;
    const PointRect dest = fullFrame();
    const Rate fps = rate([&] {
        scene.renderer->Clear(BenchFrames::freshClearColour());
        for (RenderObjectId id : textures)
            scene.renderer->DrawTexture(id, nullptr, &dest, &request);
        scene.finish();
    });
    for (RenderObjectId id : textures)
        scene.renderer->ReleaseTexture(id);
    return fps;
}

Rate uploadRate(Scene& scene)
{
    AVFrame* frame = patternFrame(AV_PIX_FMT_YUV420P);
    RenderObjectId id = 0;
    scene.renderer->CreateTexture(kWidth, kHeight, 0, 0, &id);
    DrawRequest request;
    request.technique = "TextureColor_2D_Tech";
    const PointRect dest = fullFrame();
    const Rate fps = rate([&] {
        AVFrame* copy = av_frame_clone(frame);
        scene.renderer->UpdateTexture(copy, 0, nullptr, id);
        av_frame_free(&copy);
        scene.renderer->DrawTexture(id, nullptr, &dest, &request);
        scene.finish();
    });
    av_frame_free(&frame);
    scene.renderer->ReleaseTexture(id);
    return fps;
}

// The whole read-back path of an output: the picture copied to memory, then
// read out as BGRA. No figure when the renderer does not give the picture.
Rate readBackRate(Scene& scene)
{
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    const auto read = [&] {
        int32_t bytes = int32_t(pixels.size());
        return scene.renderer->DownloadTexture(scene.target)
            && scene.renderer->ReadTexture(scene.target, nullptr, pixels.data(), COLOR_DATA_BGRA, &bytes);
    };
    if (!read()) {
        std::fprintf(stderr, "read-back failed\n");
        return {};
    }
    return rate([&] { read(); });
}

// The render thread's share of that path: outputs read the memory copy on
// threads of their own, so the render thread pays for the download alone.
Rate downloadRate(Scene& scene)
{
    if (!scene.renderer->DownloadTexture(scene.target)) {
        std::fprintf(stderr, "download failed\n");
        return {};
    }
    return rate([&] { scene.renderer->DownloadTexture(scene.target); });
}

// The turn whose processor time is the median.
Rate medianRate(std::vector<Rate> rates)
{
    std::sort(rates.begin(), rates.end(), [](const Rate& a, const Rate& b) { return a.cpuMs < b.cpuMs; });
    return rates[rates.size() / 2];
}

// Draws the 16-item effect scene with both and answers the largest channel
// difference of their pictures: the anchor must draw what GlPaint draws.
int samePictureCheck(Scene& scene, BareGlScene& bare)
{
    AVFrame* bgra = patternFrame(AV_PIX_FMT_BGRA);
    std::vector<RenderObjectId> textures;
    for (int i = 0; i < 16; ++i)
        textures.push_back(scene.upload(bgra));
    DrawProperties p = BenchFrames::compositionProperties(true);
    DrawRequest request;
    request.properties = &p;
    const PointRect dest = fullFrame();
    scene.renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, scene.target);
    scene.renderer->Clear(0xFF000000u);
    for (RenderObjectId id : textures)
        scene.renderer->DrawTexture(id, nullptr, &dest, &request);
    std::vector<uint8_t> ours(size_t(kWidth) * kHeight * 4), theirs;
    int32_t bytes = int32_t(ours.size());
    const bool read = scene.renderer->DownloadTexture(scene.target)
        && scene.renderer->ReadTexture(scene.target, nullptr, ours.data(), COLOR_DATA_BGRA, &bytes);
    for (RenderObjectId id : textures)
        scene.renderer->ReleaseTexture(id);
    bare.setItems(bgra, 16);
    bare.drawItems(true);
    bare.readBack(&theirs);
    bare.setItems(bgra, 0);
    av_frame_free(&bgra);
    if (!read || theirs.size() != ours.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        worst = std::max(worst, std::abs(int(ours[i]) - int(theirs[i])));
    return worst;
}

struct Row {
    std::string name;
    Rate software, gl, bare;
};

void printRows(const std::vector<Row>& rows)
{
    std::printf("%-36s %27s %8s %8s   %27s\n", "", "frames per second", "GlPaint/", "GlPaint/",
                "processor ms per frame");
    std::printf("%-36s %9s %9s %9s %8s %8s   %9s %9s %9s\n", "", "software", "GlPaint", "bare GL", "software",
                "bare GL", "software", "GlPaint", "bare GL");
    for (const Row& r : rows) {
        if (r.software.fps <= 0 || r.gl.fps <= 0) {
            std::printf("%-36s %9.1f %9s %9s %8s %8s   %9.2f\n", r.name.c_str(), r.software.fps, "-", "-", "-", "-",
                        r.software.cpuMs);
            continue;
        }
        std::printf("%-36s %9.1f %9.1f %9.1f %7.2fx %7.2fx   %9.2f %9.2f %9.2f\n", r.name.c_str(), r.software.fps,
                    r.gl.fps, r.bare.fps, r.gl.fps / r.software.fps, r.bare.fps > 0 ? r.gl.fps / r.bare.fps : 0.0,
                    r.software.cpuMs, r.gl.cpuMs, r.bare.cpuMs);
    }
}

} // namespace

int main()
{
    D3DRenderModule::setThreePlaneUpload(false);
    CD3DRenderEx software(1);
    if (software.Init(0, 0, D3DCurrentThreadId()) != 0) {
        std::fprintf(stderr, "the software device cannot start\n");
        return 1;
    }
    COpenGlPaint gl;
    const bool haveGl = gl.Init(0, 0, 0) == 0;
    if (!haveGl)
        std::printf("GlPaint: no GL context here (DISPLAY=%s); only the software device is measured\n",
                    std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    else
        std::printf("GlPaint on %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Scene softwareScene(&software, [] { D3D9Compositor::instance().flush(); });
    std::unique_ptr<Scene> glScene;
    if (haveGl)
        glScene = std::make_unique<Scene>(&gl, [] { glFinish(); });

    // The composition rows run GlPaint and the bare anchor in turn, a few
    // times, on the same context: a shared machine's load moves either
    // figure by a fifth from one second to the next, and rows measured
    // minutes apart would carry that into the ratio.
    std::unique_ptr<BareGlScene> bare;
    if (haveGl) {
        bare = std::make_unique<BareGlScene>();
        if (!bare->ready()) {
            std::fprintf(stderr, "the bare GL scene cannot be made here\n");
            bare.reset();
        }
    }
    std::vector<Row> rows;
    std::vector<std::string> ratioLines;
    AVFrame* bgra = patternFrame(AV_PIX_FMT_BGRA);
    for (bool effect : {false, true})
        for (int items : {1, 4, 16}) {
            Row row;
            row.name = std::to_string(items) + " full-HD item" + (items > 1 ? "s" : "") + (effect ? ", effect" : "");
            row.software = compositionRate(softwareScene, items, effect);
            std::vector<Rate> ours, theirs;
            std::vector<double> ratios;
            for (int turn = 0; glScene && bare && turn < kTurns; ++turn) {
                glScene->renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, glScene->target);
                ours.push_back(compositionRate(*glScene, items, effect));
                bare->setItems(bgra, items);
                theirs.push_back(rate([&] { bare->drawItems(effect); }));
                bare->setItems(bgra, 0);
                ratios.push_back(theirs.back().cpuMs / ours.back().cpuMs);
            }
            if (!ours.empty()) {
                row.gl = medianRate(ours);
                row.bare = medianRate(theirs);
                char line[160];
                std::snprintf(line, sizeof line, "%-36s %.2f (%.2f-%.2f)", row.name.c_str(), BenchStats::median(ratios),
                              *std::min_element(ratios.begin(), ratios.end()),
                              *std::max_element(ratios.begin(), ratios.end()));
                ratioLines.push_back(line);
            }
            rows.push_back(row);
        }
    av_frame_free(&bgra);
    if (glScene && bare)
        std::printf("the same picture from both (16 items, effect): largest channel difference %d\n",
                    samePictureCheck(*glScene, *bare));
    rows.push_back({"upload and draw, 1080p 4:2:0 frame", uploadRate(softwareScene),
                    glScene ? uploadRate(*glScene) : Rate{}, {}});
    rows.push_back({"read-back, full-HD BGRA", readBackRate(softwareScene), glScene ? readBackRate(*glScene) : Rate{},
                    {}});
    rows.push_back({"render thread's share of a read-back", downloadRate(softwareScene),
                    glScene ? downloadRate(*glScene) : Rate{}, {}});

    // The remaining anchors last, so that their GL state cannot change GlPaint's figures.
    if (bare) {
        size_t n = 6;
        AVFrame* yuv = patternFrame(AV_PIX_FMT_YUV420P);
        rows[n++].bare = rate([&] { bare->uploadAndDraw(yuv); });
        av_frame_free(&yuv);
        std::vector<uint8_t> pixels;
        rows[n++].bare = rate([&] { bare->readBack(&pixels); });
        rows[n++].bare = rate([&] { bare->readBack(&pixels); });
    }
    printRows(rows);
    if (!ratioLines.empty()) {
        std::printf("\nprocessor time, bare GL / GlPaint (goal >= 0.9), median of %d turns (range):\n", kTurns);
        for (const std::string& line : ratioLines)
            std::printf("  %s\n", line.c_str());
    }
    return 0;
}
