// The idle redraw on the real Direct3D renderer (software device) presenting
// into an image window: with nothing changed since the last composition the
// kept picture is presented again instead of composing; any change to what a
// composition draws, and anything drawn that moves with time, composes.
#include "SoftwareWindowEngine.h"

#include "engine/OvPointRectMath.h"

#include <QImage>

#include <functional>

namespace {

constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 180;
constexpr uint32_t kBackColor = 0xff202040u;
constexpr int kColumns = 4;
constexpr int kRows = 3;

// What one idle redraw did.
struct Redraw {
    int composed = 0;
    int replayed = 0;
    int presented = 0;
};

class EndToEndKeptFrame : public SoftwareWindowEngine {
protected:
    void SetUp() override
    {
        startEngine(kWindowWidth, kWindowHeight);
        window = bindImageWindow(kBackColor);
        ASSERT_NE(window, nullptr);
        engine->SetVerticalSync(0);
        // A frame in the upper layer, then a wall of filled frames in the
        // lower one; the first of the wall lies under the upper frame.
        addFrame(OvPointRectMath::Rectangle(40, 30, 180, 110), 0xff20c020u, 1);
        for (int k = 0; k < kColumns * kRows; ++k)
            addFrame(OvPointRectMath::Rectangle(10 + 75 * (k % kColumns), 10 + 50 * (k / kColumns),
                                                70 + 75 * (k % kColumns), 50 + 50 * (k / kColumns)),
                     0xff000000u | (0x1f * (k + 1)) << 16 | 0x80u, 0);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(engine->RenderFrame());
        first = image->picture();
        ASSERT_EQ(first.pixel(20, 20), qRgb(0x1f, 0, 0x80)) << "the wall is drawn";
        ASSERT_EQ(first.pixel(50, 40), qRgb(0x20, 0xc0, 0x20)) << "the overlapping frame is on top";
    }
    void addFrame(const PointRect& place, uint32_t color, int32_t order)
    {
        IOrvaneFrame* frame = nullptr;
        ASSERT_EQ(engine->CreateFrame(&frame), S_OK);
        held.push_back(frame);
        const FRAME_PROPERTY property{color, 1, FRAME_MODEL_FILLED, 0.0f, 0, order, 0};
        frame->SetFrameInfo(&property);
        IOrvaneRenderItem* item = nullptr;
        ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
        held.push_back(item);
        item->SetSource(frame, &place, window, &place);
        frames.push_back(frame);
        items.push_back(item);
    }
    // Frames until the loop composes or presents its kept picture again.
    Redraw nextRedraw()
    {
        const int composed = engine->ComposedFrames(), replayed = engine->ReplayedFrames();
        const int presents = image->presentCount();
        for (int i = 0; i < 400 && engine->ComposedFrames() == composed && engine->ReplayedFrames() == replayed; ++i)
            EXPECT_TRUE(engine->RenderFrame());
        return {engine->ComposedFrames() - composed, engine->ReplayedFrames() - replayed,
                image->presentCount() - presents};
    }
    static void expectReplayed(const Redraw& redraw, const char* what)
    {
        EXPECT_EQ(redraw.replayed, 1) << what;
        EXPECT_EQ(redraw.composed, 0) << what;
        EXPECT_EQ(redraw.presented, 1) << what;
    }
    static void expectComposed(const Redraw& redraw, const char* what)
    {
        EXPECT_EQ(redraw.composed, 1) << what;
        EXPECT_EQ(redraw.replayed, 0) << what;
        EXPECT_EQ(redraw.presented, 1) << what;
    }

    IOrvaneRenderTarget* window = nullptr;
    std::vector<IOrvaneFrame*> frames;
    std::vector<IOrvaneRenderItem*> items;
    QImage first;
};

} // namespace

TEST_F(EndToEndKeptFrame, AnUnchangedIdleRedrawPresentsTheKeptPicture)
{
    for (int i = 0; i < 3; ++i) {
        const int64_t before = engine->LastComposedClock();
        expectReplayed(nextRedraw(), "idle redraw");
        EXPECT_GT(engine->LastComposedClock() - before, 1000) << "one redraw a second of frame clock";
        EXPECT_EQ(image->picture(), first) << "the kept picture is shown";
    }
}

// Each change after a kept picture was presented again composes, shows in
// that composition, and undone gives the first picture back; the loop then
// presents that picture again.
TEST_F(EndToEndKeptFrame, ChangesAfterAKeptPictureCompose)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
        bool alters;
    };
    const PointRect place = OvPointRectMath::Rectangle(10, 10, 70, 50);
    const PointRect moved = OvPointRectMath::Rectangle(250, 130, 310, 170);
    const Case cases[] = {
        {"frame colour", [&] { frames[1]->SetBorderColor(0xffffffffu); },
         [&] { frames[1]->SetBorderColor(0xff1f0080u); }, true},
        {"layer order", [&] { frames[0]->SetOrder(0); }, [&] { frames[0]->SetOrder(1); }, true},
        {"rectangle moved", [&] { items[1]->SetSource(frames[1], &moved, window, &moved); },
         [&] { items[1]->SetSource(frames[1], &place, window, &place); }, true},
        {"rectangle hidden", [&] { items[1]->SetVisible(0); }, [&] { items[1]->SetVisible(1); }, true},
        {"output colour", [&] { window->SetBackColor(int32_t(0xff000000u)); },
         [&] { window->SetBackColor(int32_t(kBackColor)); }, true},
        {"output size", [&] { image->setClientSize(kWindowWidth / 2, kWindowHeight / 2); },
         [&] { image->setClientSize(kWindowWidth, kWindowHeight); }, true},
        {"refresh asked", [&] { engine->RequestRefresh(); }, [&] { engine->RequestRefresh(); }, false},
    };
    expectReplayed(nextRedraw(), "before the changes");
    for (const Case& c : cases) {
        c.change();
        expectComposed(nextRedraw(), c.what);
        if (c.alters) {
            EXPECT_NE(image->picture(), first) << c.what;
        }
        c.undo();
        expectComposed(nextRedraw(), c.what);
        EXPECT_EQ(image->picture(), first) << c.what;
        expectReplayed(nextRedraw(), c.what);
        EXPECT_EQ(image->picture(), first) << c.what;
    }
}

// What moves with time is drawn anew at every idle redraw; once it is gone
// the kept picture is presented again.
TEST_F(EndToEndKeptFrame, WhatMovesWithTimeComposesEveryIdleRedraw)
{
    struct Case {
        const char* what;
        std::function<void(int32_t)> show;
    };
    const Case cases[] = {
        {"frame rate digits", [&](int32_t on) { frames[0]->SetFPSVisible(on); }},
        {"test output", [&](int32_t on) { window->SetTestOutput(on); }},
    };
    for (const Case& c : cases) {
        c.show(1);
        nextRedraw();
        for (int i = 0; i < 2; ++i)
            expectComposed(nextRedraw(), c.what);
        c.show(0);
        expectComposed(nextRedraw(), c.what);
        EXPECT_EQ(image->picture(), first) << c.what;
        expectReplayed(nextRedraw(), c.what);
    }
}
