#pragma once
// Shared by the media-file tests: a generated clip whose frames carry their
// number as five black or white bars, a file playing it onto one render item
// of the software renderer with the engine clock set by the test, and the
// number read back from the drawn target.
#include "../../sources/tests/MediaTestSupport.h"

#include "comlite/OvBstr.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/CRenderItem.h"
#include "engine/OvEngineClock.h"
#include "engine/OvPointRectMath.h"
#include "engine/OvThreadId.h"
#include "interfaces/IFileRender.h"
#include "interfaces/IVideoPlayerCallback.h"
#include "playback/CFileRender.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

#include "d3d9/D3D9SoftConfig.h"
#include "support/OvWaitUntil.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace FileTest {

constexpr int kBits = 5;  // frame N shows bit b of N as a white (1) or black (0) bar b
constexpr int kBarWidth = 16;
constexpr int kWidth = kBits * kBarWidth;
constexpr int kHeight = 32;

// Play properties that place a file at the start of its item's time line,
// and ten seconds into it.
constexpr PLAY_PROPERTY kFromTheStart{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1.0f};
constexpr PLAY_PROPERTY kTenSecondsIn{10000, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1.0f};

using OvTest::waitUntil;

// Waits until the file is open and ready to play.
inline bool waitOpened(CFileRender* file)
{
    return waitUntil([&] { return file->LoadState() == FILE_LOAD_OPENED && file->CheckReady() == S_OK; });
}

// A clip of frames numbered 0..frames-1 at the rate given.
inline bool makeNumberedClip(const QString& path, int frames, int rate = 25)
{
    return MediaTest::makeNumberedClip(path, frames, kWidth, kHeight, rate, kBits);
}

inline PointRect wholeRect(int w, int h)
{
    PointRect r{};
    r.pt[1].x = r.pt[3].x = w;
    r.pt[2].y = r.pt[3].y = h;
    return r;
}

// The target's pixels as BGRA words; empty when it cannot be read.
inline std::vector<uint32_t> targetPixels(CD3DRenderEx& renderer, RenderObjectId target)
{
    std::vector<uint32_t> pixels(kWidth * kHeight);
    int32_t size = int32_t(pixels.size() * 4);
    if (!renderer.DownloadTexture(target)
        || !renderer.ReadTexture(target, nullptr, pixels.data(), COLOR_DATA_BGRA, &size))
        pixels.clear();
    return pixels;
}

// A target cleared to this colour before a draw tells "nothing drawn" apart
// from frame 0 (all bars black): no frame of the clip has it.
constexpr uint32_t kUndrawn = 0xFFFF00FFu;

// The number the five bars of a picture show; -1 without pixels or when
// nothing was drawn on a target cleared to kUndrawn.
inline int barNumber(const std::vector<uint32_t>& pixels)
{
    if (pixels.empty() || pixels[size_t(kHeight / 2) * kWidth + kBarWidth / 2] == kUndrawn)
        return -1;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const uint32_t pixel = pixels[size_t(kHeight / 2) * kWidth + bit * kBarWidth + kBarWidth / 2];
        if ((pixel & 0xFF) > 128)
            number |= 1 << bit;
    }
    return number;
}

// The number a presented picture of the numbered clip shows over the whole
// of a window of the size given: bar b of the five across is bit b; -1 for
// a picture of another size.
inline int windowBarNumber(const QImage& picture, int width, int height)
{
    if (picture.size() != QSize(width, height))
        return -1;
    const int bar = width / kBits;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit)
        if (qGreen(picture.pixel(bit * bar + bar / 2, height / 2)) > 128)
            number |= 1 << bit;
    return number;
}

// The number shown by a thumbnail of the numbered clip at half its size.
inline int numberOnThumbnail(const std::vector<uint8_t>& bgra, int width, int height)
{
    int number = 0;
    const int bar = kBarWidth * width / kWidth;
    for (int bit = 0; bit < kBits; ++bit) {
        const size_t at = (size_t(height / 2) * width + bit * bar + bar / 2) * 4;
        if (bgra[at] > 128)
            number |= 1 << bit;
    }
    return number;
}

// The numbers read back from a clip of 25 frames a second shown at 60 output
// frames a second: each frame follows the one before and stays for two or
// three output frames.
inline ::testing::AssertionResult eachFrameTwoOrThreeTimesInOrder(const std::vector<int>& shown)
{
    int run = 1;
    for (size_t i = 1; i < shown.size(); ++i) {
        if (shown[i] != shown[i - 1] && shown[i] != shown[i - 1] + 1)
            return ::testing::AssertionFailure()
                << "output frame " << i << " goes from " << shown[i - 1] << " to " << shown[i];
        if (shown[i] == shown[i - 1]) {
            ++run;
            continue;
        }
        if (run != 2 && run != 3)
            return ::testing::AssertionFailure() << "frame " << shown[i - 1] << " shown " << run << " times";
        run = 1;
    }
    return ::testing::AssertionSuccess();
}

// Points the renderer at the whole target, cleared (black unless said), for one draw.
inline void aimAtTarget(CD3DRenderEx& renderer, RenderObjectId target, uint32_t clear = 0xFF000000u)
{
    renderer.SetRenderTarget(RENDER_TARGET_TEXTURE, target);
    renderer.Clear(clear);
    const PointRect whole = wholeRect(kWidth, kHeight);
    const RenderCamera camera = OvPointRectMath::CameraForPointRect(whole);
    const RenderViewport viewport{0, 0, kWidth, kHeight};
    renderer.SetCamera(&camera);
    renderer.SetViewport(&viewport);
    renderer.SetDrawMode(DRAW_MODE_3D);
}

// The file's statistics text, with the answer of the call.
inline QString takeStatistics(CFileRender* file, HRESULT* answer)
{
    BSTR text = nullptr;
    *answer = file->GetStatistics(&text);
    const QString out = text ? QString::fromWCharArray(text, int(SysStringLen(text))) : QString();
    SysFreeString(text);
    return out;
}

class StateRecorder : public IVideoPlayerCallback {
public:
    void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void*) override {}
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT* event) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (event->kind == STATUS_KIND_FILE)
            codes.push_back(event->code);
    }
    void OnFileImageRequest(IOrvaneFile*, void*, void*) override {}
    void OnLog(int32_t, const wchar_t*) override {}
    std::vector<int32_t> taken()
    {
        CPlayStatusEvent::instance()->flush(10000);
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<int32_t> out;
        out.swap(codes);
        return out;
    }

private:
    std::mutex mutex;
    std::vector<int32_t> codes;
};

// A media object shown by one render item drawn onto a target texture of the
// software renderer, with the engine clock set by the test; the test thread
// is the render thread. Each output frame answers the number drawn.
class DrawingTest : public ::testing::Test {
protected:
    // What the item shows and the frames draw.
    virtual IFileRender* drawn() = 0;

    // The renderer and its target texture.
    void makeTarget()
    {
        D3D9SoftConfig::reset();
        renderer = std::make_shared<CD3DRenderEx>(1);
        ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
        ASSERT_TRUE(renderer->CreateTexture(kWidth, kHeight, 1, 1, &target));
    }
    // The item showing the whole of source on the whole target.
    void showOnItem(IOrvaneRenderObject* source)
    {
        item = new CRenderItem(renderer);
        const PointRect whole = wholeRect(kWidth, kHeight);
        item->SetSource(source, &whole, nullptr, &whole);
        item->Update();
        SetEngineClock(engine);
    }
    void setProperty(const PLAY_PROPERTY& property)
    {
        item->SetPlayProperty(&property);
        item->Update();
    }
    // One output frame at the current engine time; answers the number drawn.
    int frame()
    {
        IFileRender* media = drawn();
        SetEngineClock(engine);
        media->ProcessCalls(nullptr);
        bool redraw = false;
        media->Update(item, itemTime, 0, 1, &item->Committed(), &redraw, engine, 16);
        aimAtTarget(*renderer, target, markUndrawn ? kUndrawn : 0xFF000000u);
        media->Draw(item, drawsAtItemTime ? itemTime : -1, nullptr, nullptr);
        media->EndFrame();
        return numberOnTarget();
    }
    // Frames at a standing clock until done holds (the decoder catches up).
    bool framesUntil(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        return waitUntil(
            [&] {
                frame();
                return done();
            },
            timeoutMs);
    }
    int numberOnTarget() { return barNumber(targetPixels(*renderer, target)); }

    QTemporaryDir dir;
    std::shared_ptr<CD3DRenderEx> renderer;
    RenderObjectId target = 0;
    CRenderItem* item = nullptr;
    int64_t engine = 100000;
    int64_t itemTime = -1;
    // Frames on which nothing was drawn read as -1 rather than as frame 0.
    bool markUndrawn = false;
    // Drawn at the item's time, as a time-line program draws its files.
    bool drawsAtItemTime = false;
};

// One file on one item.
class PlayingFile : public DrawingTest {
protected:
    IFileRender* drawn() override { return file; }
    void SetUp() override
    {
        CPlayStatusEvent::reopen();
        CPlayStatusEvent::instance()->setCallback(&host);
        ASSERT_TRUE(dir.isValid());
        makeTarget();
        OvMediaRenderConfig config;
        config.renderThreadId = OvCurrentThreadId();
        config.renderer = renderer;
        file = new CFileRender(config);
        showOnItem(static_cast<IOrvaneFile*>(file));
    }
    void TearDown() override
    {
        if (file->LoadState() == FILE_LOAD_OPENED && file->Close() == S_OK) {
            EXPECT_TRUE(waitUntil([&] { return file->LoadState() == FILE_LOAD_CLOSED; }));
        }
        item->Release();
        const int32_t before = CBaseObject::LiveObjectCount();
        file->Release();
        EXPECT_TRUE(waitUntil([&] { return CBaseObject::LiveObjectCount() < before; }));
        CPlayStatusEvent::shutdown();
        CPlayStatusEvent::reopen();
    }
    // Opens a clip of the given frames and waits until the file is open.
    void open(int frames)
    {
        const QString clip = dir.filePath(QString("numbers%1.mp4").arg(frames));
        ASSERT_TRUE(makeNumberedClip(clip, frames));
        ASSERT_EQ(file->OpenFile(clip.toStdWString().c_str()), S_OK);
        ASSERT_EQ(file->Open(1), S_OK);
        ASSERT_TRUE(waitOpened(file));
    }
    int32_t state()
    {
        int32_t s = -1;
        file->GetPlayStatus(&s);
        return s;
    }
    int64_t position()
    {
        int64_t p = -1;
        file->GetCurrentPosition(&p);
        return p;
    }

    StateRecorder host;
    CFileRender* file = nullptr;
};

} // namespace FileTest
