// Software Direct3D device: frame time for 1, 4 and 16 full-HD items with and
// without an effect, and upload plus draw of a 1080p YUV 4:2:0 frame next to
// a plain sws_scale to RGBA of the same frame.
#include "common/BenchFrames.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

#include <cstring>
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
};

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
    DrawProperties p = BenchFrames::compositionProperties(effect);
    DrawRequest request;
    request.properties = &p;
    const PointRect dest = fullFrame();
    for (auto _ : state) {
        scene.renderer->Clear(0xFF000000u);
        for (RenderObjectId id : textures)
            scene.renderer->DrawTexture(id, nullptr, &dest, &request);
    }
    state.counters["items/s"] = benchmark::Counter(double(items) * state.iterations(), benchmark::Counter::kIsRate);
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
    DrawProperties p{};
    p.videoProperty.alpha = 1.0f;
    p.alphaChannel = 1;
    p.meshEnabled = 1;
    p.meshData = reinterpret_cast<const uint8_t*>(grid.data());
    p.meshWidth = p.meshHeight = kDeformMeshSize;
    DrawRequest request;
    request.properties = &p;
    const PointRect dest = fullFrame();
    for (auto _ : state) {
        scene.renderer->Clear(0xFF000000u);
        scene.renderer->DrawTexture(id, nullptr, &dest, &request);
    }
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
    for (auto _ : state) {
        av_frame_ref(copy, frame);
        scene.renderer->UpdateTexture(copy, 0, nullptr, id);
        av_frame_unref(copy);
        scene.renderer->DrawTexture(id, nullptr, &dest, &request);
    }
    av_frame_free(&copy);
    av_frame_free(&frame);
    D3DRenderModule::setThreePlaneUpload(false);
}
BENCHMARK(BM_Upload420AndDraw)->Arg(0)->Arg(1)->ArgName("threePlanes")->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one plain conversion of the same frame to RGBA, single-threaded
// and with swscale's own threads.
void BM_SwsScaleFloor(benchmark::State& state)
{
    AVFrame* frame = patternFrame(AV_PIX_FMT_YUV420P);
    AVFrame* rgba = av_frame_alloc();
    rgba->format = AV_PIX_FMT_RGBA;
    rgba->width = kWidth;
    rgba->height = kHeight;
    av_frame_get_buffer(rgba, 0);
    SwsContext* sws = sws_alloc_context();
    av_opt_set_int(sws, "srcw", kWidth, 0);
    av_opt_set_int(sws, "srch", kHeight, 0);
    av_opt_set_int(sws, "src_format", AV_PIX_FMT_YUV420P, 0);
    av_opt_set_int(sws, "dstw", kWidth, 0);
    av_opt_set_int(sws, "dsth", kHeight, 0);
    av_opt_set_int(sws, "dst_format", AV_PIX_FMT_RGBA, 0);
    av_opt_set_int(sws, "sws_flags", SWS_BILINEAR, 0);
    av_opt_set_int(sws, "threads", state.range(0), 0);
    sws_init_context(sws, nullptr, nullptr);
    for (auto _ : state)
        sws_scale_frame(sws, rgba, frame);
    sws_freeContext(sws);
    av_frame_free(&rgba);
    av_frame_free(&frame);
}
BENCHMARK(BM_SwsScaleFloor)->Arg(1)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

}

BENCHMARK_MAIN();
