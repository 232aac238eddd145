// A clip decoded by the stream player, uploaded and chosen by the video render
// at 60 output frames per second on the software renderer; every output frame
// is read back and its burnt-in frame number checked.
#include "DecodedVideoTestSupport.h"
#include "FileTestSupport.h"

#include "engine/CRenderItem.h"
#include "playback/CVideoRender.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"
#include "sources/FFPlayer.h"

#include "d3d9/D3D9SoftConfig.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kFrames = 30;
using FileTest::kHeight;
using FileTest::kWidth;

// The number burnt into the picture on screen.
int shownNumber(CD3DRenderEx& renderer, RenderObjectId texture, RenderObjectId target)
{
    renderer.SetRenderTarget(RENDER_TARGET_TEXTURE, target);
    renderer.Clear(0xFF000000u);
    renderer.SetDrawMode(DRAW_MODE_2D);
    const PointRect whole = FileTest::wholeRect(kWidth, kHeight);
    DrawRequest request;
    request.technique = "TextureColor_2D_Tech";
    if (!renderer.DrawTexture(texture, nullptr, &whole, &request))
        return -1;
    return FileTest::barNumber(FileTest::targetPixels(renderer, target));
}

// The render always has the next frame at hand, however slow the decoder.
bool waitForFrames(CQueue* queue, const CVideoRender& video)
{
    return FileTest::waitUntil([&] {
        CMediaSample* first = nullptr;
        CMediaSample* second = nullptr;
        return video.CurrentFrame().pts >= (kFrames - 1) * 40
            || (queue->Peek(&first, &second) && (second || first->endOfStream));
    });
}

TEST(VideoRenderPlayback, DecodedClipAtSixtyHertzShowsEachFrameTwoOrThreeTimesInOrder)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("numbers.mp4");
    ASSERT_TRUE(FileTest::makeNumberedClip(clip, kFrames));
    D3D9SoftConfig::reset();
    auto renderer = std::make_shared<CD3DRenderEx>(1);
    ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
    RenderObjectId target = 0;
    ASSERT_TRUE(renderer->CreateTexture(kWidth, kHeight, 1, 1, &target));
    FileTest::DecodedVideo decoded;
    ASSERT_TRUE(decoded.open(renderer, clip));
    {
        CVideoRender& video = decoded.video();

        std::vector<int> shown;
        for (int k = 0; k * 1000 / 60 < kFrames * 40 + 20; ++k) {
            ASSERT_TRUE(waitForFrames(decoded.queue(), video)) << "output frame " << k;
            bool fresh = false;
            video.UpdateFrame(k * 1000 / 60, ItemTimingRecord{}, 0, false, &fresh, 16);
            const VideoFrameSlot current = video.CurrentFrame();
            const int number = shownNumber(*renderer, current.texture, target);
            ASSERT_EQ(number, int(current.pts / 40)) << "output frame " << k << ": the picture is the timed frame";
            shown.push_back(number);
        }
        EXPECT_TRUE(FileTest::eachFrameTwoOrThreeTimesInOrder(shown));
        EXPECT_EQ(shown.front(), 0);
        EXPECT_EQ(shown.back(), kFrames - 1);
        EXPECT_TRUE(video.IsEnded());
    }
}

}  // namespace
