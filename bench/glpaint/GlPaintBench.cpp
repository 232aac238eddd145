// The software device's composition scene (1, 4 and 16 full-HD items, with
// and without an effect) drawn by the software Direct3D renderer and by
// GlPaint through the same renderer contract, side by side in frames per
// second, and the upload and draw of a 1080p YUV 4:2:0 frame on both.
// GlPaint's frames are finished (glFinish) before the clock stops. Beside the
// frame rate, the processor time per frame (all threads): on a busy machine
// the rate follows the share of processors the bench gets, the time does not.
#include "paint/COpenGlPaint.h"
#include "common/BenchFrames.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <GL/gl.h>

#include <sys/resource.h>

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
    RenderObjectId upload(AVFrame* frame)
    {
        RenderObjectId id = 0;
        renderer->CreateTexture(kWidth, kHeight, 0, 0, &id);
        AVFrame* copy = av_frame_clone(frame);
        renderer->UpdateTexture(copy, 0, nullptr, id);
        av_frame_free(&copy);
        return id;
    }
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
    DrawProperties p{};
    p.videoProperty.alpha = 1.0f;
    p.alphaChannel = 1;
    if (effect) {
        // Colour adjustment and a soft edge: the middle stage of the main program.
        p.videoProperty.brightness = 0.1f;
        p.videoProperty.feather = 0.05f;
    }
    DrawRequest request;
    request.properties = &p;
    const PointRect dest = fullFrame();
    const Rate fps = rate([&] {
        scene.renderer->Clear(0xFF000000u);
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

void printRow(const std::string& name, const Rate& software, const Rate& gl)
{
    if (gl.fps > 0)
        std::printf("%-40s %9.1f %9.1f %7.2fx   %9.1f %9.1f %7.2fx\n", name.c_str(), software.fps, gl.fps,
                    gl.fps / software.fps, software.cpuMs, gl.cpuMs, software.cpuMs / gl.cpuMs);
    else
        std::printf("%-40s %9.1f %9s %8s   %9.1f\n", name.c_str(), software.fps, "-", "-", software.cpuMs);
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
    Scene softwareScene(&software, [] {});
    std::unique_ptr<Scene> glScene;
    if (haveGl)
        glScene = std::make_unique<Scene>(&gl, [] { glFinish(); });

    std::printf("%-40s %9s %9s %8s   %9s %9s %8s\n", "", "fps:", "", "", "cpu ms", "per frame:", "");
    std::printf("%-40s %9s %9s %8s   %9s %9s %8s\n", "", "software", "GlPaint", "ratio", "software", "GlPaint",
                "ratio");
    for (bool effect : {false, true})
        for (int items : {1, 4, 16}) {
            const std::string name =
                std::to_string(items) + " full-HD item" + (items > 1 ? "s" : "") + (effect ? ", effect" : "");
            const Rate s = compositionRate(softwareScene, items, effect);
            const Rate g = glScene ? compositionRate(*glScene, items, effect) : Rate{};
            printRow(name, s, g);
        }
    printRow("upload and draw, 1080p 4:2:0 frame", uploadRate(softwareScene), glScene ? uploadRate(*glScene) : Rate{});
    return 0;
}
