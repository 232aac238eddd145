// Composition passes on the recording renderer: direct and intermediate canvas
// drawing, effect-chain parameter keys, test pixels, the sync test line and
// captures into files.
#include "FrameLoopTestSupport.h"

#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"
#include "engine/OvPointRectMath.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {
PointRect rect(double l, double t, double r, double b)
{
    return OvPointRectMath::Rectangle(l, t, r, b);
}

const EffectParamText* param(const DrawRequest& request, int key)
{
    auto it = request.params.find(key);
    return it == request.params.end() ? nullptr : &it->second;
}
} // namespace

class CompositionFixture : public FrameLoopFixture {
protected:
    CRenderItem* canvasItem(CRenderTarget* source, const PointRect& sourceRect, CRenderTarget* dest,
                            const PointRect& destRect)
    {
        IOrvaneRenderItem* item = nullptr;
        EXPECT_EQ(engine->CreateRenderItem(&item), S_OK);
        item->SetSource(source, &sourceRect, dest, &destRect);
        held.push_back(item);
        return static_cast<CRenderItem*>(item);
    }
};

TEST_F(CompositionFixture, UprightCanvasItemWithoutEffectsDrawsDirectly)
{
    CRenderTarget* screen = window();
    CRenderTarget* stage = canvas(1920, 1080);
    CRenderItem* item = canvasItem(stage, rect(0, 0, 960, 540), screen, rect(0, 0, 1920, 1080));
    frames(3);
    EXPECT_EQ(engine->RenderItems(CProgramListRender::LIST_CANVAS_TO_REAL).size(), 1u);
    EXPECT_EQ(item->WorkTexture(0), 0u);
    EXPECT_GE(renderer->count("SetCamera"), 1);
}

TEST_F(CompositionFixture, RotatedSourceRegionGoesThroughTheIntermediateTexture)
{
    CRenderTarget* screen = window();
    CRenderTarget* stage = canvas(1920, 1080);
    PointRect turned{};
    turned.pt[0] = {100, 0};
    turned.pt[1] = {200, 100};
    turned.pt[2] = {0, 100};
    turned.pt[3] = {100, 200};
    CRenderItem* item = canvasItem(stage, turned, screen, rect(10, 20, 410, 320));
    frames(3);
    ASSERT_NE(item->WorkTexture(0), 0u);
    int32_t w = 0, h = 0;
    item->GetWorkTextureSize(0, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    // The final picture lands on the destination corners.
    bool drawn = false;
    for (const auto& draw : renderer->draws)
        drawn = drawn || (draw.texture == item->WorkTexture(0) && draw.dest.pt[3].x == 410 && draw.dest.pt[3].y == 320);
    EXPECT_TRUE(drawn);
}

TEST_F(CompositionFixture, TranslucentItemAlsoUsesTheIntermediateTexture)
{
    CRenderTarget* screen = window();
    CRenderTarget* stage = canvas(1920, 1080);
    CRenderItem* item = canvasItem(stage, rect(0, 0, 100, 100), screen, rect(0, 0, 100, 100));
    VIDEO_PROPERTY half{0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    item->SetVideoProperty(&half);
    frames(3);
    EXPECT_NE(item->WorkTexture(0), 0u);
}

TEST_F(CompositionFixture, RealTextureThroughACanvasIsDrawnOnlyOntoWindows)
{
    CRenderTarget* screen = window();
    CRenderTarget* stage = canvas(1920, 1080);
    CRenderTarget* real = realTexture(320, 240);
    CRenderTarget* otherTarget = realTexture(640, 480);
    // The real texture placed on the canvas, and the canvas shown on a window and on another real texture.
    canvasItem(real, rect(0, 0, 320, 240), stage, rect(0, 0, 320, 240));
    canvasItem(stage, rect(0, 0, 640, 480), screen, rect(0, 0, 640, 480));
    canvasItem(stage, rect(0, 0, 640, 480), otherTarget, rect(0, 0, 640, 480));
    engine->SetAdaptFileFPS(0);
    frames(3);
    renderer->draws.clear();
    frames(1);
    int drawsOfReal = 0;
    for (const auto& draw : renderer->draws)
        drawsOfReal += draw.texture == real->TargetTexture() ? 1 : 0;
    EXPECT_EQ(drawsOfReal, 1) << "once onto the window, never into the other real texture";
}

// A window over which a real texture is drawn whole, opaque and without its
// alpha (a cut at full opacity) is not cleared first: every pixel of it is
// drawn over. Any other texture leaves the window cleared, and so does a
// covering texture that fails to draw, after the failure.
TEST_F(CompositionFixture, AWindowIsClearedUnlessARealTextureCoversItWholeAndOpaque)
{
    struct Case {
        const char* name;
        PointRect dest;
        int32_t alphaChannel;
        float alpha;
        bool drawFails;
        bool cleared;
    } cases[] = {
        {"covering", rect(0, 0, 640, 480), 0, 1.0f, false, false},
        {"covering, larger than the window", rect(-10, -10, 650, 490), 0, 1.0f, false, false},
        {"with its alpha", rect(0, 0, 640, 480), 1, 1.0f, false, true},
        {"half transparent", rect(0, 0, 640, 480), 0, 0.5f, false, true},
        {"over part of the window", rect(0, 0, 640, 479), 0, 1.0f, false, true},
        {"covering, but it fails to draw", rect(0, 0, 640, 480), 0, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        CRenderTarget* screen = window(640, 480);
        CRenderTarget* real = realTexture(640, 480);
        CRenderItem* item = canvasItem(real, PointRect{}, screen, c.dest);
        item->SetAlphaChannelEnabled(c.alphaChannel);
        VIDEO_PROPERTY look{c.alpha, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        item->SetVideoProperty(&look);
        engine->SetAdaptFileFPS(0);
        frames(3);
        ASSERT_NE(screen->TargetTexture(), 0u) << c.name;
        ASSERT_NE(real->TargetTexture(), 0u) << c.name;
        renderer->failingTexture = c.drawFails ? real->TargetTexture() : 0;
        renderer->clears.clear();
        renderer->draws.clear();
        frames(1);
        size_t coverDraw = renderer->draws.size();
        for (size_t i = 0; i < renderer->draws.size(); ++i)
            if (renderer->draws[i].texture == real->TargetTexture())
                coverDraw = std::min(coverDraw, i);
        ASSERT_LT(coverDraw, renderer->draws.size()) << c.name << ": the texture is drawn";
        int windowClears = 0, clearsAfterTheDraw = 0, textureClears = 0;
        for (const auto& clear : renderer->clears) {
            if (clear.kind == RENDER_TARGET_DISPLAY && clear.target == screen->TargetTexture()) {
                ++windowClears;
                clearsAfterTheDraw += clear.drawsBefore > coverDraw ? 1 : 0;
            }
            if (clear.kind == RENDER_TARGET_TEXTURE && clear.target == real->TargetTexture())
                ++textureClears;
        }
        EXPECT_EQ(windowClears, c.cleared ? 1 : 0) << c.name;
        EXPECT_EQ(clearsAfterTheDraw, c.drawFails ? 1 : 0) << c.name;
        EXPECT_EQ(textureClears, 1) << c.name << ": the texture itself is cleared";
        renderer->failingTexture = 0;
        item->SetVisible(0);
        frames(1);
    }
}

TEST_F(CompositionFixture, EffectChainParameterKeys)
{
    CRenderTarget* screen = window();
    CRenderTarget* stage = canvas(1920, 1080);
    CRenderItem* item = canvasItem(stage, rect(0, 0, 1920, 1080), screen, rect(0, 0, 800, 600));
    IOrvaneEffectInstance* effect = nullptr;
    ASSERT_EQ(engine->CreateEffectInstance(L"Wheel", &effect), S_OK);
    held.push_back(effect);
    effect->SetParam(L"alpha", 0, L"0.5");
    effect->SetParam(L"count", 2, L"3");
    effect->SetParam(L"tint", 5, L"1,0,0,1");
    std::vector<uint32_t> pixels(4 * 4, 0xff00ff00u);
    MEMORY_IMAGE_INFO cover{0, static_cast<int32_t>(pixels.size() * 4), reinterpret_cast<const uint8_t*>(pixels.data()), 4, 4};
    effect->SetCoverImage(&cover);
    item->AddEffect(effect);
    item->SetEffectEnabled(effect, 1);
    frames(3);
    std::vector<DrawRequest> wheel;
    for (const DrawRequest& request : renderer->drawRequests())
        if (request.effect == "Wheel")
            wheel.push_back(request);
    ASSERT_FALSE(wheel.empty());
    const DrawRequest& r = wheel.back();
    EXPECT_EQ(r.technique, "main");
    ASSERT_NE(param(r, 40), nullptr);
    EXPECT_EQ(param(r, 40)->name, "alpha");
    EXPECT_EQ(param(r, 40)->type, "FLOAT");
    EXPECT_EQ(param(r, 41)->name, "count");
    EXPECT_EQ(param(r, 41)->type, "INT");
    EXPECT_EQ(param(r, 42)->type, "FLOAT4");
    EXPECT_EQ(param(r, 43)->name, "g_Long");
    EXPECT_EQ(param(r, 43)->value, "800.000000");
    EXPECT_EQ(param(r, 44)->name, "g_Wide");
    EXPECT_EQ(param(r, 44)->value, "600.000000");
    EXPECT_EQ(param(r, 45)->name, "clock");
    EXPECT_EQ(param(r, 45)->type, "INT");
    ASSERT_NE(param(r, 46), nullptr);
    EXPECT_EQ(param(r, 46)->name, "coverImage");
    EXPECT_EQ(param(r, 46)->type, "TEXTURE");
    EXPECT_NE(item->WorkTexture(1), 0u) << "the effect drew into the second work texture";
}

TEST_F(CompositionFixture, EffectOutputSizeCarriesThroughTheChainAndDisabledEffectsAreSkipped)
{
    CRenderTarget* screen = window();
    CRenderTarget* stage = canvas(1920, 1080);
    CRenderItem* item = canvasItem(stage, rect(0, 0, 1920, 1080), screen, rect(0, 0, 800, 600));
    IOrvaneEffectInstance* small = nullptr;
    IOrvaneEffectInstance* next = nullptr;
    IOrvaneEffectInstance* off = nullptr;
    engine->CreateEffectInstance(L"Blur", &small);
    engine->CreateEffectInstance(L"Glow", &next);
    engine->CreateEffectInstance(L"Never", &off);
    held.insert(held.end(), {small, next, off});
    small->SetOutputSize(100, 50);
    for (IOrvaneEffectInstance* e : {small, next, off})
        item->AddEffect(e);
    item->SetEffectEnabled(small, 1);
    item->SetEffectEnabled(next, 1);
    frames(3);
    int blur = 0, glow = 0;
    for (const DrawRequest& request : renderer->drawRequests()) {
        EXPECT_NE(request.effect, "Never");
        if (request.effect == "Blur" || request.effect == "Glow") {
            (request.effect == "Blur" ? blur : glow)++;
            EXPECT_EQ(param(request, 40)->value, "100.000000");
            EXPECT_EQ(param(request, 41)->value, "50.000000");
        }
    }
    EXPECT_GT(blur, 0);
    EXPECT_GT(glow, 0);
}

TEST_F(CompositionFixture, HeartbeatPixelsInEverySpliceCell)
{
    CRenderTarget* screen = window(1920, 1080);
    screen->SetPreventCrash(1);
    screen->SetSpliceMode(2, 2);
    frames(2);
    renderer->fills.clear();
    const uint8_t heartbeat = CProgramListRender::HeartbeatValue();
    engine->DrawTestSignals(screen);
    ASSERT_EQ(renderer->fills.size(), 4u);
    const int32_t expected[4][2] = {{959, 0}, {1919, 0}, {959, 540}, {1919, 540}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(renderer->fills[i].rect.x1, expected[i][0]);
        EXPECT_EQ(renderer->fills[i].rect.y1, expected[i][1]);
        EXPECT_EQ(renderer->fills[i].rect.x2 - renderer->fills[i].rect.x1, 1);
        EXPECT_EQ(renderer->fills[i].color, 0xff004d4bu | (uint32_t(heartbeat) << 16));
    }
    EXPECT_EQ(CProgramListRender::HeartbeatValue(), (heartbeat + 3) % 255);
}

TEST_F(CompositionFixture, IdentificationPixelCarriesDisplayNumberAndFrameClock)
{
    CRenderTarget* screen = window(1920, 1080);
    screen->SetSyncTimestamp(1);
    screen->SetOutputDisplayNo(3);
    frames(2);
    engine->UpdateFrameClock(98765432);
    renderer->fills.clear();
    engine->DrawTestSignals(screen);
    ASSERT_EQ(renderer->fills.size(), 1u);
    EXPECT_EQ(renderer->fills[0].rect.x1, 1918);
    EXPECT_EQ(renderer->fills[0].rect.y1, 0);
    EXPECT_EQ(renderer->fills[0].color, 0xff030a78u);
}

TEST_F(CompositionFixture, SyncTestLineAtTheFrameIndexPosition)
{
    CRenderTarget* screen = window(1920, 1080);
    screen->SetTestOutput(1);
    screen->SetTestLineDirect(0);
    engine->SetOutputFrameRate(50);
    frames(2);
    engine->UpdateFrameClock(123495);  // 495 ms into its second: frame index 25
    renderer->polygons.clear();
    engine->DrawTestOverlays();
    ASSERT_FALSE(renderer->polygons.empty());
    const auto& line = renderer->polygons.front();
    EXPECT_EQ(line.style.color, 0xff00ff00u);
    EXPECT_EQ(line.style.width, 6u);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_DOUBLE_EQ(line.points[0].x, 25 * 1920.0 / 50);
    EXPECT_DOUBLE_EQ(line.points[1].x, 25 * 1920.0 / 50);
    EXPECT_TRUE(engine->Statistics().HistoryOn());
}

TEST_F(CompositionFixture, RateDisplayOfOneHundredTwentyFiveDrawsOnlyTheUnits)
{
    CRenderTarget* screen = window(1920, 1080);
    frames(2);
    renderer->draws.clear();
    engine->DrawTwoDigits(125, rect(0, 0, 11, 20), rect(20, 0, 31, 20), false);
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_EQ(renderer->draws[0].texture, engine->BuiltInPicture(232));  // digit 5
    (void)screen;
}

TEST_F(CompositionFixture, CaptureOfACanvasWritesPngForAPngName)
{
    QTemporaryDir dir;
    CRenderTarget* stage = canvas(1920, 1080);
    frames(2);
    const std::wstring path = QDir(dir.path()).filePath(QStringLiteral("shot.png")).toStdWString();
    IOrvaneRenderObject* objects[1] = {stage};
    PointRect rects[1] = {rect(0, 0, 64, 32)};
    ASSERT_EQ(engine->Capture(objects, rects, 1, 0, 0, path.c_str()), S_OK);
    frames(1);
    QFile file(QString::fromStdWString(path));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((!file.exists() || file.size() < 33) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 24);
    EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(static_cast<uint8_t>(bytes[19]), 64);  // width in IHDR
    EXPECT_EQ(static_cast<uint8_t>(bytes[23]), 32);  // height
}

// A host's capture that does not wait: its outcome comes once, written or
// not, also for a request nothing can be drawn for and for one the engine
// drops as it stops.
TEST_F(CompositionFixture, AnUnwaitedCaptureTellsItsOutcomeOnce)
{
    struct Case {
        const char* name;
        PointRect rect;
        bool served;
        HRESULT outcome;
    };
    const Case cases[] = {
        {"drawn and written", rect(0, 0, 64, 32), true, S_OK},
        {"nothing to draw", rect(0, 0, 0, 0), true, E_FAIL},
        {"dropped as the engine stops", rect(0, 0, 64, 32), false, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        CRenderTarget* stage = canvas(1920, 1080);
        frames(2);
        const QString path = QDir(dir.path()).filePath(QStringLiteral("shot.jpg"));
        IOrvaneRenderObject* objects[1] = {stage};
        PointRect rects[1] = {c.rect};
        std::mutex lock;
        std::vector<HRESULT> outcomes;
        // From the host's thread, which returns before any frame ran.
        std::thread host([&] {
            EXPECT_EQ(engine->CaptureAsync(objects, rects, 1, 0, 0, path.toStdWString().c_str(),
                                           [&](HRESULT result) {
                                               std::lock_guard<std::mutex> hold(lock);
                                               outcomes.push_back(result);
                                           }),
                      S_OK);
        });
        host.join();
        if (c.served)
            frames(1);
        else
            engine->DetachRenderThread();
        const auto told = [&] {
            std::lock_guard<std::mutex> hold(lock);
            return !outcomes.empty();
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!told() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(outcomes, std::vector<HRESULT>{c.outcome});
        EXPECT_EQ(QFile::exists(path), c.outcome == S_OK);
        if (!c.served)
            break;  // the engine no longer runs
    }
}

// A window's owner that cannot wait for a frame hands the window over: the
// call returns at once, the next frame releases the window's swap chain and
// only then tells the owner, once, that the window may go; nothing is
// presented to it after. An engine that stops first tells it too, since it
// presents nothing more.
TEST_F(CompositionFixture, AWindowHandedOverIsToldGoneOnceNothingIsPresentedToIt)
{
    for (const bool engineStops : {false, true}) {
        SCOPED_TRACE(engineStops ? "the engine stopping" : "the next frame");
        IOrvaneRenderTarget* window = nullptr;
        ASSERT_EQ(engine->CreateRenderTarget(&window), S_OK);
        window->BindWindow(static_cast<HWND>(0x1234));
        frames(2);
        const RenderObjectId chain = static_cast<CRenderTarget*>(window)->TargetTexture();
        ASSERT_NE(chain, 0u) << "the window is presented to";
        const std::string presented = "Present(" + std::to_string(chain) + ")";
        ASSERT_GT(renderer->count(presented), 0);
        std::atomic<int> told{0};
        std::atomic<int> releasedWhenTold{-1};
        const std::string released = "ReleaseDisplayTarget(" + std::to_string(chain) + ")";
        // From the host's thread, joined before any frame runs: a removal
        // that waited would never return.
        std::thread host([&] {
            EXPECT_EQ(engine->RemoveRenderTargetAsync(window,
                                                      [&] {
                                                          releasedWhenTold = renderer->count(released);
                                                          ++told;
                                                      }),
                      S_OK);
            window->Release();
        });
        host.join();
        EXPECT_EQ(told.load(), 0) << "nothing is told before the render thread takes the removal";
        if (engineStops) {
            engine->DetachRenderThread();
            EXPECT_EQ(told.load(), 1);
            break;  // the engine no longer runs
        }
        frames(1);
        EXPECT_EQ(told.load(), 1);
        EXPECT_EQ(releasedWhenTold.load(), 1) << "the swap chain went before the owner was told";
        renderer->clearCalls();
        frames(2);
        EXPECT_EQ(renderer->count(presented), 0) << "nothing presented to the window after";
        EXPECT_EQ(told.load(), 1) << "told once";
    }
}

TEST_F(CompositionFixture, CaptureRefusesBadRequestsAtOnce)
{
    CRenderTarget* stage = canvas(100, 100);
    std::vector<IOrvaneRenderObject*> objects(33, stage);
    std::vector<PointRect> rects(33, rect(0, 0, 10, 10));
    EXPECT_EQ(engine->Capture(objects.data(), rects.data(), 33, 0, 0, L"/tmp/x.jpg"), E_FAIL);
    EXPECT_EQ(engine->Capture(objects.data(), nullptr, 1, 0, 0, L"/tmp/x.jpg"), E_FAIL);
    EXPECT_EQ(engine->Capture(objects.data(), rects.data(), 0, 0, 0, L"/tmp/x.jpg"), E_FAIL);
    EXPECT_EQ(engine->Capture(objects.data(), rects.data(), 1, 0, 0, L"/etc/hostname/x.jpg"), E_FAIL);
}

TEST_F(CompositionFixture, UnhandledParameterTypeIsReportedOnceAndKeepsItsKey)
{
    CRenderTarget* screen = window();
    CRenderTarget* stage = canvas(1920, 1080);
    CRenderItem* item = canvasItem(stage, rect(0, 0, 1920, 1080), screen, rect(0, 0, 800, 600));
    IOrvaneEffectInstance* effect = nullptr;
    ASSERT_EQ(engine->CreateEffectInstance(L"Odd", &effect), S_OK);
    held.push_back(effect);
    effect->SetParam(L"strange", 9, L"1");
    item->AddEffect(effect);
    item->SetEffectEnabled(effect, 1);
    engine->SetAdaptFileFPS(0);
    const int logsBefore = callback.logs.load();
    frames(5);
    EXPECT_EQ(callback.logs.load() - logsBefore, 1) << "one report, not one per frame";
    bool found = false;
    for (const DrawRequest& r : renderer->drawRequests())
        if (r.effect == "Odd") {
            found = true;
            ASSERT_NE(param(r, 40), nullptr);
            EXPECT_EQ(param(r, 40)->name, "strange");
            EXPECT_EQ(param(r, 41)->name, "g_Long");
        }
    EXPECT_TRUE(found);
}

namespace {
int drawsOf(const DetailRecordingRender& r, RenderObjectId texture)
{
    int n = 0;
    for (const auto& d : r.draws)
        n += d.texture == texture ? 1 : 0;
    return n;
}
} // namespace

TEST_F(CompositionFixture, FrameHandlesAlwaysAndStatusIconsOnlyOnWideFrames)
{
    CRenderTarget* screen = window(1920, 1080);
    IOrvaneFrame* frame = nullptr;
    ASSERT_EQ(engine->CreateFrame(&frame), S_OK);
    held.push_back(frame);
    const FRAME_PROPERTY property{0xffffffffu, 1, FRAME_MODEL_FILLED, 0.0f, 0x1 | 0x40 | 0x10, 0, 3};
    frame->SetFrameInfo(&property);
    IOrvaneRenderItem* item = nullptr;
    ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
    held.push_back(item);
    const PointRect narrow = rect(100, 100, 220, 300);  // top edge 120 pixels
    item->SetSource(frame, &narrow, screen, &narrow);
    engine->SetAdaptFileFPS(0);
    frames(3);
    ASSERT_EQ(engine->RenderItems(CProgramListRender::LIST_FRAME_TO_WINDOW).size(), 1u);
    renderer->draws.clear();
    frames(1);
    EXPECT_EQ(drawsOf(*renderer, engine->BuiltInPicture(214)), 7);
    EXPECT_EQ(drawsOf(*renderer, engine->BuiltInPicture(248)), 1) << "handle 3 is under the pointer";
    EXPECT_EQ(drawsOf(*renderer, engine->BuiltInPicture(222)), 0);
    EXPECT_EQ(drawsOf(*renderer, engine->BuiltInPicture(225)), 0);

    const PointRect wide = rect(100, 100, 400, 300);
    item->SetSource(frame, &wide, screen, &wide);
    frames(1);
    renderer->draws.clear();
    frames(1);
    EXPECT_EQ(drawsOf(*renderer, engine->BuiltInPicture(222)), 1) << "position 1: flag 0x40";
    EXPECT_EQ(drawsOf(*renderer, engine->BuiltInPicture(225)), 1) << "next position: flag 0x10";
}
