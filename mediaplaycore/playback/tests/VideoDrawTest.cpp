// Drawing a file's frame on the software renderer: which passes run for each
// texture layout, region and effect chain, and the pictures without video.
#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"
#include "interfaces/PlayerTypes.h"
#include "playback/CVideoRender.h"
#include "playback/NamedEffectParams.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"
#include "sources/CQueue.h"

#include "d3d9/D3D9SoftConfig.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Its own namespace: the program compiles its files in batches, where kSize names another file's helper too.
namespace VideoDrawCases {

namespace {

constexpr int kSize = 32;

// Records every draw's technique and source texture, then draws.
class RecordingRenderer : public CD3DRenderEx {
public:
    RecordingRenderer() : CD3DRenderEx(1) {}
    bool DrawTexture(RenderObjectId id, const PointRect* source, const PointRect* dest,
                     const DrawRequest* request) override
    {
        draws.push_back({id, request->effect == "main" ? request->technique : request->effect,
                         request->properties ? request->properties->ycStretch : -1});
        return CD3DRenderEx::DrawTexture(id, source, dest, request);
    }
    struct Draw {
        RenderObjectId texture;
        std::string technique;
        int32_t ycStretch;  // -1 for a draw without item properties
    };
    std::vector<Draw> draws;
};

PointRect rect(double x0, double y0, double x1, double y1)
{
    PointRect r{};
    r.pt[0] = {x0, y0};
    r.pt[1] = {x1, y0};
    r.pt[2] = {x0, y1};
    r.pt[3] = {x1, y1};
    return r;
}

class VideoDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        D3D9SoftConfig::reset();
        renderer = std::make_shared<RecordingRenderer>();
        ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
        item = new CRenderItem(renderer);
        queue.Init("video", 16);
        queue.Start();
        video.SetName(L"/media/clip.mp4");
        video.SetSourceKind(CVideoRender::kLocalFile);
        video.SetDecodeQueue(&queue);
        video.SetRenderer(renderer);
        video.SetItem(item);
        ASSERT_TRUE(renderer->CreateTexture(kSize, kSize, 1, 1, &target));
        inputs.position = 0;
        inputs.item = item;
        inputs.passes = &passes;
        record.properties.destRect = rect(0, 0, kSize, kSize);
    }
    void TearDown() override
    {
        video.ReleasePasses(&passes);
        video.Close();
        item->Release();
        D3DRenderModule::setThreePlaneUpload(false);
    }
    // Uploads one frame of the format and makes it current.
    void showFrame(int format)
    {
        ASSERT_TRUE(video.Open(kSize, kSize, format));
        AVFrame* f = av_frame_alloc();
        f->format = format;
        f->width = kSize;
        f->height = kSize;
        ASSERT_EQ(av_frame_get_buffer(f, 0), 0);
        for (int p = 0; p < av_pix_fmt_count_planes(AVPixelFormat(format)); ++p)
            std::memset(f->data[p], 128, size_t(f->linesize[p]) * (p == 0 ? kSize : kSize / 2));
        SamplePtr sample = CMediaSample::fromFrame(f, SAMPLE_VIDEO);
        av_frame_free(&f);
        sample->duration = 40;
        queue.Push(std::move(sample));
        video.Play();
        bool fresh = false;
        video.UpdateFrame(0, ItemTimingRecord{}, 0, false, &fresh, 16);
        ASSERT_NE(video.CurrentFrame().texture, 0u);
    }
    void drawOnce()
    {
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
        renderer->draws.clear();
        video.Draw(inputs, &record);
    }
    std::vector<std::string> techniques() const
    {
        std::vector<std::string> names;
        for (const auto& d : renderer->draws)
            names.push_back(d.technique);
        return names;
    }
    CEffectInstance* addEffect(const wchar_t* name)
    {
        auto* effect = new CEffectInstance(name, renderer);
        effect->Update();
        item->AddEffect(effect);
        item->SetEffectEnabled(effect, 1);
        item->Update();
        effect->Release();
        return effect;
    }

    std::shared_ptr<RecordingRenderer> renderer;
    CRenderItem* item = nullptr;
    CQueue queue;
    CVideoRender video;
    RenderObjectId target = 0;
    VideoPassState passes;
    VideoDrawInputs inputs;
    VideoDrawRecord record;
};

TEST_F(VideoDrawTest, WholeFrameWithoutItsOwnTechniqueIsDrawnStraight)
{
    showFrame(AV_PIX_FMT_BGRA);
    drawOnce();
    EXPECT_EQ(techniques(), std::vector<std::string>{"auto"});
    EXPECT_EQ(renderer->draws[0].texture, video.CurrentFrame().texture);
    EXPECT_EQ(passes.texture[0], 0u) << "no pass texture";
}

TEST_F(VideoDrawTest, PlanarYuvFrameGetsOneConversionPassAndTheFinalDrawUsesItsResult)
{
    D3DRenderModule::setThreePlaneUpload(true);
    showFrame(AV_PIX_FMT_YUV420P);
    drawOnce();
    ASSERT_EQ(techniques(), (std::vector<std::string>{"TextureColor_Yuv420_2D_Tech", "auto"}));
    EXPECT_EQ(renderer->draws[1].texture, passes.texture[0]);
    drawOnce();
    EXPECT_EQ(techniques(), std::vector<std::string>{"auto"}) << "an unchanged frame reuses the last pass";
    EXPECT_EQ(renderer->draws[0].texture, passes.texture[0]);
}

TEST_F(VideoDrawTest, CroppedRegionIsConvertedIntoATextureOfTheRegionSize)
{
    showFrame(AV_PIX_FMT_BGRA);
    record.properties.sourceRect = rect(4, 4, 20, 12);
    drawOnce();
    EXPECT_EQ(techniques(), (std::vector<std::string>{"TextureColor_2D_Tech", "auto"}));
    EXPECT_EQ(passes.width[0], 16);
    EXPECT_EQ(passes.height[0], 8);
}

TEST_F(VideoDrawTest, TwoEffectsAlternateBetweenThePassTextures)
{
    D3DRenderModule::setThreePlaneUpload(true);
    showFrame(AV_PIX_FMT_YUV420P);
    addEffect(L"Roll");
    addEffect(L"Screen_blink");
    drawOnce();
    ASSERT_EQ(techniques(), (std::vector<std::string>{"TextureColor_Yuv420_2D_Tech", "Roll", "Screen_blink", "auto"}));
    EXPECT_EQ(renderer->draws[1].texture, passes.texture[0]);
    EXPECT_EQ(renderer->draws[2].texture, passes.texture[1]);
    EXPECT_EQ(renderer->draws[3].texture, passes.texture[0]);
}

// The effects see a clip in the levels it is shown in: the 16-235 stretch
// is a pass of its own before them, and the final draw (of this frame's
// passes or of them kept) stretches no more. Without effects the final draw
// stretches as before.
TEST_F(VideoDrawTest, VideoLevelsAreStretchedBeforeTheEffectsAndOnlyOnce)
{
    D3DRenderModule::setThreePlaneUpload(true);
    showFrame(AV_PIX_FMT_YUV420P);
    record.properties.ycStretch = 1;
    drawOnce();
    ASSERT_EQ(techniques(), (std::vector<std::string>{"TextureColor_Yuv420_2D_Tech", "auto"}));
    EXPECT_EQ(renderer->draws[1].ycStretch, 1) << "without effects the final draw stretches";
    addEffect(L"Mirror");
    passes.redo = true;
    record.properties.ycStretch = 1;
    drawOnce();
    ASSERT_EQ(techniques(), (std::vector<std::string>{"TextureColor_Yuv420_2D_Tech", "auto", "Mirror", "auto"}));
    EXPECT_EQ(renderer->draws[1].ycStretch, 1) << "the stretch pass";
    EXPECT_EQ(renderer->draws[1].texture, passes.texture[0]) << "of the converted picture";
    EXPECT_EQ(renderer->draws[2].texture, passes.texture[1]) << "the effect reads the stretched picture";
    EXPECT_EQ(renderer->draws[3].ycStretch, 0);
    record.properties.ycStretch = 1;
    drawOnce();
    ASSERT_EQ(techniques(), std::vector<std::string>{"auto"}) << "the kept passes";
    EXPECT_EQ(renderer->draws[0].ycStretch, 0);
}

// An effect the renderer has no program for is tried and left out: the next
// effect and the picture take the pass before it, not a cleared one.
TEST_F(VideoDrawTest, AnEffectTheRendererCannotDrawIsLeftOut)
{
    D3DRenderModule::setThreePlaneUpload(true);
    showFrame(AV_PIX_FMT_YUV420P);
    addEffect(L"NoSuchEffect");
    addEffect(L"Roll");
    drawOnce();
    ASSERT_EQ(techniques(), (std::vector<std::string>{"TextureColor_Yuv420_2D_Tech", "NoSuchEffect", "Roll", "auto"}));
    EXPECT_EQ(renderer->draws[2].texture, passes.texture[0]) << "Roll reads the converted picture";
    EXPECT_EQ(renderer->draws[3].texture, passes.texture[1]) << "the picture is Roll's";
}

TEST_F(VideoDrawTest, AFrameWhoseOnlyEffectCannotBeDrawnShowsAsItIs)
{
    showFrame(AV_PIX_FMT_BGRA);
    addEffect(L"NoSuchEffect");
    drawOnce();
    ASSERT_EQ(techniques(), (std::vector<std::string>{"NoSuchEffect", "auto"}));
    EXPECT_EQ(renderer->draws[1].texture, video.CurrentFrame().texture);
}

TEST_F(VideoDrawTest, PreviewModesRunNoEffects)
{
    showFrame(AV_PIX_FMT_BGRA);
    addEffect(L"Roll");
    video.SetPreviewMode(1);
    drawOnce();
    EXPECT_EQ(techniques(), std::vector<std::string>{"auto"});
}

TEST_F(VideoDrawTest, FailedFileShowsTheBrokenPictureAndAudioOnlyTheAudioPicture)
{
    RenderObjectId broken = 0, audio = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 1, 1, &broken));
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 1, 1, &audio));
    video.SetBrokenPicture(broken);
    video.SetAudioPicture(audio);
    inputs.loadState = -1;
    drawOnce();
    ASSERT_EQ(techniques(), std::vector<std::string>{"TextureColor_3D_Tech"});
    EXPECT_EQ(renderer->draws[0].texture, broken);
    inputs.loadState = 1;
    video.SetAudioOnly(true);
    drawOnce();
    ASSERT_EQ(techniques(), std::vector<std::string>{"TextureColor_2D_Tech"});
    EXPECT_EQ(renderer->draws[0].texture, audio);
    video.SetShowAudioPicture(false);
    drawOnce();
    EXPECT_TRUE(renderer->draws.empty());
}

EFFECT_PARAM_SET named(const wchar_t* name, std::map<std::wstring, std::wstring> values = {})
{
    EFFECT_PARAM_SET set;
    set.name = name;
    for (const auto& v : values)
        set.params[v.first] = EFFECT_PARAM{2, v.second};
    return set;
}

TEST(NamedEffects, BlinkWithDefaultsLightsHalfOfAnEighteenHundredMillisecondCycle)
{
    EXPECT_EQ(NamedEffectParams::cycleOf(50), 1800);
    const EFFECT_PARAM_SET blink = named(L"Screen_blink");
    EXPECT_FLOAT_EQ(NamedEffectParams::blinkAlpha(blink, 0), 0.0f);
    EXPECT_NEAR(NamedEffectParams::blinkAlpha(blink, 112), 112.0 / 225, 1e-6);
    EXPECT_FLOAT_EQ(NamedEffectParams::blinkAlpha(blink, 400), 1.0f);
    EXPECT_NEAR(NamedEffectParams::blinkAlpha(blink, 800), 100.0 / 225, 1e-6);
    EXPECT_FLOAT_EQ(NamedEffectParams::blinkAlpha(blink, 900), 0.0f);
    EXPECT_FLOAT_EQ(NamedEffectParams::blinkAlpha(blink, 1800 + 400), 1.0f);
}

TEST(NamedEffects, RollRunsOverFortyFiftyMillisecondsAndLongPeriodsDoNotDivideByZero)
{
    const EFFECT_PARAM_SET roll = named(L"Roll", {{L"clockwise", L"true"}});
    EXPECT_FLOAT_EQ(NamedEffectParams::rollOffset(roll, 0), 0.0f);
    EXPECT_NEAR(NamedEffectParams::rollOffset(roll, 2025), 0.5, 1e-6);
    EXPECT_NEAR(NamedEffectParams::rollOffset(named(L"Roll"), 1000), 1.0 - 1000.0 / 4050, 1e-6);
    for (const wchar_t* period : {L"110", L"150"}) {
        EXPECT_EQ(NamedEffectParams::cycleOf(std::stoi(period)), 0);
        EXPECT_FLOAT_EQ(NamedEffectParams::rollOffset(named(L"Roll", {{L"period", period}}), 77), 0.0f);
        EXPECT_FLOAT_EQ(NamedEffectParams::blinkAlpha(named(L"Screen_blink", {{L"period", period}}), 77), 1.0f);
    }
}

TEST(NamedEffects, ScrollTextSteps)
{
    const EFFECT_PARAM_SET h = named(L"ScrollText", {{L"scrollType", L"1"}, {L"srcTexInterval", L"-1"},
                                                     {L"srcTexTotalWidth", L"300"}, {L"dstTexTotalWidth", L"1000"},
                                                     {L"speed", L"7"}, {L"circularScreen", L"true"}});
    const NamedEffectParams::Scroll s = NamedEffectParams::scrollStep(h, 995);
    EXPECT_EQ(s.period, 1000);
    EXPECT_EQ(s.offset, 2);
    EXPECT_EQ(s.displayWidth, 1000);
    const EFFECT_PARAM_SET v = named(L"ScrollText", {{L"scrollType", L"3"}, {L"srcTexInterval", L"-1"},
                                                     {L"srcTexPerHeight", L"40"}, {L"dstTexPerHeight", L"100"},
                                                     {L"srcTexTotalWidth", L"77"}, {L"circularScreen", L"true"}});
    EXPECT_EQ(NamedEffectParams::scrollStep(v, 0).period, 100);
    EXPECT_EQ(NamedEffectParams::scrollStep(v, 0).displayWidth, 77);
    EXPECT_EQ(NamedEffectParams::scrollStep(named(L"ScrollText", {{L"scrollType", L"9"}, {L"speed", L"5"}}), 3).offset,
              0);
}

}  // namespace

} // namespace VideoDrawCases
