// The video render on the software renderer: decoded frames pushed into a
// real decode queue, uploaded, chosen per output frame and read back.
#include "engine/CRenderItem.h"
#include "engine/OvEngineSwitches.h"
#include "interfaces/MaxTextureSize.h"
#include "interfaces/PlayerTypes.h"
#include "playback/CVideoRender.h"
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
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 16;

// A renderer that takes no pixel layout at all.
class RefusingRenderer : public CD3DRenderEx {
public:
    RefusingRenderer() : CD3DRenderEx(1) {}
    int32_t UpdateTexture(AVFrame*, RenderObjectId, const TextureUploadParams*, RenderObjectId) override
    {
        ++calls;
        return 1;
    }
    int calls = 0;
};

// A grey frame whose brightness names its number.
AVFrame* greyFrame(int number, int format = AV_PIX_FMT_YUV420P)
{
    AVFrame* f = av_frame_alloc();
    f->format = format;
    f->width = kSize;
    f->height = kSize;
    EXPECT_EQ(av_frame_get_buffer(f, 0), 0);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(AVPixelFormat(format));
    const int planes = av_pix_fmt_count_planes(AVPixelFormat(format));
    for (int plane = 0; plane < planes; ++plane) {
        const bool chroma = (plane == 1 || plane == 2) && !(desc->flags & AV_PIX_FMT_FLAG_RGB);
        const int rows = chroma ? AV_CEIL_RSHIFT(kSize, desc->log2_chroma_h) : kSize;
        std::memset(f->data[plane], plane == 0 ? 16 + number * 20 : 128, size_t(f->linesize[plane]) * rows);
    }
    return f;
}

SamplePtr frameSample(AVFrame* frame, int64_t pts, int64_t duration)
{
    SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_VIDEO);
    av_frame_free(&frame);
    sample->position = pts;
    sample->duration = duration;
    return sample;
}

class VideoRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        D3D9SoftConfig::reset();
        useRenderer(std::make_shared<CD3DRenderEx>(1));
        queue.Init("video", 256);
        queue.Start();
    }
    void TearDown() override
    {
        video.reset();
        if (item)
            item->Release();
        OvEngineSwitches::SetDropFrame(false);
    }
    void useRenderer(std::shared_ptr<CD3DRenderEx> r)
    {
        renderer = std::move(r);
        ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
        if (item)
            item->Release();
        item = new CRenderItem(renderer);
        video = std::make_unique<CVideoRender>();
        video->SetName(L"/media/clip.mp4");
        video->SetSourceKind(CVideoRender::kLocalFile);
        video->SetMediaType(0);
        video->SetDecodeQueue(&queue);
        video->SetRenderer(renderer);
        video->SetItem(item);
        ASSERT_TRUE(video->Open(kSize, kSize, AV_PIX_FMT_YUV420P));
    }
    void pushFrames(int count, int64_t firstPts = 0, int64_t duration = 40)
    {
        for (int i = 0; i < count; ++i)
            queue.Push(frameSample(greyFrame(i), firstPts + i * duration, duration));
    }
    // One output frame; the pts on screen afterwards.
    int64_t frameAt(int64_t now, int64_t period = 16, bool keep = false)
    {
        bool fresh = false;
        video->UpdateFrame(now, timing, 0, keep, &fresh, period);
        return video->CurrentFrame().pts;
    }
    // Brightness of the frame on screen, drawn onto a target and read back.
    int shownBrightness()
    {
        const RenderObjectId id = video->CurrentFrame().texture;
        EXPECT_NE(id, 0u);
        RenderObjectId target = 0;
        EXPECT_TRUE(renderer->CreateTexture(kSize, kSize, 1, 1, &target));
        EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target));
        EXPECT_TRUE(renderer->Clear(0xFF000000u));
        renderer->SetDrawMode(DRAW_MODE_2D);
        PointRect whole{};
        whole.pt[1].x = whole.pt[3].x = kSize;
        whole.pt[2].y = whole.pt[3].y = kSize;
        DrawRequest request;
        request.technique = "TextureColor_2D_Tech";
        EXPECT_TRUE(renderer->DrawTexture(id, nullptr, &whole, &request));
        EXPECT_TRUE(renderer->DownloadTexture(target));
        std::vector<uint32_t> pixels(kSize * kSize);
        int32_t size = int32_t(pixels.size() * 4);
        EXPECT_TRUE(renderer->ReadTexture(target, nullptr, pixels.data(), COLOR_DATA_BGRA, &size));
        renderer->ReleaseTexture(target);
        return int(pixels[kSize * kSize / 2] & 0xFF);
    }

    std::shared_ptr<CD3DRenderEx> renderer;
    CRenderItem* item = nullptr;
    CQueue queue;
    std::unique_ptr<CVideoRender> video;
    ItemTimingRecord timing;
};

TEST_F(VideoRenderTest, FortyMillisecondFramesAtSixtyHertzShowForTwoOrThreeOutputFrames)
{
    pushFrames(40);
    video->Play();
    std::vector<int64_t> shown;
    std::set<RenderObjectId> textures;  // ids are never reused: a new texture has a new id
    for (int k = 0; k < 90; ++k) {
        shown.push_back(frameAt(k * 1000 / 60));
        textures.insert(video->CurrentFrame().texture);
    }
    std::map<int64_t, int> runs;
    for (size_t i = 0; i < shown.size(); ++i) {
        ++runs[shown[i]];
        if (i > 0) {
            ASSERT_TRUE(shown[i] == shown[i - 1] || shown[i] == shown[i - 1] + 40)
                << "output frame " << i << " jumps from " << shown[i - 1] << " to " << shown[i];
        }
    }
    runs.erase(shown.back());
    ASSERT_GE(runs.size(), 30u);
    int threes = 0;
    for (const auto& run : runs) {
        EXPECT_TRUE(run.second == 2 || run.second == 3) << "frame " << run.first << " shown " << run.second;
        threes += run.second == 3;
    }
    EXPECT_GT(threes, 0);
    EXPECT_EQ(video->SlotCount(), 2);
    EXPECT_EQ(textures.size(), 2u) << "40 frames uploaded into the two slots' textures, none made per frame";
}

TEST_F(VideoRenderTest, UploadedPictureIsTheFrameOnScreen)
{
    pushFrames(3);
    video->Play();
    frameAt(0);
    const int first = shownBrightness();
    frameAt(33);
    frameAt(50);
    EXPECT_EQ(video->CurrentFrame().pts, 40);
    EXPECT_GT(shownBrightness(), first + 15);
    EXPECT_TRUE(video->IsYuvContent());
}

TEST_F(VideoRenderTest, SeekKeepsTheLastFrameAndShowsTheFirstFrameAfterTheMarkerAtOnce)
{
    pushFrames(3);
    video->Play();
    frameAt(0);
    frameAt(50);
    ASSERT_EQ(video->CurrentFrame().pts, 40);
    video->Seek(1000);
    EXPECT_EQ(video->PlayState(), PS_SEEKING);
    queue.Push(frameSample(greyFrame(7), 120, 40));  // decoded before the seek took effect
    frameAt(60);
    EXPECT_EQ(video->CurrentFrame().pts, 40);
    EXPECT_NE(video->CurrentFrame().texture, 0u) << "the last frame stays on screen while seeking";
    queue.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 1000));
    queue.Push(frameSample(greyFrame(9), 1000, 40));
    queue.Push(frameSample(greyFrame(10), 1040, 40));
    frameAt(70);
    EXPECT_EQ(video->PlayState(), PS_SEEK_COMPLETE);
    EXPECT_EQ(video->CurrentFrame().pts, 1000) << "shown at once, whatever the time";
    EXPECT_TRUE(video->IsSeekSettled());
}

// The marker can come before any frame after it: the seek has not landed on
// screen yet, and the file is told so until the first frame is up.
TEST_F(VideoRenderTest, ASeekSettlesOnceTheFirstFrameAfterItsMarkerIsShown)
{
    pushFrames(2);
    video->Play();
    frameAt(0);
    video->Seek(1000);
    queue.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 1000));
    frameAt(10);
    EXPECT_EQ(video->CurrentFrame().pts, 0) << "the frame of before stays";
    EXPECT_FALSE(video->IsSeekSettled()) << "marker taken, no frame after it yet";
    queue.Push(frameSample(greyFrame(9), 1000, 40));
    frameAt(20);
    EXPECT_EQ(video->CurrentFrame().pts, 1000);
    EXPECT_TRUE(video->IsSeekSettled());

    video->Seek(2000);
    queue.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 2000));
    queue.Push(CMediaSample::endMarker(0));
    frameAt(30);
    frameAt(40);
    EXPECT_TRUE(video->IsSeekSettled()) << "a seek past the last frame settles on the end";
}

TEST_F(VideoRenderTest, SeekMarkerWithoutPendingSeekIsIgnoredButLoopRestartIsHandled)
{
    pushFrames(1);
    video->Play();
    frameAt(0);
    queue.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 0));
    frameAt(10);
    EXPECT_EQ(video->PlayState(), PS_PLAYING);
    queue.Push(CMediaSample::controlMarker(false, CONTROL_LOOP, 0));
    queue.Push(frameSample(greyFrame(3), 1000, 40));
    frameAt(20);
    int ignored = 0, handled = 0;
    for (const std::string& line : video->Log().logLines()) {
        ignored += line.find("Get Seeked[0]! Not Handle") != std::string::npos;
        handled += line.find("Get Seeked[0]") != std::string::npos && line.find("Not Handle") == std::string::npos;
    }
    EXPECT_EQ(ignored, 1);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(video->UploadedFrames(), 2) << "the frame after the restart is uploaded";
}

TEST_F(VideoRenderTest, LateDecoderDropsUpToFiveSamplesPerCall)
{
    OvEngineSwitches::SetDropFrame(true);
    pushFrames(20);
    video->Play();
    frameAt(800);
    EXPECT_EQ(video->DroppedFrames(), 5);
    EXPECT_EQ(video->CurrentFrame().pts, 200);
}

TEST_F(VideoRenderTest, CatchUpKeepsTheLastFrameBeforeTheEndAndTheEndAfterIt)
{
    OvEngineSwitches::SetDropFrame(true);
    pushFrames(3);
    queue.Push(CMediaSample::endMarker(0));
    video->Play();
    frameAt(800);
    EXPECT_EQ(video->DroppedFrames(), 2) << "the frames before the last one";
    EXPECT_EQ(video->CurrentFrame().pts, 80);
    frameAt(816);
    EXPECT_TRUE(video->IsEnded()) << "the end marker kept aside is taken at the next upload";
}

TEST_F(VideoRenderTest, FieldModeTwoUploadsEachFieldWithHalfTheDuration)
{
    video->SetRenderOption(2);
    for (int i = 0; i < 2; ++i) {
        AVFrame* f = greyFrame(i);
        f->interlaced_frame = 1;
        f->top_field_first = 1;
        queue.Push(frameSample(f, i * 40, 40));
    }
    video->Play();
    frameAt(0);
    EXPECT_EQ(video->CurrentFrame().duration, 20);
    frameAt(20);
    EXPECT_EQ(video->CurrentFrame().pts, 20);
    EXPECT_EQ(video->CurrentFrame().duration, 20);
    EXPECT_EQ(video->UploadedFrames(), 2);
}

TEST_F(VideoRenderTest, LayoutTheRendererRefusesIsConvertedOnce)
{
    AVFrame* f = greyFrame(0, AV_PIX_FMT_GBRP);
    std::memset(f->data[0], 200, size_t(f->linesize[0]) * kSize);  // green
    std::memset(f->data[1], 10, size_t(f->linesize[1]) * kSize);   // blue
    std::memset(f->data[2], 50, size_t(f->linesize[2]) * kSize);   // red
    queue.Push(frameSample(f, 0, 40));
    video->Play();
    frameAt(0);
    ASSERT_EQ(video->UploadedFrames(), 1);
    const RenderObjectId id = video->CurrentFrame().texture;
    ASSERT_TRUE(renderer->DownloadTexture(id));
    uint32_t pixel[kSize * kSize];
    int32_t size = sizeof pixel;
    ASSERT_TRUE(renderer->ReadTexture(id, nullptr, pixel, COLOR_DATA_BGRA, &size));
    EXPECT_EQ(pixel[0] & 0xFFFFFF, 0x32C80Au);
}

TEST_F(VideoRenderTest, RendererRefusingTheConversionTooSkipsTheFrame)
{
    auto refusing = std::make_shared<RefusingRenderer>();
    useRenderer(refusing);
    queue.Push(frameSample(greyFrame(0, AV_PIX_FMT_GBRP), 0, 40));
    video->Play();
    frameAt(0);
    EXPECT_EQ(refusing->calls, 2) << "one try, one conversion, no more";
    EXPECT_EQ(video->UploadedFrames(), 0);
    EXPECT_EQ(video->CurrentFrame().texture, 0u);
}

struct PushedRect {
    const char* name;
    size_t left, top, textureWidth, textureHeight;
    bool shown;
};

class PushedPicture : public VideoRenderTest, public ::testing::WithParamInterface<PushedRect> {};

TEST_P(PushedPicture, RectangleFromTheHostIsCheckedBeforeUpload)
{
    const PushedRect& c = GetParam();
    AVFrame* f = greyFrame(1, AV_PIX_FMT_BGRA);
    f->crop_left = c.left;
    f->crop_top = c.top;
    f->crop_right = c.textureWidth;
    f->crop_bottom = c.textureHeight;
    queue.Push(frameSample(f, 0, 40));
    video->Play();
    frameAt(0);
    EXPECT_EQ(video->UploadedFrames(), c.shown ? 1 : 0) << c.name;
    if (c.shown) {
        EXPECT_EQ(video->SlotCount(), 1) << "pushed pictures keep one slot";
        EXPECT_EQ(video->CurrentFrame().width, int(c.textureWidth));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PushedPicture,
    ::testing::Values(PushedRect{"inside", 4, 4, 32, 32, true}, PushedRect{"whole", 0, 0, 16, 16, true},
                      PushedRect{"past_right", 20, 0, 32, 32, false},
                      PushedRect{"past_bottom", 0, 17, 32, 32, false},
                      PushedRect{"wrapping_left", size_t(-8), 0, 32, 32, false},
                      PushedRect{"huge_texture", 0, 0, 1u << 20, 16, false}),
    [](const ::testing::TestParamInfo<PushedRect>& info) { return std::string(info.param.name); });

TEST_F(VideoRenderTest, EndOfStreamEndsALocalFileAtItsLastFrame)
{
    pushFrames(2);
    queue.Push(CMediaSample::endMarker(0));
    video->Play();
    frameAt(0);
    frameAt(20);
    frameAt(45);
    EXPECT_FALSE(video->IsEnded());
    frameAt(75);
    EXPECT_TRUE(video->IsEnded());
    EXPECT_EQ(video->GetKnownEnd(), 80);
}

TEST_F(VideoRenderTest, StatisticsNameQueueStateAndPixelFormat)
{
    pushFrames(3);
    video->Play();
    frameAt(0);
    const std::wstring text = video->GetStatistics();
    EXPECT_NE(text.find(L"VideoQueue      = "), std::wstring::npos);
    EXPECT_NE(text.find(L"Play/Decode     = 1/"), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"PlayStatus      = "), std::wstring::npos);
    EXPECT_NE(text.find(L"EndOfStream     = false\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"MaxTextureTime/s= "), std::wstring::npos);
    EXPECT_NE(text.find(L"PixelFormat     = yuv420p\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"CurrentPts      = 0/40\r\n"), std::wstring::npos);
}

TEST(VideoRenderNames, DeviceAndNdiNamesIgnoreCase)
{
    EXPECT_TRUE(CVideoRender::IsDeviceName(L"device:cam"));
    EXPECT_FALSE(CVideoRender::IsDeviceName(L"DEVICE:"));
    EXPECT_TRUE(CVideoRender::IsNdiName(L"ndi:x"));
    EXPECT_FALSE(CVideoRender::IsNdiName(L"NDI:"));
}

}  // namespace
