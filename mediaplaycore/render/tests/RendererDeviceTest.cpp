#include "RenderTestSupport.h"

#include "comlite/OvBstr.h"
#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DSwapChain9.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace RenderTest;

namespace {

TEST(RendererInit, FailuresGiveTheirCodesAndLeaveNoDevice)
{
    struct Case {
        void (*fault)(D3D9SoftConfig&);
        int32_t code;
    } cases[] = {
        {[](D3D9SoftConfig& c) { c.failCreateDevice = true; }, 12000},
        {[](D3D9SoftConfig& c) { c.vertexBuffersBeforeFailure = 0; }, 13000},
        {[](D3D9SoftConfig& c) { c.vertexBuffersBeforeFailure = 1; }, 14000},
        {[](D3D9SoftConfig& c) { c.failEffectResource = 301; }, 16000},
    };
    for (const Case& c : cases) {
        D3D9SoftConfig::reset();
        c.fault(D3D9SoftConfig::current());
        CD3DRenderEx renderer(0);
        int reports = 0;
        renderer.SetStatusSink([&](int32_t, const std::string&) { ++reports; });
        EXPECT_EQ(renderer.Init(0, 0, D3DCurrentThreadId()), c.code);
        EXPECT_EQ(renderer.TestDevice(), DEVICE_NONE);
        RenderObjectId id = 0;
        EXPECT_FALSE(renderer.CreateTexture(4, 4, 1, 1, &id));
        EXPECT_FALSE(renderer.Clear(0));
        if (c.code == 16000) {
            EXPECT_EQ(reports, 1);
        }
    }
    D3D9SoftConfig::reset();
}

TEST_F(RendererFixture, SecondInitChangesNothing)
{
    IDirect3DDevice9* device = renderer->device();
    EXPECT_EQ(renderer->Init(0, 0, 0), 0);
    EXPECT_EQ(renderer->device(), device);
}

TEST_F(RendererFixture, IdsCountFromOnePerStoreAndAreNeverReused)
{
    RenderObjectId a = 0, b = 0, c = 0, warp = 0, font = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &a));
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &b));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    ASSERT_TRUE(renderer->ReleaseTexture(b));
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &c));
    EXPECT_EQ(c, 3u);
    ASSERT_TRUE(renderer->CreateWarp(L"/nonexistent.ol", &warp));
    EXPECT_EQ(warp, 1u);
    ASSERT_TRUE(renderer->CreateFont(L"Arial", 12, 1, &font));
    EXPECT_EQ(font, 1u);
    EXPECT_EQ(renderer->GetTextureFormat(b), 0);
    EXPECT_FALSE(renderer->GetTextureSize(b, nullptr, nullptr));
    EXPECT_EQ(renderer->GetNativeTexture(b), nullptr);
    EXPECT_TRUE(renderer->ReleaseTexture(77));
    EXPECT_FALSE(renderer->CreateTexture(4, 4, 0, 0, nullptr));
}

TEST_F(RendererFixture, TextureSizeIsLimitedButTheRequestIsKept)
{
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->CreateTexture(10000, 10000, 0, 0, &id));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(renderer->GetTextureSize(id, &w, &h));
    EXPECT_EQ(w, 8192);
    EXPECT_EQ(h, 8192);
    int32_t maxW = 0, maxH = 0;
    ASSERT_TRUE(renderer->GetMaxTextureSize(&maxW, &maxH));
    EXPECT_EQ(maxW, 8192);
    EXPECT_FALSE(renderer->GetMaxTextureSize(nullptr, &maxH));
}

TEST(RendererAntiAlias, ReportsWhatTheAdapterAccepts)
{
    D3D9SoftConfig::reset();
    CD3DRenderEx renderer(1);
    ASSERT_EQ(renderer.Init(0, 0, D3DCurrentThreadId()), 0);
    int32_t level = -1;
    ASSERT_TRUE(renderer.GetAntiAliasMax(&level));
    EXPECT_EQ(level, 0);
    D3D9SoftConfig::current().multisampleMask = 1u << 2;
    ASSERT_TRUE(renderer.GetAntiAliasMax(&level));
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(renderer.SetAntiAlias(4));
    EXPECT_TRUE(renderer.SetAntiAlias(2));
    ASSERT_TRUE(renderer.GetAntiAlias(&level));
    EXPECT_EQ(level, 2);
    EXPECT_TRUE(renderer.SetAntiAlias(1));
    ASSERT_TRUE(renderer.GetAntiAlias(&level));
    EXPECT_EQ(level, 1);
    EXPECT_FALSE(renderer.GetAntiAliasMax(nullptr));
    D3D9SoftConfig::reset();
}

TEST_F(RendererFixture, DisplayTargetsPresentIntoTheirWindow)
{
    std::shared_ptr<D3D9ImageWindow> window;
    const HWND hwnd = D3D9WindowRegistry::createImageWindow(32, 24, &window);
    RenderObjectId target = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(hwnd, &target, 0, 0));
    IDirect3DSwapChain9* chain = renderer->swapChainOf(target);
    ASSERT_NE(chain, nullptr);
    ASSERT_TRUE(renderer->ResetDisplayTarget(target, 32, 24));
    EXPECT_EQ(renderer->swapChainOf(target), chain) << "same size keeps the chain";
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, target));
    int32_t kind = 0;
    RenderObjectId id = 0;
    renderer->GetRenderTarget(&kind, &id);
    EXPECT_EQ(kind, RENDER_TARGET_DISPLAY);
    EXPECT_EQ(id, target);
    ASSERT_TRUE(renderer->Clear(0xFF203040u));
    EXPECT_EQ(renderer->Present(target), PRESENT_OK);
    EXPECT_EQ(window->presentCount(), 1);
    EXPECT_EQ(window->picture().size(), QSize(32, 24));
    EXPECT_EQ(window->picture().pixel(5, 5), 0xFF203040u);

    window->setVisible(false);
    EXPECT_EQ(renderer->Present(target), PRESENT_SKIPPED);
    window->setVisible(true);
    window->setScrolledAway(true);
    EXPECT_EQ(renderer->Present(target), PRESENT_SKIPPED);
    window->setScrolledAway(false);
    window->setMinimized(true);
    EXPECT_EQ(renderer->Present(target), PRESENT_SKIPPED);
    window->setMinimized(false);
    EXPECT_EQ(renderer->Present(999), PRESENT_NO_TARGET);
    EXPECT_EQ(renderer->Present(0), PRESENT_NO_TARGET);
    EXPECT_EQ(window->presentCount(), 1);

    ASSERT_TRUE(renderer->ResetDisplayTarget(target, 64, 48));
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, target));
    ASSERT_TRUE(renderer->Clear(0xFF000000u));
    EXPECT_EQ(renderer->Present(target), PRESENT_OK);
    EXPECT_EQ(window->picture().size(), QSize(64, 48));
    EXPECT_TRUE(renderer->ReleaseDisplayTarget(target));
    EXPECT_TRUE(renderer->ReleaseDisplayTarget(target));
    EXPECT_EQ(renderer->Present(target), PRESENT_NO_TARGET);
    D3D9WindowRegistry::detach(hwnd);
}

TEST_F(RendererFixture, PresentWithVerticalSyncNeverReturnsBeforeItsBlank)
{
    const auto monotonicNs = [] {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    };
    std::shared_ptr<D3D9ImageWindow> window;
    const HWND hwnd = D3D9WindowRegistry::createImageWindow(64, 36, &window);
    // On by default; a display target created now presents with it.
    ASSERT_TRUE(renderer->SetVerticalSync(1));
    RenderObjectId synced = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(hwnd, &synced, 0, 0));
    uint32_t previousBlank = 0;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, synced));
        ASSERT_TRUE(renderer->Clear(0xFF000000u | uint32_t(i)));
        const int64_t called = monotonicNs();
        ASSERT_EQ(renderer->Present(synced), PRESENT_OK);
        const int64_t returned = monotonicNs();
        D3DPRESENTSTATS stats;
        ASSERT_EQ(renderer->swapChainOf(synced)->GetPresentStats(&stats), S_OK);
        EXPECT_GE(returned, stats.SyncQPCTime) << "present " << i << " returned before the blank it waited for";
        // The first present may share the running refresh with a window
        // presented just before; every later one waits for a blank of its own.
        if (i > 0) {
            EXPECT_GT(stats.SyncQPCTime, called);
            EXPECT_GT(stats.SyncRefreshCount, previousBlank);
        }
        previousBlank = stats.SyncRefreshCount;
    }
    EXPECT_EQ(window->picture().pixel(1, 1), 0xFF000005u);

    // Switched off, targets created afterwards present at once, in the running refresh.
    ASSERT_TRUE(renderer->SetVerticalSync(0));
    RenderObjectId immediate = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(hwnd, &immediate, 0, 0));
    const int64_t called = monotonicNs();
    ASSERT_EQ(renderer->Present(immediate), PRESENT_OK);
    D3DPRESENTSTATS stats;
    ASSERT_EQ(renderer->swapChainOf(immediate)->GetPresentStats(&stats), S_OK);
    EXPECT_LE(stats.SyncQPCTime, called);
    D3D9WindowRegistry::detach(hwnd);
}

TEST_F(RendererFixture, FailedSwapChainIsReportedOnceWithoutABox)
{
    std::vector<std::string> reports;
    renderer->SetStatusSink([&](int32_t code, const std::string& text) {
        EXPECT_EQ(code, RENDER_STATUS_SWAP_CHAIN_FAILED);
        reports.push_back(text);
    });
    D3D9SoftConfig::current().failSwapChain = true;
    RenderObjectId id = 0;
    EXPECT_FALSE(renderer->CreateDisplayTarget(4242, &id, 100, 50));
    EXPECT_FALSE(renderer->CreateDisplayTarget(4242, &id, 100, 50));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("CreateDisplayTarget->CreateAdditionalSwapChain"), std::string::npos);
    EXPECT_NE(reports[0].find("[width:100,height:50]"), std::string::npos);
    D3D9SoftConfig::current().failSwapChain = false;
}

TEST_F(RendererFixture, CaptureFitsTheWindowPictureTopLeft)
{
    RenderObjectId display = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(31337, &display, 192, 108));
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, display));
    ASSERT_TRUE(renderer->Clear(0xFFFFFFFFu));
    RenderObjectId capture = 0;
    ASSERT_TRUE(renderer->CreateTexture(64, 64, 1, 0, &capture));
    ASSERT_TRUE(renderer->CaptureDisplayTarget(display, capture));
    int32_t kind = 0;
    RenderObjectId id = 0;
    renderer->GetRenderTarget(&kind, &id);
    EXPECT_EQ(id, capture) << "the texture stays the render target";
    const std::vector<uint32_t> pixels = readPixels(capture);
    EXPECT_EQ(pixels[10 * 64 + 10], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[35 * 64 + 63], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[36 * 64 + 10], 0xFF000000u);
    EXPECT_FALSE(renderer->CaptureDisplayTarget(0, capture));
    EXPECT_FALSE(renderer->CaptureDisplayTarget(display, 999));
}

TEST_F(RendererFixture, ResetAfterDeviceLossShowsTheLastFrameAgain)
{
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &picture));
    FramePtr f = makeFrame(AV_PIX_FMT_BGRA, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            reinterpret_cast<uint32_t*>(f->data[0] + y * f->linesize[0])[x] = 0xFF6688AAu;
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, picture), 0);
    RenderObjectId target = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 1, 1, &target));
    EXPECT_EQ(renderer->TestDevice(), DEVICE_READY);
    renderer->device()->simulateLoss(true);
    EXPECT_EQ(renderer->TestDevice(), DEVICE_RESETTABLE);
    D3D9SoftConfig::current().failReset = true;
    EXPECT_FALSE(renderer->ResetDevice());
    EXPECT_EQ(renderer->GetNativeTexture(picture) ? *static_cast<void**>(renderer->GetNativeTexture(picture)) : nullptr,
              nullptr) << "objects stay released after a failed reset";
    D3D9SoftConfig::current().failReset = false;
    ASSERT_TRUE(renderer->ResetDevice());
    EXPECT_EQ(renderer->TestDevice(), DEVICE_READY);
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target));
    ASSERT_TRUE(renderer->Clear(0xFF000000u));
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 4, 4), "main", "TextureColor_2D_Tech"));
    EXPECT_EQ(readPixels(target)[5], 0xFF6688AAu);
    renderer->device()->simulateLoss(false);
    EXPECT_EQ(renderer->TestDevice(), DEVICE_LOST);
}

TEST_F(RendererFixture, ReleaseFromAnotherThreadWaitsForTheNextCreate)
{
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    makeTarget(2, 2);
    std::thread worker([&] { renderer->ReleaseTexture(picture); });
    worker.join();
    EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "TextureColor_2D_Tech"));
    RenderObjectId other = 0;
    ASSERT_TRUE(renderer->CreateTexture(2, 2, 0, 0, &other));
    EXPECT_FALSE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "TextureColor_2D_Tech"));
    EXPECT_EQ(renderer->GetTextureFormat(picture), 0);
}

// A picture downloaded into a staging texture's memory, as the engine hands
// outputs their pictures: the memory holds the picture whole, the second
// time over the first one's too, and a staging texture of another size gets
// the picture scaled to its own, as a copy into it would.
TEST_F(RendererFixture, DownloadIntoAStagingTextureLeavesThePictureInItsMemory)
{
    struct Case {
        int stagingWidth, stagingHeight;
    } cases[] = {{8, 4}, {4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stagingWidth);
        RenderObjectId staging = 0;
        ASSERT_TRUE(renderer->CreateTexture(c.stagingWidth, c.stagingHeight, 1, 0, &staging));
        for (uint32_t colour : {0xFF336699u, 0xFF996633u}) {
            const RenderObjectId picture = makeTarget(8, 4, colour);
            ASSERT_TRUE(renderer->DownloadTextureInto(picture, staging));
            const uint8_t* bits = nullptr;
            int32_t pitch = 0, mappedWidth = 0, mappedHeight = 0;
            ASSERT_TRUE(renderer->MapReadBack(staging, &bits, &pitch, &mappedWidth, &mappedHeight));
            EXPECT_EQ(mappedWidth, c.stagingWidth);
            EXPECT_EQ(mappedHeight, c.stagingHeight);
            int wrong = 0;
            for (int y = 0; y < mappedHeight; ++y)
                for (int x = 0; x < mappedWidth; ++x)
                    wrong += reinterpret_cast<const uint32_t*>(bits + y * pitch)[x] != colour;
            renderer->UnmapReadBack(staging);
            EXPECT_EQ(wrong, 0);
            std::vector<uint32_t> pixels(size_t(c.stagingWidth) * c.stagingHeight);
            int32_t size = int32_t(pixels.size() * 4);
            ASSERT_TRUE(renderer->ReadTexture(staging, nullptr, pixels.data(), COLOR_DATA_BGRA, &size));
            EXPECT_EQ(pixels.back(), colour);
            renderer->ReleaseTexture(picture);
        }
        renderer->ReleaseTexture(staging);
    }
}

// An output's thread reads the picture it was handed while the render thread
// goes on making and releasing textures: every read finds the picture whole,
// however often the texture table grows and shrinks under it.
TEST_F(RendererFixture, AnotherThreadReadsItsPictureWhileTheRenderThreadMakesAndReleasesTextures)
{
    const RenderObjectId picture = makeTarget(8, 4, 0xFF336699u);
    ASSERT_TRUE(renderer->DownloadTexture(picture));
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, wrong{0};
    std::thread output([&] {
        std::vector<uint32_t> pixels(32);
        while (!stop.load() || reads.load() == 0) {
            int32_t w = 0, h = 0, pitch = 0, mappedWidth = 0, mappedHeight = 0;
            const uint8_t* bits = nullptr;
            int32_t size = int32_t(pixels.size() * 4);
            bool whole = renderer->GetTextureSize(picture, &w, &h) && w == 8 && h == 4;
            whole = whole && renderer->MapReadBack(picture, &bits, &pitch, &mappedWidth, &mappedHeight)
                && mappedWidth == 8 && mappedHeight == 4
                && reinterpret_cast<const uint32_t*>(bits + 3 * pitch)[7] == 0xFF336699u;
            if (bits)
                renderer->UnmapReadBack(picture);
            whole = whole && renderer->ReadTexture(picture, nullptr, pixels.data(), COLOR_DATA_BGRA, &size)
                && pixels[31] == 0xFF336699u;
            wrong += whole ? 0 : 1;
            ++reads;
        }
    });
    // Hundreds at a time, so that the table is rehashed again and again.
    std::vector<RenderObjectId> made;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 600; ++i) {
            RenderObjectId id = 0;
            EXPECT_TRUE(renderer->CreateTexture(2, 2, 0, 0, &id));
            made.push_back(id);
        }
        for (RenderObjectId id : made)
            renderer->ReleaseTexture(id);
        made.clear();
    }
    stop = true;
    output.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
}

// What an output's thread finds when it reads a texture's downloaded
// picture again and again: reads tried, and pictures found whole or not.
struct PictureReads {
    std::atomic<int> attempts{0}, whole{0}, wrong{0};
};

// One read of the picture, mapped and then copied, as an output's thread
// makes it; a picture must be width x height of colour throughout.
void readPictureOnce(CD3DRenderEx& renderer, RenderObjectId picture, int width, int height, uint32_t colour,
                     std::vector<uint32_t>& pixels, PictureReads& reads)
{
    int32_t pitch = 0, mappedWidth = 0, mappedHeight = 0;
    const uint8_t* bits = nullptr;
    if (renderer.MapReadBack(picture, &bits, &pitch, &mappedWidth, &mappedHeight)) {
        const bool right = mappedWidth == width && mappedHeight == height
            && reinterpret_cast<const uint32_t*>(bits)[0] == colour
            && reinterpret_cast<const uint32_t*>(bits + size_t(height - 1) * pitch)[width - 1] == colour;
        renderer.UnmapReadBack(picture);
        (right ? reads.whole : reads.wrong) += 1;
    }
    int32_t size = int32_t(pixels.size() * 4);
    pixels.back() = 0;
    if (renderer.ReadTexture(picture, nullptr, pixels.data(), COLOR_DATA_BGRA, &size))
        (pixels.front() == colour && pixels.back() == colour ? reads.whole : reads.wrong) += 1;
    ++reads.attempts;
}

// With the picture left in place: waits (generously) until the reader has
// found it whole, stops the reader, and holds what it found.
void endReads(std::atomic<bool>& stop, std::thread& reader, const PictureReads& reads)
{
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (reads.whole.load() == 0 && std::chrono::steady_clock::now() < settled)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    reader.join();
    EXPECT_GE(reads.attempts.load(), 200);
    EXPECT_GT(reads.whole.load(), 0);
    EXPECT_EQ(reads.wrong.load(), 0);
}

// The device is reset again and again while an output's thread reads the
// picture it holds: a read either finds the whole downloaded picture (the
// surface it started on stays alive until it is done) or fails, never
// touches a surface the reset freed.
TEST_F(RendererFixture, AnotherThreadReadsItsPictureWhileTheDeviceIsReset)
{
    // Large enough that a freed surface's memory goes back to the system.
    constexpr int kW = 1280, kH = 720;
    constexpr uint32_t kColour = 0xFF336699u;
    const RenderObjectId picture = makeTarget(kW, kH, kColour);
    ASSERT_TRUE(renderer->DownloadTexture(picture));
    std::atomic<bool> stop{false};
    PictureReads reads;
    std::thread output([&] {
        std::vector<uint32_t> pixels(size_t(kW) * kH);
        while (!stop.load()) {
            int32_t w = 0, h = 0;
            if (!renderer->GetTextureSize(picture, &w, &h) || w != kW || h != kH)
                ++reads.wrong;
            readPictureOnce(*renderer, picture, kW, kH, kColour, pixels, reads);
        }
    });
    // Rounds until the reader has tried often (however slow the machine),
    // each one a reset and the picture drawn and downloaded again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int round = 0; (round < 200 || reads.attempts.load() < 200) && std::chrono::steady_clock::now() < deadline;
         ++round) {
        ASSERT_TRUE(renderer->ResetDevice());
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, picture));
        ASSERT_TRUE(renderer->Clear(kColour));
        ASSERT_TRUE(renderer->DownloadTexture(picture));
    }
    // On a crowded machine the reader may have met a reset every time; with
    // the picture left in place it must read it whole.
    endReads(stop, output, reads);
}

// An output's thread reads the picture it was handed while the render thread
// uploads frames of other kinds into the texture, which give up the
// downloaded picture: a float map puts its own read-back surface in its
// place, a video frame releases it. A read finds the whole picture or none.
TEST_F(RendererFixture, AnotherThreadReadsItsPictureWhileFramesOfOtherKindsReplaceIt)
{
    constexpr int kW = 8, kH = 4;
    constexpr uint32_t kColour = 0xFF336699u;
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(kW, kH, 0, 0, &picture));
    std::atomic<bool> stop{false};
    PictureReads reads;
    std::thread output([&] {
        std::vector<uint32_t> pixels(size_t(kW) * kH);
        while (!stop.load())
            readPictureOnce(*renderer, picture, kW, kH, kColour, pixels, reads);
    });
    FramePtr rgba = makeFrame(AV_PIX_FMT_RGBA, kW, kH);
    for (int y = 0; y < kH; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(rgba->data[0] + y * rgba->linesize[0]), kW, kColour);
    FramePtr video = makeFrame(AV_PIX_FMT_YUV420P, kW, kH);
    for (int k = 0; k < 3; ++k)
        std::memset(video->data[k], 128, size_t(video->linesize[k]) * (k == 0 ? kH : kH / 2));
    std::vector<float> coords(size_t(kW) * kH * 2, 0.5f);
    auto uploadMap = [&] {
        FramePtr map(av_frame_alloc());
        map->format = AV_PIX_FMT_NONE;
        map->width = kW;
        map->height = kH;
        map->data[0] = reinterpret_cast<uint8_t*>(coords.data());
        map->linesize[0] = kW * 8;
        EXPECT_EQ(renderer->UpdateTexture(map.get(), 0, nullptr, picture), 0);
    };
    auto uploadVideo = [&] {
        FramePtr frame(av_frame_clone(video.get()));
        EXPECT_EQ(renderer->UpdateTexture(frame.get(), 0, nullptr, picture), 0);
    };
    // Each round: the picture uploaded and downloaded, then frames of the
    // other kinds uploaded over it (a video frame last, which leaves the
    // texture without a downloaded picture of either kind).
    const std::vector<std::vector<std::function<void()>>> rounds = {{uploadVideo}, {uploadMap, uploadVideo}};
    size_t n = 0;
    auto round = [&] {
        FramePtr frame(av_frame_clone(rgba.get()));
        EXPECT_EQ(renderer->UpdateTexture(frame.get(), 0, nullptr, picture), 0);
        EXPECT_TRUE(renderer->DownloadTexture(picture));
        for (const std::function<void()>& upload : rounds[n++ % rounds.size()])
            upload();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((n < 400 || reads.attempts.load() < 200) && std::chrono::steady_clock::now() < deadline)
        round();
    // With the picture left in place the reader must read it whole.
    FramePtr last(av_frame_clone(rgba.get()));
    EXPECT_EQ(renderer->UpdateTexture(last.get(), 0, nullptr, picture), 0);
    EXPECT_TRUE(renderer->DownloadTexture(picture));
    endReads(stop, output, reads);
}

TEST(RendererKinds, AnotherKindReplacesTheProcessObject)
{
    D3D9SoftConfig::reset();
    CD3DRenderEx first(1);
    ASSERT_EQ(first.Init(0, 0, D3DCurrentThreadId()), 0);
    EXPECT_EQ(D3DRenderModule::direct3DKind(), 1);
    const int before = D3DRenderModule::direct3DCreations();
    CD3DRenderEx second(0);
    ASSERT_EQ(second.Init(0, 0, D3DCurrentThreadId()), 0);
    EXPECT_EQ(D3DRenderModule::direct3DKind(), 0);
    EXPECT_EQ(D3DRenderModule::direct3DCreations(), before + 1);
}

TEST(RendererAdapters, AdapterInformationOfTheSoftwareAdapter)
{
    D3D9SoftConfig::reset();
    EXPECT_EQ(D3DRenderModule::adapterCount(), 1u);
    ADAPTER_INFO info{};
    ASSERT_TRUE(D3DRenderModule::adapterInfo(0, &info));
    EXPECT_EQ(info.displayWidth, 1920);
    EXPECT_EQ(info.maxTextureWidth, 8192);
    EXPECT_EQ(info.deviceId[0], L'{');
    SysFreeString(info.description);
    SysFreeString(info.deviceId);
    EXPECT_FALSE(D3DRenderModule::adapterInfo(1, &info));
    EXPECT_FALSE(D3DRenderModule::adapterInfo(0, nullptr));
}

TEST_F(RendererFixture, FixedAnswersOfTheInteropSlots)
{
    EXPECT_TRUE(renderer->InitDxInterop());
    EXPECT_FALSE(renderer->SetSharedDevice(nullptr));
    EXPECT_EQ(renderer->CreateOutEffect(L"Other"), nullptr);
    RenderViewport viewport{1, 2, 3, 4}, back{};
    ASSERT_TRUE(renderer->SetViewport(&viewport));
    renderer->GetViewport(&back);
    EXPECT_EQ(back.height, 4);
    int32_t mode = 0;
    renderer->GetDrawMode(&mode);
    EXPECT_EQ(mode, DRAW_MODE_2D);
}

}

namespace {

TEST_F(RendererFixture, LostDeviceFailsPresentAndResetRebuildsTheChains)
{
    RenderObjectId display = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(5150, &display, 40, 30));
    renderer->device()->simulateLoss(true);
    EXPECT_EQ(renderer->Present(display), PRESENT_FAILED);
    ASSERT_TRUE(renderer->ResetDevice());
    IDirect3DSwapChain9* chain = renderer->swapChainOf(display);
    ASSERT_NE(chain, nullptr);
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(chain->GetBackBuffer(0, &back), S_OK);
    EXPECT_EQ(back->width(), 40u);
    EXPECT_EQ(back->height(), 30u);
    back->Release();
    EXPECT_EQ(renderer->Present(display), PRESENT_OK);
}

}
