// A clip decoded by the stream player, uploaded and chosen by the video render
// at 60 output frames per second on the software renderer; every output frame
// is read back and its burnt-in frame number checked.
#include "../../sources/tests/MediaTestSupport.h"

#include "engine/CRenderItem.h"
#include "playback/CVideoRender.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"
#include "sources/FFPlayer.h"

#include "d3d9/D3D9SoftConfig.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kFrames = 30;
constexpr int kBits = 5;  // frame N shows bit b of N as a white (1) or black (0) bar b
constexpr int kBarWidth = 16;
constexpr int kWidth = kBits * kBarWidth;
constexpr int kHeight = 32;

// The number burnt into the picture on screen.
int shownNumber(CD3DRenderEx& renderer, RenderObjectId texture, RenderObjectId target)
{
    renderer.SetRenderTarget(RENDER_TARGET_TEXTURE, target);
    renderer.Clear(0xFF000000u);
    renderer.SetDrawMode(DRAW_MODE_2D);
    PointRect whole{};
    whole.pt[1].x = whole.pt[3].x = kWidth;
    whole.pt[2].y = whole.pt[3].y = kHeight;
    DrawRequest request;
    request.technique = "TextureColor_2D_Tech";
    if (!renderer.DrawTexture(texture, nullptr, &whole, &request) || !renderer.DownloadTexture(target))
        return -1;
    std::vector<uint32_t> pixels(kWidth * kHeight);
    int32_t size = int32_t(pixels.size() * 4);
    if (!renderer.ReadTexture(target, nullptr, pixels.data(), COLOR_DATA_BGRA, &size))
        return -1;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const uint32_t pixel = pixels[size_t(kHeight / 2) * kWidth + bit * kBarWidth + kBarWidth / 2];
        if ((pixel & 0xFF) > 128)
            number |= 1 << bit;
    }
    return number;
}

// The render always has the next frame at hand, however slow the decoder.
bool waitForFrames(CQueue* queue, const CVideoRender& video)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        CMediaSample* first = nullptr;
        CMediaSample* second = nullptr;
        if (video.CurrentFrame().pts >= (kFrames - 1) * 40)
            return true;
        if (queue->Peek(&first, &second) && (second || first->endOfStream))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(VideoRenderPlayback, DecodedClipAtSixtyHertzShowsEachFrameTwoOrThreeTimesInOrder)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("numbers.mp4");
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, kFrames, kWidth, kHeight, 25, kBits));
    D3D9SoftConfig::reset();
    auto renderer = std::make_shared<CD3DRenderEx>(1);
    ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
    RenderObjectId target = 0;
    ASSERT_TRUE(renderer->CreateTexture(kWidth, kHeight, 1, 1, &target));
    CRenderItem* item = new CRenderItem(renderer);

    FFPlayer* player = new FFPlayer();
    ASSERT_TRUE(player->Open(clip.toStdWString().c_str()));
    int32_t format = -1, width = 0, height = 0;
    float aspect = 0;
    ASSERT_TRUE(player->GetVideoFormat(&format, &width, &height, &aspect));
    {
        CVideoRender video;
        video.SetName(clip.toStdWString().c_str());
        video.SetSourceKind(player->GetSourceKind());
        video.SetDecodeQueue(player->GetVideoQueue());
        video.SetRenderer(renderer);
        video.SetItem(item);
        ASSERT_TRUE(video.Open(width, height, format));
        player->Play();
        video.Play();

        std::vector<int> shown;
        for (int k = 0; k * 1000 / 60 < kFrames * 40 + 20; ++k) {
            ASSERT_TRUE(waitForFrames(player->GetVideoQueue(), video)) << "output frame " << k;
            bool fresh = false;
            video.UpdateFrame(k * 1000 / 60, ItemTimingRecord{}, 0, false, &fresh, 16);
            const VideoFrameSlot current = video.CurrentFrame();
            const int number = shownNumber(*renderer, current.texture, target);
            ASSERT_EQ(number, int(current.pts / 40)) << "output frame " << k << ": the picture is the timed frame";
            shown.push_back(number);
        }
        int run = 1;
        for (size_t i = 1; i < shown.size(); ++i) {
            ASSERT_TRUE(shown[i] == shown[i - 1] || shown[i] == shown[i - 1] + 1)
                << "output frame " << i << " goes from " << shown[i - 1] << " to " << shown[i];
            if (shown[i] != shown[i - 1]) {
                EXPECT_TRUE(run == 2 || run == 3) << "frame " << shown[i - 1] << " shown " << run << " times";
                run = 1;
            } else {
                ++run;
            }
        }
        EXPECT_EQ(shown.front(), 0);
        EXPECT_EQ(shown.back(), kFrames - 1);
        EXPECT_TRUE(video.IsEnded());
        video.Close();
    }
    player->Close();
    player->Release();
    item->Release();
}

}  // namespace
