// Scaled draws of a full-HD planar video frame through the software
// sampler, per drawn pixel: whole rows of a picture drawn 2:1 and 3:1 (the
// 4- and 9-layer grids), and the row kernels they run. Each case times its
// anchor in the same run, on the same thread: the one-to-one conversion of
// as many pixels (planarYuvToBgra), and prints the ratio. Frames drawn with
// the video-range stretch folded into the conversion take the same frames
// converted and then stretched as their anchor.
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9PlanarVideoSampler.h"
#include "d3d9/D3DXMainValues.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Frame420 {
    std::vector<uint8_t> planes[3];
    D3D9PlanarPicture picture;
    Frame420()
    {
        std::mt19937 random(7);
        const int widths[3] = {kWidth, kWidth / 2, kWidth / 2}, heights[3] = {kHeight, kHeight / 2, kHeight / 2};
        for (int k = 0; k < 3; ++k) {
            planes[k].resize(size_t(widths[k]) * heights[k]);
            for (uint8_t& b : planes[k])
                b = uint8_t(16 + random() % 220);
            picture.plane[k] = planes[k].data();
            picture.pitch[k] = widths[k];
        }
        picture.width = kWidth;
        picture.height = kHeight;
    }
};

const Frame420& frame()
{
    static const Frame420 f;
    return f;
}

// Seconds per call of work, over enough calls to last about 50 ms.
double secondsPerCall(const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    int calls = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            work();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds > 0.05)
            return seconds / calls;
        calls *= 2;
    }
}

// The anchor: `pixels` pixels converted one to one, in rows of `rowPixels`.
double anchorSeconds(int rowPixels, int rows)
{
    const D3D9PlanarPicture& p = frame().picture;
    std::vector<uint32_t> out(static_cast<size_t>(rowPixels));
    return secondsPerCall([&] {
        for (int r = 0; r < rows; ++r)
            D3D9PixelKernels::active().planarYuvToBgra(out.data(), p.lumaRow(r), p.chromaRow(1, r), p.chromaRow(2, r),
                                                       rowPixels);
        benchmark::DoNotOptimize(out.data());
    });
}

void report(benchmark::State& state, double seconds, int rowPixels, int rows)
{
    const double pixels = double(rowPixels) * rows;
    const double anchor = anchorSeconds(rowPixels, rows);
    state.counters["ns/px"] = seconds / pixels * 1e9;
    state.counters["anchor ns/px"] = anchor / pixels * 1e9;
    state.counters["ratio"] = seconds / anchor;
}

D3D9Span rowSpan(int scale, int row)
{
    const int cells = kWidth / scale;
    D3D9Span span;
    span.count = cells;
    span.linear = true;
    span.u0 = 0.5f / float(cells);
    span.du = 1.0f / float(cells);
    span.v0 = (float(row) + 0.5f) / float(kHeight / scale);
    return span;
}

// A whole frame drawn `scale`:1 (every row of the cell).
void BM_ScaledVideoFrame(benchmark::State& state)
{
    const int scale = int(state.range(0)), cells = kWidth / scale, rows = kHeight / scale;
    std::vector<uint32_t> scratch(static_cast<size_t>(cells));
    auto drawFrame = [&] {
        for (int r = 0; r < rows; ++r)
            benchmark::DoNotOptimize(
                D3D9PlanarVideoSampler::linearRun(frame().picture, true, rowSpan(scale, r), scratch.data()).pixels);
    };
    double seconds = 0;
    for (auto _ : state)
        seconds += secondsPerCall(drawFrame);
    report(state, seconds / double(state.iterations()), cells, rows);
}
BENCHMARK(BM_ScaledVideoFrame)->Arg(2)->Arg(3)->ArgName("scale")->Iterations(3)->Unit(benchmark::kMillisecond);

// A whole frame drawn `scale`:1 with the video-range stretch folded into
// the conversion, beside its anchor in the same run: the same rows
// converted, then stretched in a pass of their own (the way without the fold).
void BM_StretchedVideoFrame(benchmark::State& state)
{
    const int scale = int(state.range(0)), cells = kWidth / scale, rows = kHeight / scale;
    constexpr float k = D3DXMainValues::kRangeStretch, lift = -D3DXMainValues::kRangeStretch * D3DXMainValues::kRangeLift;
    const float factors[3] = {k, k, k}, offsets[3] = {lift, lift, lift};
    D3D9YuvMatrix stretch;
    if (!D3D9YuvMatrix::fromScale(factors, offsets, &stretch)) {
        state.SkipWithError("the stretch does not fold");
        return;
    }
    std::vector<uint32_t> scratch(static_cast<size_t>(cells)), out(scratch.size());
    auto drawFrame = [&](bool folded) {
        for (int r = 0; r < rows; ++r) {
            const D3D9Span span = rowSpan(scale, r);
            if (folded) {
                benchmark::DoNotOptimize(
                    D3D9PlanarVideoSampler::linearRun(frame().picture, true, span, scratch.data(), &stretch).pixels);
                continue;
            }
            const D3D9LinearRun run = D3D9PlanarVideoSampler::linearRun(frame().picture, true, span, scratch.data());
            D3D9PixelKernels::active().scaleChannels(out.data(), run.pixels, cells, D3DXMainValues::rangeStretchScale());
            benchmark::DoNotOptimize(out.data());
        }
    };
    double folded = 0, twoPasses = 0;
    for (auto _ : state) {
        folded += secondsPerCall([&] { drawFrame(true); });
        twoPasses += secondsPerCall([&] { drawFrame(false); });
    }
    const double pixels = double(cells) * rows * double(state.iterations());
    state.counters["ns/px"] = folded / pixels * 1e9;
    state.counters["anchor ns/px"] = twoPasses / pixels * 1e9;
    state.counters["ratio"] = folded / twoPasses;
}
BENCHMARK(BM_StretchedVideoFrame)->Arg(1)->Arg(2)->Arg(3)->ArgName("scale")->Iterations(3)->Unit(benchmark::kMillisecond);

// The kernels of one 2:1 row, each on its own: 0 = the vertical pass over
// the picture's width, 1 = the horizontal taps, 2 = the YUV conversion as
// a colour matrix, 3 = the same by its own kernel.
void BM_ScaledVideoKernel(benchmark::State& state)
{
    const int kernel = int(state.range(0)), cells = kWidth / 2;
    const D3D9PlanarPicture& p = frame().picture;
    const D3D9PixelKernels& k = D3D9PixelKernels::active();
    std::vector<uint16_t> texels(size_t(kWidth + 2) * 4, 100);
    std::vector<D3D9Tap> taps(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i)
        taps[size_t(i)] = {2 * i + 1, 128, 128};
    std::vector<uint32_t> out(size_t(cells), 0x80808080u);
    const D3D9PlanarRows rows{{p.lumaRow(10), p.lumaRow(11)},
                              {p.chromaRow(1, 10), p.chromaRow(1, 11)},
                              {p.chromaRow(2, 10), p.chromaRow(2, 11)}};
    const std::function<void()> kernels[4] = {
        [&] { k.lerpPlanarRows(texels.data() + 4, rows, 128, kWidth); },
        [&] { k.filterTaps(out.data(), texels.data(), taps.data(), cells); },
        [&] { k.colorMatrix(out.data(), out.data(), cells, D3D9ColorMatrix::yuv()); },
        [&] { k.yuvPixelsToBgra(out.data(), out.data(), cells); },
    };
    double seconds = 0;
    for (auto _ : state) {
        seconds += secondsPerCall(kernels[kernel]);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(texels.data());
    }
    report(state, seconds / double(state.iterations()), cells, 1);
}
BENCHMARK(BM_ScaledVideoKernel)->DenseRange(0, 3)->ArgName("kernel")->Iterations(3)->Unit(benchmark::kMicrosecond);

}
