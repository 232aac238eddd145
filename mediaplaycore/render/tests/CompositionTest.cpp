// Composition on the software device: waiting batches give the pixels of
// draws made at once, in order, and the fixed-point item stages agree with
// the float ones.
#include "RenderTestSupport.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3DXMainValues.h"

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

using namespace RenderTest;

namespace {

std::vector<uint32_t> noisePicture(int width, int height, uint32_t seed, bool opaque)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (uint32_t& p : pixels) {
        p = random();
        if (opaque)
            p |= 0xFF000000u;
    }
    return pixels;
}

class Composition : public RendererFixture {
protected:
    // A picture (from `picture`, called per draw) drawn with the item's
    // properties through the fixed-point stage (Middle with a feather or
    // without file alpha, else Low) and the float High stage, each channel
    // of the two within `tolerance`.
    void expectFixedStageMatchesFloat(const std::function<RenderObjectId()>& picture, const DrawProperties& properties,
                                      const PointRect& dest, int width, int height, int tolerance,
                                      const std::string& name)
    {
        DrawProperties p = properties;
        const std::string stage = p.videoProperty.feather > 0 || !p.alphaChannel ? "EffectMiddle_2D_Tech"
                                                                                  : "EffectLow_2D_Tech";
        auto render = [&](const std::string& technique) {
            const RenderObjectId drawn = picture();
            const RenderObjectId target = makeTarget(width, height, 0xFF204060u);
            // Bind the item parameters through "auto", then draw with the stage named.
            EXPECT_TRUE(drawWith(drawn, rectQuad(0, 0, 0, 0), "main", "auto", &p));
            EXPECT_TRUE(renderer->Clear(0xFF204060u));
            EXPECT_TRUE(drawWith(drawn, dest, "main", technique));
            return readPixels(target);
        };
        const std::vector<uint32_t> fixed = render(stage), reference = render("EffectHigh_2D_Tech");
        ASSERT_EQ(fixed.size(), reference.size()) << name;
        for (size_t i = 0; i < fixed.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_NEAR(int((fixed[i] >> shift) & 255), int((reference[i] >> shift) & 255), tolerance)
                    << name << " pixel " << i % size_t(width) << "," << i / size_t(width) << " shift " << shift;
    }

    // A 4:2:0 frame uploaded as an opaque BGRA texture.
    RenderObjectId videoPicture()
    {
        FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, kWidth + 1, kHeight + 1);
        for (int plane = 0; plane < 3; ++plane)
            for (int i = 0; i < f->linesize[plane] * (plane ? (kHeight + 2) / 2 : kHeight + 1); ++i)
                f->data[plane][i] = uint8_t(i * (plane + 3));
        RenderObjectId id = 0;
        EXPECT_TRUE(renderer->CreateTexture(kWidth, kHeight, 0, 0, &id));
        EXPECT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, id), 0);
        return id;
    }

    static constexpr int kWidth = 61, kHeight = 37;  // odd, so rows end off the vector width

    // One frame of layers into a target, read back.
    std::vector<uint32_t> renderScene(bool batched)
    {
        D3D9SoftConfig::current().batchComposition = batched;
        const RenderObjectId opaque = makePicture(kWidth, kHeight, noisePicture(kWidth, kHeight, 1, true));
        const RenderObjectId noisy = makePicture(24, 16, noisePicture(24, 16, 2, false));
        const RenderObjectId overlay = makePicture(kWidth, kHeight, noisePicture(kWidth, kHeight, 3, false));
        const RenderObjectId video = videoPicture();
        const RenderObjectId inner = makeTarget(20, 12, 0x80402010u);
        const RenderObjectId target = makeTarget(kWidth, kHeight, 0xFF102030u);
        DrawProperties plain = defaultProperties();
        EXPECT_TRUE(drawWith(opaque, rectQuad(0, 0, kWidth, kHeight), "main", "auto", &plain));
        // Scaled and partly outside the target.
        EXPECT_TRUE(drawWith(noisy, rectQuad(-7, 5, 40, 30), "main", "auto", &plain));
        DrawProperties effect = plain;
        effect.videoProperty.brightness = 0.2f;
        effect.videoProperty.saturation = -0.3f;
        effect.videoProperty.alpha = 0.7f;
        effect.videoProperty.feather = 0.3f;
        EXPECT_TRUE(drawWith(overlay, rectQuad(0, 0, kWidth, kHeight), "main", "auto", &effect));
        // Layers over the same pixels: a picture, an opaque video frame, the picture again.
        EXPECT_TRUE(drawWith(noisy, rectQuad(0, 0, kWidth, kHeight), "main", "auto", &plain));
        EXPECT_TRUE(drawWith(video, rectQuad(0, 0, kWidth, kHeight), "main", "TextureColor_2D_Tech"));
        EXPECT_TRUE(drawWith(overlay, rectQuad(0, 0, kWidth, kHeight), "main", "auto", &plain));
        // Red and blue exchanged, then a mirrored (float) stage.
        EXPECT_TRUE(drawWith(noisy, rectQuad(30, 2, 54, 18), "main", "TextureColor_Abgr_2D_Tech"));
        DrawProperties mirrored = plain;
        mirrored.mirrorHorizontal = 1;
        EXPECT_TRUE(drawWith(noisy, rectQuad(10, 20, 34, 36), "main", "auto", &mirrored));
        // Another target gets a draw, then is drawn here while that draw waits.
        EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, inner));
        EXPECT_TRUE(drawWith(noisy, rectQuad(2, 2, 18, 10), "main", "auto", &plain));
        EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target));
        EXPECT_TRUE(drawWith(inner, rectQuad(35, 20, 55, 32), "main", "auto", &plain));
        // Bars of the aspect fit (shapes) and cleared rectangles.
        DrawProperties fit = plain;
        fit.aspectMode = 1;
        fit.ratio = 4.0f;
        fit.barColor = 0xC000FF00u;
        EXPECT_TRUE(drawWith(opaque, rectQuad(40, 0, 60, 30), "main", "auto", &fit));
        const FillRect rects[2] = {{1, 1, 5, 3}, {50, 30, 70, 40}};
        EXPECT_TRUE(renderer->FillRects(rects, 2, 0xFFFFFFFFu));
        EXPECT_TRUE(drawWith(noisy, rectQuad(3, 3, 15, 11), "main", "auto", &plain));
        // Fills over what waits: part of the target (what waits beside it
        // stays), then the whole of it, then the next frame's layers.
        const RenderViewport part{5, 4, 30, 20}, all{0, 0, kWidth, kHeight};
        EXPECT_TRUE(drawWith(video, rectQuad(0, 0, kWidth, kHeight), "main", "TextureColor_2D_Tech"));
        EXPECT_TRUE(drawWith(noisy, rectQuad(0, 0, kWidth, kHeight), "main", "auto", &plain));
        EXPECT_TRUE(renderer->SetViewport(&part));
        EXPECT_TRUE(renderer->Clear(0x80FFFFFFu));
        EXPECT_TRUE(renderer->SetViewport(&all));
        const std::vector<uint32_t> partly = readPixels(target);
        EXPECT_TRUE(drawWith(video, rectQuad(0, 0, kWidth, kHeight), "main", "TextureColor_2D_Tech"));
        EXPECT_TRUE(renderer->Clear(0xFF305070u));
        EXPECT_TRUE(drawWith(noisy, rectQuad(4, 4, 30, 30), "main", "auto", &plain));
        std::vector<uint32_t> pixels = readPixels(target);
        pixels.insert(pixels.end(), partly.begin(), partly.end());
        return pixels;
    }
};

TEST_F(Composition, BatchedFrameMatchesDrawsMadeAtOnce)
{
    expectSamePixels(renderScene(true), renderScene(false), kWidth, "the scene");
}

// Layers side by side over a clear (grids), overlapping, in any order and
// stacked, and opaque ones over the pixels left before without a clear:
// shaded straight into the target where nothing under them is read or
// shows, and video over whole rows read straight into them, with the
// pixels of draws made at once.
TEST_F(Composition, LayersOverAClearMatchDrawsMadeAtOnce)
{
    constexpr int kW = 64, kH = 40;
    enum Kind { Video, Opaque, Noisy, WholeVideo };  // WholeVideo: a frame of the target's size
    struct Cell {
        Kind kind;
        PointRect dest;
        PointRect source{};  // the part of the picture drawn, in its texels (all zero: all of it)
    };
    struct Layout {
        const char* name;
        bool partClear;  // the clear covers part of the target only
        std::vector<Cell> cells;
        bool stretched = false;  // limited range stretched: the item stage writes the pixels' alpha
        bool cleared = true;     // false: drawn over the target's pixels as they are
    };
    const std::vector<Cell> grid = {{Video, rectQuad(0, 0, 32, 20)},
                                    {Video, rectQuad(32, 0, 64, 20)},
                                    {Opaque, rectQuad(0, 20, 32, 40)},
                                    {Video, rectQuad(32, 20, 64, 40)}};
    const std::vector<Cell> stacked = {{Video, rectQuad(8, 4, 40, 24)},
                                       {Noisy, rectQuad(8, 4, 40, 24)},
                                       {Noisy, rectQuad(40, 4, 60, 24)},
                                       {Video, rectQuad(40, 4, 60, 24)}};
    const std::vector<Cell> overlapping = {{Video, rectQuad(0, 0, 32, 20)},
                                           {Opaque, rectQuad(20, 10, 50, 35)},
                                           {Noisy, rectQuad(10, 5, 40, 30)},
                                           {Video, rectQuad(30, 15, 64, 40)},
                                           {Video, rectQuad(30, 15, 64, 40)},
                                           {Noisy, rectQuad(30, 15, 64, 40)}};
    const Layout layouts[] = {
        {"one video frame one to one", false, {{Video, rectQuad(0, 0, 32, 20)}}},
        {"a 2 x 2 grid one to one", false, grid},
        {"a 3 x 3 grid, scaled, of every kind", false,
         {{Video, rectQuad(0, 0, 21, 13)},
          {Noisy, rectQuad(21, 0, 43, 13)},
          {Opaque, rectQuad(43, 0, 64, 13)},
          {Opaque, rectQuad(0, 13, 21, 27)},
          {Video, rectQuad(21, 13, 43, 27)},
          {Noisy, rectQuad(43, 13, 64, 27)},
          {Noisy, rectQuad(0, 27, 21, 40)},
          {Opaque, rectQuad(21, 27, 43, 40)},
          {Video, rectQuad(43, 27, 64, 40)}}},
        {"right to left with gaps, then across both", false,
         {{Video, rectQuad(40, 5, 60, 30)}, {Noisy, rectQuad(3, 5, 20, 30)}, {Video, rectQuad(15, 0, 45, 37)}}},
        {"stacked over one cell", false, stacked},
        {"over a clear of part of the target", true,
         {{Video, rectQuad(0, 0, 32, 20)}, {Noisy, rectQuad(12, 10, 30, 30)}, {Video, rectQuad(30, 10, 50, 30)}}},
        {"a 2 x 2 grid stretched", false, grid, true},
        {"stretched and stacked over one cell", false, stacked, true},
        {"overlapping and stacked, without a clear", false, overlapping, false, false},
        {"stretched, overlapping and stacked, without a clear", false, overlapping, true, false},
        {"a frame over the whole target one to one", false, {{WholeVideo, rectQuad(0, 0, kW, kH)}}},
        {"a frame over the whole target, without a clear", false, {{WholeVideo, rectQuad(0, 0, kW, kH)}}, false,
         false},
        {"a frame over the whole target, over a clear of part of it", true, {{WholeVideo, rectQuad(0, 0, kW, kH)}}},
        {"a frame over the whole target, stretched", false, {{WholeVideo, rectQuad(0, 0, kW, kH)}}, true},
        {"a frame scaled up over the whole target", false, {{Video, rectQuad(0, 0, kW, kH)}}},
        {"a frame beyond the target's edges", false, {{WholeVideo, rectQuad(-3, -2, kW + 5, kH + 1)}}},
        {"a frame short of the target's right edge", false, {{WholeVideo, rectQuad(0, 0, kW - 1, kH)}}},
        {"a frame a row down, its first row left uncovered", false, {{WholeVideo, rectQuad(0, 1, kW, kH + 1)}}},
        // Read off the texel centres by far less than filtering sees, by
        // less but near it, and by enough to filter, down and across.
        {"a frame read 1/4000 of a texel down", false,
         {{WholeVideo, rectQuad(0, 0, kW, kH), rectQuad(0, 0.00025, kW, kH + 0.00025)}}},
        {"a frame read 1/1000 of a texel down", false,
         {{WholeVideo, rectQuad(0, 0, kW, kH), rectQuad(0, 0.001, kW, kH + 0.001)}}},
        {"a frame read 1/1000 of a texel across", false,
         {{WholeVideo, rectQuad(0, 0, kW, kH), rectQuad(0.001, 0, kW + 0.001, kH)}}},
        {"a frame read 1/600 of a texel down", false,
         {{WholeVideo, rectQuad(0, 0, kW, kH), rectQuad(0, 1.0 / 600, kW, kH + 1.0 / 600)}}},
        {"a frame read 1/100 of a texel down", false,
         {{WholeVideo, rectQuad(0, 0, kW, kH), rectQuad(0, 0.01, kW, kH + 0.01)}}},
        {"a frame over the whole target, a picture over part of it", false,
         {{WholeVideo, rectQuad(0, 0, kW, kH)}, {Noisy, rectQuad(10, 5, 40, 30)}}},
        {"a picture, then a frame over the whole target", false,
         {{Noisy, rectQuad(10, 5, 40, 30)}, {WholeVideo, rectQuad(0, 0, kW, kH)}}},
    };
    auto render = [&](const Layout& layout, bool batched) {
        D3D9SoftConfig::current().batchComposition = batched;
        RenderObjectId video = 0;
        EXPECT_TRUE(renderer->CreateTexture(32, 20, 0, 0, &video));
        FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, 32, 20);
        std::mt19937 random(7);
        for (int plane = 0; plane < 3; ++plane)
            for (int i = 0; i < f->linesize[plane] * (plane ? 10 : 20); ++i)
                f->data[plane][i] = uint8_t(random());
        EXPECT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, video), 0);
        RenderObjectId wholeVideo = 0;
        EXPECT_TRUE(renderer->CreateTexture(kW, kH, 0, 0, &wholeVideo));
        FramePtr whole = makeFrame(AV_PIX_FMT_YUV420P, kW, kH);
        for (int plane = 0; plane < 3; ++plane)
            for (int i = 0; i < whole->linesize[plane] * (plane ? kH / 2 : kH); ++i)
                whole->data[plane][i] = uint8_t(random());
        EXPECT_EQ(renderer->UpdateTexture(whole.get(), 0, nullptr, wholeVideo), 0);
        const RenderObjectId pictures[] = {video, makePicture(24, 16, noisePicture(24, 16, 4, true)),
                                           makePicture(24, 16, noisePicture(24, 16, 5, false)), wholeVideo};
        const RenderObjectId target = makeTarget(kW, kH, 0xFF405060u);
        const RenderViewport part{5, 4, 50, 30}, all{0, 0, kW, kH};
        if (layout.partClear) {
            EXPECT_TRUE(renderer->SetViewport(&part));
        }
        if (layout.cleared) {
            EXPECT_TRUE(renderer->Clear(0x80102030u));
        }
        EXPECT_TRUE(renderer->SetViewport(&all));
        DrawProperties properties = defaultProperties();
        properties.ycStretch = layout.stretched ? 1 : 0;
        for (const Cell& cell : layout.cells)
            EXPECT_TRUE(drawWith(pictures[cell.kind], cell.dest, "main", "auto", &properties, {}, &cell.source));
        return readPixels(target);
    };
    for (const Layout& layout : layouts)
        expectSamePixels(render(layout, true), render(layout, false), kW, layout.name);
}

TEST_F(Composition, PictureChangedAfterAWaitingDrawKeepsThatDrawsPixels)
{
    const RenderObjectId picture = makePicture(4, 4, std::vector<uint32_t>(16, 0xFFFF0000u));
    const RenderObjectId target = makeTarget(8, 4);
    DrawProperties p = defaultProperties();
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 4, 4), "main", "auto", &p));
    FramePtr green = makeFrame(AV_PIX_FMT_BGRA, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            std::memcpy(green->data[0] + y * green->linesize[0] + x * 4, "\x00\xFF\x00\xFF", 4);
    ASSERT_EQ(renderer->UpdateTexture(green.get(), 0, nullptr, picture), 0);
    ASSERT_TRUE(drawWith(picture, rectQuad(4, 0, 8, 4), "main", "auto", &p));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[1 * 8 + 1], 0xFFFF0000u);
    EXPECT_EQ(pixels[1 * 8 + 6], 0xFF00FF00u);
}

TEST_F(Composition, PictureReleasedWhileItsDrawWaitsIsStillDrawn)
{
    const RenderObjectId picture = makePicture(4, 4, std::vector<uint32_t>(16, 0xFF0000FFu));
    const RenderObjectId target = makeTarget(4, 4);
    DrawProperties p = defaultProperties();
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 4, 4), "main", "auto", &p));
    ASSERT_TRUE(renderer->ReleaseTexture(picture));
    // Another texture now takes the memory the picture had.
    makePicture(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
    EXPECT_EQ(readPixels(target), std::vector<uint32_t>(16, 0xFF0000FFu));
}

// The fixed-point Low and Middle stages against the float High stage, which
// with the same properties computes the same formula.
struct StageCase {
    const char* name;
    std::function<void(DrawProperties&)> change;
    PointRect dest;
};

TEST_F(Composition, FixedPointItemStagesMatchTheFloatStage)
{
    const StageCase cases[] = {
        {"brightness", [](DrawProperties& p) { p.videoProperty.brightness = 0.35f; }, rectQuad(0, 0, 33, 21)},
        {"contrast and saturation",
         [](DrawProperties& p) {
             p.videoProperty.contrast = 0.8f;
             p.videoProperty.saturation = -0.9f;
         },
         rectQuad(0, 0, 33, 21)},
        {"extreme adjustment",
         [](DrawProperties& p) {
             p.videoProperty.brightness = 1.0f;
             p.videoProperty.contrast = 1.0f;
             p.videoProperty.saturation = 1.0f;
         },
         rectQuad(0, 0, 33, 21)},
        {"video range", [](DrawProperties& p) { p.ycStretch = 1; }, rectQuad(0, 0, 33, 21)},
        {"half alpha", [](DrawProperties& p) { p.videoProperty.alpha = 0.5f; }, rectQuad(0, 0, 33, 21)},
        {"feather", [](DrawProperties& p) { p.videoProperty.feather = 0.4f; }, rectQuad(0, 0, 33, 21)},
        // The picture's alpha unread: its colours at full alpha, or blended by the item's own.
        {"without file alpha", [](DrawProperties& p) { p.alphaChannel = 0; }, rectQuad(0, 0, 33, 21)},
        {"without file alpha scaled", [](DrawProperties& p) { p.alphaChannel = 0; }, rectQuad(3, 2, 30, 19)},
        {"without file alpha at 0.6", [](DrawProperties& p) { p.alphaChannel = 0, p.videoProperty.alpha = 0.6f; },
         rectQuad(0, 0, 33, 21)},
        {"feather without file alpha",
         [](DrawProperties& p) {
             p.videoProperty.feather = 0.25f;
             p.alphaChannel = 0;
             p.videoProperty.alpha = 0.8f;
         },
         rectQuad(0, 0, 33, 21)},
        {"feather scaled",
         [](DrawProperties& p) {
             p.videoProperty.feather = 0.3f;
             p.videoProperty.brightness = -0.2f;
         },
         rectQuad(3, 2, 30, 19)},
        {"feather off the target",
         [](DrawProperties& p) { p.videoProperty.feather = 0.5f; }, rectQuad(-9, -4, 30, 25)},
    };
    const RenderObjectId picture = makePicture(33, 21, noisePicture(33, 21, 7, false));
    for (const StageCase& c : cases) {
        DrawProperties p = defaultProperties();
        c.change(p);
        expectFixedStageMatchesFloat([&] { return picture; }, p, c.dest, 33, 21, 1, c.name);
        if (HasFatalFailure())
            return;
    }
}

// Video whose frame the texture holds: the colour steps that scale channels
// fold into its conversion, on every path a draw reads it by (one to one,
// 2:1, 3:1, filtered), and agree with the float stage as picture draws do.
TEST_F(Composition, FixedPointStagesOfHeldVideoMatchTheFloatStage)
{
    constexpr int kVideoWidth = 48, kVideoHeight = 30;
    // Filtered runs blend YUV texels where the float stage blends colours:
    // within 1 of the float stage one to one and on 2:1 / 3:1 texel
    // centres, within 2 elsewhere (the filter's rounding, stretched).
    struct VideoStageCase {
        const char* name;
        bool videoRange;
        float brightness, contrast, saturation, alpha, feather;
        PointRect dest;
        int tolerance = 1;
    };
    const PointRect whole = rectQuad(0, 0, 48, 30), half = rectQuad(0, 0, 24, 15), third = rectQuad(0, 0, 16, 10);
    const VideoStageCase cases[] = {
        {"video range", true, 0, 0, 0, 1, 0, whole},
        {"video range, 2:1", true, 0, 0, 0, 1, 0, half},
        {"video range, 3:1", true, 0, 0, 0, 1, 0, third},
        {"video range, scaled up", true, 0, 0, 0, 1, 0, rectQuad(-3, -2, 52, 33), 2},
        {"brighter", false, 0.35f, 0, 0, 1, 0, whole},
        {"darker", false, -0.3f, 0, 0, 1, 0, half},
        {"more contrast, video range", true, 0, 0.6f, 0, 1, 0, third},
        {"less saturation, video range", true, 0, 0, -0.5f, 1, 0, whole},
        {"video range, half alpha", true, 0, 0, 0, 0.5f, 0, half},
        {"video range, feather", true, 0, 0, 0, 1, 0.4f, whole},
        {"brighter, feather", false, 0.1f, 0, 0, 1, 0.3f, whole},
    };
    // The upload takes the frame: each draw gets the same one afresh. Its
    // colours stay inside 0..255 when converted, so that filtering before
    // converting (our scaled draws) and after (the float stage's) differ by
    // rounding only.
    auto frame = [] {
        FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, kVideoWidth, kVideoHeight);
        std::mt19937 random(41);
        for (int plane = 0; plane < 3; ++plane)
            for (int i = 0; i < f->linesize[plane] * (plane ? kVideoHeight / 2 : kVideoHeight); ++i)
                f->data[plane][i] = uint8_t(plane ? 110 + random() % 37 : 60 + random() % 131);
        return f;
    };
    for (const VideoStageCase& c : cases) {
        DrawProperties p = defaultProperties();
        p.ycStretch = c.videoRange ? 1 : 0;
        p.videoProperty.brightness = c.brightness;
        p.videoProperty.contrast = c.contrast;
        p.videoProperty.saturation = c.saturation;
        p.videoProperty.alpha = c.alpha;
        p.videoProperty.feather = c.feather;
        auto video = [&] {
            RenderObjectId id = 0;
            EXPECT_TRUE(renderer->CreateTexture(kVideoWidth, kVideoHeight, 0, 0, &id));
            EXPECT_EQ(renderer->UpdateTexture(frame().get(), 0, nullptr, id), 0);
            return id;
        };
        expectFixedStageMatchesFloat(video, p, c.dest, kVideoWidth, kVideoHeight, c.tolerance, c.name);
        if (HasFatalFailure())
            return;
    }
}

// Plain draws read the picture's rows as they are: one to one they give the
// picture back. Plain and video-range draws of opaque pictures, video and
// pictures with alpha agree with the float stage.
TEST_F(Composition, PlainAndOpaqueDrawsMatchTheFloatStage)
{
    const std::vector<uint32_t> opaquePixels = noisePicture(kWidth, kHeight, 11, true);
    const RenderObjectId opaque = makePicture(kWidth, kHeight, opaquePixels);
    const RenderObjectId withAlpha = makePicture(kWidth, kHeight, noisePicture(kWidth, kHeight, 12, false));
    const RenderObjectId video = videoPicture();
    auto render = [&](RenderObjectId picture, const DrawProperties& properties, const std::string& technique) {
        const RenderObjectId target = makeTarget(kWidth, kHeight, 0xFF204060u);
        DrawProperties p = properties;
        EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 0, 0), "main", "auto", &p));
        EXPECT_TRUE(renderer->Clear(0xFF204060u));
        EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, kWidth, kHeight), "main", technique));
        return readPixels(target);
    };
    const DrawProperties plain = defaultProperties();
    EXPECT_EQ(render(opaque, plain, "EffectLow_2D_Tech"), opaquePixels);
    DrawProperties videoRange = plain;
    videoRange.ycStretch = 1;
    for (const DrawProperties& properties : {plain, videoRange}) {
        for (RenderObjectId picture : {opaque, withAlpha, video}) {
            const std::vector<uint32_t> fixed = render(picture, properties, "EffectLow_2D_Tech");
            const std::vector<uint32_t> reference = render(picture, properties, "EffectHigh_2D_Tech");
            ASSERT_EQ(fixed.size(), reference.size());
            for (size_t i = 0; i < fixed.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8)
                    ASSERT_NEAR(int((fixed[i] >> shift) & 255), int((reference[i] >> shift) & 255), 1)
                        << "picture " << picture << " video range " << properties.ycStretch << " pixel "
                        << i % kWidth << "," << i / kWidth << " shift " << shift;
        }
    }
}


// Video drawn with its range stretched to full range: what the draw samples
// (the plain draw's pixel) is stretched, channel by channel, where the
// picture covers the target (converted and stretched in one rounding: within
// one of stretching the converted pixel); the rest keeps its colour. One to one and
// scaled, for limited- and full-range values, frames converted row for row
// and through the staging surface, again after the next frame and after a
// draw into the video texture; a stage named after a stretched draw still
// stretches (its parameters stay bound).
TEST_F(Composition, VideoDrawnWithItsRangeStretchedIsWhatItSamplesStretched)
{
    struct RangeCase {
        const char* name;
        int low, high;  // sample values of the frame's planes
        int frameWidth, frameHeight;
        PointRect dest;
    };
    const RangeCase cases[] = {
        {"limited, row for row, one to one", 16, 235, 32, 20, rectQuad(0, 0, 32, 20)},
        {"full, row for row, one to one", 0, 255, 32, 20, rectQuad(0, 0, 32, 20)},
        {"limited, staging, one to one", 16, 235, 34, 22, rectQuad(0, 0, 32, 20)},
        {"full, row for row, scaled down", 0, 255, 32, 20, rectQuad(3, 2, 25, 17)},
        {"limited, staging, scaled up and shifted", 16, 235, 34, 22, rectQuad(-5, -3, 40, 29)},
    };
    auto frame = [](const RangeCase& c, uint32_t seed) {
        FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, c.frameWidth, c.frameHeight);
        std::mt19937 random(seed);
        for (int plane = 0; plane < 3; ++plane)
            for (int i = 0; i < f->linesize[plane] * (plane ? (c.frameHeight + 1) / 2 : c.frameHeight); ++i)
                f->data[plane][i] = uint8_t(c.low + int(random() % uint32_t(c.high - c.low + 1)));
        return f;
    };
    const DrawProperties plain = defaultProperties();
    DrawProperties stretched = plain;
    stretched.ycStretch = 1;
    const PointRect whole = rectQuad(0, 0, 32, 20);
    constexpr uint32_t kBackground = 0xFF204060u, kOtherBackground = 0xFF9080A0u;
    auto draw = [&](RenderObjectId picture, const PointRect& dest, const DrawProperties& p,
                    uint32_t background = 0xFF204060u) {
        const RenderObjectId target = makeTarget(32, 20, background);
        EXPECT_TRUE(drawWith(picture, dest, "main", "auto", &p));
        return readPixels(target);
    };
    // The plain draw stretched where it covers the target (the same pixel on
    // two backgrounds), the background elsewhere.
    struct Stretched {
        std::vector<uint32_t> pixels;
        std::vector<bool> covered;
    };
    auto expected = [&](RenderObjectId video, const PointRect& dest) {
        const std::vector<uint32_t> sampled = draw(video, dest, plain);
        const std::vector<uint32_t> elsewhere = draw(video, dest, plain, kOtherBackground);
        Stretched out{std::vector<uint32_t>(sampled.size()), std::vector<bool>(sampled.size())};
        D3D9PixelKernels::scalar().scaleChannels(out.pixels.data(), sampled.data(), int(sampled.size()),
                                                 D3DXMainValues::rangeStretchScale());
        for (size_t i = 0; i < sampled.size(); ++i) {
            out.covered[i] = sampled[i] == elsewhere[i];
            if (!out.covered[i])
                out.pixels[i] = kBackground;
        }
        return out;
    };
    // Covered pixels within one per colour channel (alpha exact), the rest exact.
    auto matches = [](const std::vector<uint32_t>& got, const Stretched& want) -> ::testing::AssertionResult {
        if (got.size() != want.pixels.size())
            return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << want.pixels.size();
        for (size_t i = 0; i < got.size(); ++i) {
            bool near = (got[i] >> 24) == (want.pixels[i] >> 24);
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(int((got[i] >> shift) & 255) - int((want.pixels[i] >> shift) & 255)) <= 1;
            if (want.covered[i] ? !near : got[i] != want.pixels[i])
                return ::testing::AssertionFailure() << "pixel " << i << ": " << std::hex << got[i] << " for "
                                                     << want.pixels[i] << (want.covered[i] ? " (covered)" : "");
        }
        return ::testing::AssertionSuccess();
    };
    for (const RangeCase& c : cases) {
        RenderObjectId video = 0;
        ASSERT_TRUE(renderer->CreateTexture(32, 20, 0, 0, &video));
        for (uint32_t seed : {1u, 2u}) {
            ASSERT_EQ(renderer->UpdateTexture(frame(c, seed).get(), 0, nullptr, video), 0);
            const std::string name = std::string(c.name) + ", frame " + std::to_string(seed);
            const Stretched want = expected(video, c.dest);
            ASSERT_FALSE(matches(draw(video, c.dest, plain), want)) << name << ": the stretch changes pixels";
            EXPECT_TRUE(matches(draw(video, c.dest, stretched), want)) << name;
            const RenderObjectId target = makeTarget(32, 20, kBackground);
            ASSERT_TRUE(drawWith(video, whole, "main", "EffectLow_2D_Tech"));
            EXPECT_TRUE(matches(readPixels(target), expected(video, whole))) << name << ", stage named";
        }
        // A draw into the video texture changes what is stretched.
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, video));
        ASSERT_TRUE(renderer->Clear(0xFF102030u));
        EXPECT_TRUE(matches(draw(video, c.dest, stretched), expected(video, c.dest))) << c.name << ", drawn into";
    }
}


// A full-HD picture drawn one to one over a full-HD target (its rows go
// straight into the target's, past the caches): every row is the picture's
// row converted, plain and with its range stretched (within one of
// stretching the converted pixel), for two frames in turn. Drawn at half
// or a third of its size into the corner of the full-HD target, it has the
// pixels of the same draw over a target of the draw's size, whose rows take
// ordinary stores.
TEST_F(Composition, FullHdVideoOverTheWholeTargetIsItsRowsConverted)
{
    constexpr int kFullWidth = 1920, kFullHeight = 1080;
    DrawProperties stretched = defaultProperties();
    stretched.ycStretch = 1;
    struct WholeCase {
        const char* name;
        const DrawProperties properties;
        bool stretches;
    };
    const WholeCase cases[] = {{"plain", defaultProperties(), false}, {"range stretched", stretched, true}};
    RenderObjectId video = 0;
    ASSERT_TRUE(renderer->CreateTexture(kFullWidth, kFullHeight, 0, 0, &video));
    const PointRect whole = rectQuad(0, 0, kFullWidth, kFullHeight);
    for (uint32_t seed : {1u, 2u}) {
        FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, kFullWidth, kFullHeight);
        std::mt19937 random(seed);
        for (int plane = 0; plane < 3; ++plane)
            for (int i = 0; i < f->linesize[plane] * (plane ? kFullHeight / 2 : kFullHeight); ++i)
                f->data[plane][i] = uint8_t(16 + random() % 220);
        std::vector<uint32_t> converted(size_t(kFullWidth) * kFullHeight), stretchedRows(converted.size());
        for (int y = 0; y < kFullHeight; ++y)
            D3D9PixelKernels::scalar().planarYuvToBgra(converted.data() + size_t(y) * kFullWidth,
                                                       f->data[0] + y * f->linesize[0],
                                                       f->data[1] + y / 2 * f->linesize[1],
                                                       f->data[2] + y / 2 * f->linesize[2], kFullWidth);
        D3D9PixelKernels::scalar().scaleChannels(stretchedRows.data(), converted.data(), int(converted.size()),
                                                 D3DXMainValues::rangeStretchScale());
        // The upload takes the frame over.
        ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, video), 0);
        for (const WholeCase& c : cases) {
            const RenderObjectId target = makeTarget(kFullWidth, kFullHeight, 0xFF204060u);
            ASSERT_TRUE(drawWith(video, whole, "main", "auto", &c.properties));
            const std::vector<uint32_t> got = readPixels(target);
            const std::vector<uint32_t>& want = c.stretches ? stretchedRows : converted;
            ASSERT_EQ(got.size(), want.size()) << c.name;
            const int tolerance = c.stretches ? 1 : 0;
            for (size_t i = 0; i < got.size(); ++i) {
                bool near = (got[i] >> 24) == (want[i] >> 24);
                for (int shift = 0; shift < 24; shift += 8)
                    near = near && std::abs(int((got[i] >> shift) & 255) - int((want[i] >> shift) & 255)) <= tolerance;
                ASSERT_TRUE(near) << c.name << ", frame " << seed << ", pixel " << i % kFullWidth << ","
                                  << i / kFullWidth << ": " << std::hex << got[i] << " for " << want[i];
            }
            for (int part : {2, 3}) {
                const int width = kFullWidth / part, height = kFullHeight / part;
                const PointRect corner = rectQuad(0, 0, width, height);
                const RenderObjectId smallTarget = makeTarget(width, height, 0xFF204060u);
                ASSERT_TRUE(drawWith(video, corner, "main", "auto", &c.properties));
                const std::vector<uint32_t> small = readPixels(smallTarget);
                const RenderObjectId large = makeTarget(kFullWidth, kFullHeight, 0xFF204060u);
                ASSERT_TRUE(drawWith(video, corner, "main", "auto", &c.properties));
                const std::vector<uint32_t> inCorner = readPixels(large);
                for (int y = 0; y < height; ++y)
                    ASSERT_TRUE(std::equal(small.begin() + y * width, small.begin() + (y + 1) * width,
                                           inCorner.begin() + size_t(y) * kFullWidth))
                        << c.name << " at 1/" << part << " size, frame " << seed << ", row " << y;
            }
        }
    }
}

// A frame whose draws, states and pictures are those of the frame before is
// kept instead of being drawn again; every change draws it again, with the
// pixels of draws made at once.
TEST_F(Composition, UnchangedFramesAreKeptAndEveryChangeDrawsAgain)
{
    struct Change {
        const char* name;
        bool kept;
        std::function<void()> apply;
    };
    auto run = [&](bool batched) {
        D3D9SoftConfig::current().batchComposition = batched;
        const RenderObjectId picture = makePicture(kWidth, kHeight, noisePicture(kWidth, kHeight, 21, false));
        const RenderObjectId video = videoPicture();
        const RenderObjectId drawn = makeTarget(16, 16, 0xFF00FF00u);
        const RenderObjectId target = makeTarget(kWidth, kHeight);
        DrawProperties properties = defaultProperties();
        properties.ycStretch = 1;
        PointRect dest = rectQuad(5, 3, 50, 30);
        int blendMode = 1;
        const std::vector<Change> changes = {
            {"first", false, [] {}},
            {"nothing", true, [] {}},
            {"picture uploaded", false,
             [&] {
                 FramePtr f = makeFrame(AV_PIX_FMT_BGRA, kWidth, kHeight);
                 std::memset(f->data[0], 0x80, size_t(f->linesize[0]) * kHeight);
                 renderer->UpdateTexture(f.get(), 0, nullptr, picture);
             }},
            {"nothing again", true, [] {}},
            {"alpha", false, [&] { properties.videoProperty.alpha = 0.5f; }},
            {"place", false, [&] { dest = rectQuad(6, 3, 51, 30); }},
            {"blend", false, [&] { blendMode = 0; }},
            {"drawn into a picture read", false,
             [&] {
                 renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, drawn);
                 renderer->Clear(0xFFFF00FFu);
             }},
            {"target written", false,
             [&] {
                 renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
                 const RenderViewport part{2, 2, 10, 10}, all{0, 0, kWidth, kHeight};
                 renderer->SetViewport(&part);
                 renderer->Clear(0xFFFFFFFFu);
                 renderer->SetViewport(&all);
                 readPixels(target);
             }},
            {"nothing at last", true, [] {}},
        };
        std::vector<uint32_t> frames;
        for (const Change& change : changes) {
            change.apply();
            const uint64_t before = D3D9Compositor::instance().keptFrames();
            renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
            renderer->Clear(0xFF102030u);
            renderer->SetBlendMode(blendMode);
            EXPECT_TRUE(drawWith(video, rectQuad(0, 0, kWidth, kHeight), "main", "auto", &properties));
            EXPECT_TRUE(drawWith(picture, dest, "main", "auto", &properties));
            EXPECT_TRUE(drawWith(drawn, rectQuad(40, 20, 56, 36), "main", "auto", &properties));
            renderer->SetBlendMode(1);
            const std::vector<uint32_t> pixels = readPixels(target);
            frames.insert(frames.end(), pixels.begin(), pixels.end());
            if (batched) {
                EXPECT_EQ(D3D9Compositor::instance().keptFrames() - before, change.kept ? 1u : 0u) << change.name;
            }
        }
        return frames;
    };
    const std::vector<uint32_t> atOnce = run(false);
    const std::vector<uint32_t> batched = run(true);
    ASSERT_EQ(batched.size(), atOnce.size());
    for (size_t i = 0; i < atOnce.size(); ++i)
        ASSERT_EQ(batched[i], atOnce[i]) << "frame " << i / (kWidth * kHeight) << " pixel " << i % kWidth << ","
                                         << i / kWidth % kHeight;
}

}

namespace {

// A wall of small labels with their outlines, as the stage draws its named
// frames: more draws than a batch used to hold, in two windows cleared one
// after the other before either is drawn into.
struct LabelWall {
    static constexpr int kColumns = 20, kRows = 16, kCell = 6;
    static constexpr int kWidth = kColumns * kCell + 1, kHeight = kRows * kCell + 1;
};

}

// A frame over two targets that waits whole (cleared in turn, then hundreds
// of labels and outline pixels each) is kept when it is drawn again
// unchanged, and every change draws it again: the pixels are those of
// draws made at once. Text written at once over a target after its batch
// keeps that target from being kept, so the text is not blended twice.
TEST_F(Composition, AWallOfLabelsOverTwoTargetsIsKeptWholeAndTextAtOnceIsNotDrawnTwice)
{
    struct Change {
        const char* name;
        uint64_t kept;  // frames kept of the two targets
        std::function<void()> apply;
    };
    RenderObjectId font = 0;
    ASSERT_TRUE(renderer->CreateFont(L"Arial", 14, 0, &font));
    auto run = [&](bool batched) {
        D3D9SoftConfig::current().batchComposition = batched;
        std::vector<RenderObjectId> labels;
        for (uint32_t k = 0; k < 8; ++k)
            labels.push_back(makePicture(5, 3, noisePicture(5, 3, 40 + k, false)));
        const RenderObjectId plain = makeTarget(LabelWall::kWidth, LabelWall::kHeight);
        const RenderObjectId texted = makeTarget(LabelWall::kWidth, LabelWall::kHeight);
        uint32_t outline = 0x80FFC040u;
        uint32_t firstOutline = outline;
        int shift = 0, lastShift = 0;
        bool extraLabel = false;
        // Changes at the first draw, the last one and in the number of
        // draws, besides changes to all of them.
        const std::vector<Change> changes = {
            {"first", 0, [] {}},
            {"nothing", 1, [] {}},
            {"a label's picture uploaded", 0,
             [&] {
                 FramePtr f = makeFrame(AV_PIX_FMT_BGRA, 5, 3);
                 std::memset(f->data[0], 0x60, size_t(f->linesize[0]) * 3);
                 renderer->UpdateTexture(f.get(), 0, nullptr, labels[3]);
             }},
            {"nothing again", 1, [] {}},
            {"outline colour", 0, [&] { outline = firstOutline = 0xC020FF80u; }},
            {"the first outline's colour", 0, [&] { firstOutline = 0xC0FF2080u; }},
            {"nothing after the first outline", 1, [] {}},
            {"labels moved", 0, [&] { shift = 1; }},
            {"the last label moved", 0, [&] { lastShift = 1; }},
            {"nothing after the last label", 1, [] {}},
            {"one label more", 0, [&] { extraLabel = true; }},
            {"nothing with it", 1, [] {}},
            {"one label fewer", 0, [&] { extraLabel = false; }},
            {"nothing at last", 1, [] {}},
        };
        auto drawWall = [&](RenderObjectId target, int offset) {
            EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target));
            for (int row = 0; row < LabelWall::kRows; ++row)
                for (int column = 0; column < LabelWall::kColumns; ++column) {
                    const double x = column * LabelWall::kCell, y = row * LabelWall::kCell;
                    const PointRect cell = rectQuad(x, y, x + LabelWall::kCell, y + LabelWall::kCell);
                    const ShapeStyle style{row == 0 && column == 0 ? firstOutline : outline, 1, 1, 0};
                    EXPECT_TRUE(renderer->DrawShape(&cell, &style));
                    const int k = (row * LabelWall::kColumns + column + offset) % int(labels.size());
                    const bool last = row == LabelWall::kRows - 1 && column == LabelWall::kColumns - 1;
                    const double dx = shift + (last ? lastShift : 0);
                    EXPECT_TRUE(drawWith(labels[size_t(k)], rectQuad(x + 1 + dx, y + 2, x + 6 + dx, y + 5), "main",
                                         "TextureColor_2D_Tech"));
                }
            if (extraLabel) {
                EXPECT_TRUE(drawWith(labels[0], rectQuad(2, 2, 7, 5), "main", "TextureColor_2D_Tech"));
            }
        };
        std::vector<uint32_t> frames;
        for (const Change& change : changes) {
            change.apply();
            const uint64_t before = D3D9Compositor::instance().keptFrames();
            EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, plain));
            EXPECT_TRUE(renderer->Clear(0xFF102030u));
            EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, texted));
            EXPECT_TRUE(renderer->Clear(0xFF302010u));
            drawWall(plain, 0);
            drawWall(texted, 5);
            TextPlacement placement{0xA0FFFFFFu, 0, 0, rectQuad(0, 0, LabelWall::kWidth, LabelWall::kHeight)};
            EXPECT_TRUE(renderer->DrawText(font, L"Orvane", &placement));
            for (RenderObjectId target : {plain, texted}) {
                const std::vector<uint32_t> pixels = readPixels(target);
                frames.insert(frames.end(), pixels.begin(), pixels.end());
            }
            if (batched) {
                EXPECT_EQ(D3D9Compositor::instance().keptFrames() - before, change.kept) << change.name;
            }
        }
        return frames;
    };
    const std::vector<uint32_t> atOnce = run(false);
    const std::vector<uint32_t> batched = run(true);
    expectSamePixels(batched, atOnce, LabelWall::kWidth, "two walls, fourteen frames");
}
