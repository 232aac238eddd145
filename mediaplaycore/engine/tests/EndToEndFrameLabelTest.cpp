// Frame labels on the real Direct3D renderer (software device) presenting
// into an image window: a label drawn again from its texture shows the same
// pixels as when it was written, a renamed label shows its new text, and a
// label written afresh after its texture was given back looks as before.
#include "SoftwareWindowEngine.h"

#include "engine/CRenderFrame.h"
#include "engine/OvPointRectMath.h"
#include "support/OvTestPaths.h"

#include <QImage>

#include <functional>

namespace {

constexpr int kLabelWindowWidth = 640;
constexpr int kLabelWindowHeight = 360;

class EndToEndFrameLabel : public SoftwareWindowEngine {
protected:
    void SetUp() override
    {
        startEngine(kLabelWindowWidth, kLabelWindowHeight);
        window = bindImageWindow(0xff202040u);
        ASSERT_NE(window, nullptr);
        engine->SetAdaptFileFPS(0);
        engine->SetVerticalSync(0);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(engine->CreateFrame(&frames[i]), S_OK);
            held.push_back(frames[i]);
            IOrvaneRenderItem* item = nullptr;
            ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
            held.push_back(item);
            items[i] = item;
            const PointRect place = OvPointRectMath::Rectangle(40 + 200 * i, 100, 200 + 200 * i, 200);
            item->SetSource(frames[i], &place, window, &place);
        }
        frames[0]->AddElement(L"Screen1", 16, 0xffffffffu, 0x00ffffffu, 90, 28, 1, 3, 3);
        frames[1]->AddElement(L"Screen1", 16, 0xffffffffu, 0x00ffffffu, 90, 28, 1, 3, 3);
        frames[2]->AddElement(L"投影 2", 16, 0xffffff00u, 0xff003000u, 90, 28, 1, 1, 4);
    }
    QImage picture(int count = 1)
    {
        const int before = image->presentCount();
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(engine->RenderFrame());
        EXPECT_GT(image->presentCount(), before);
        return image->picture();
    }
    // Pixels inside a label's box that are not the window's background.
    static int written(const QImage& picture, int left, int top)
    {
        int n = 0;
        for (int y = top; y < top + 28; ++y)
            for (int x = left; x < left + 90; ++x)
                n += picture.pixel(x, y) != qRgb(0x20, 0x20, 0x40) ? 1 : 0;
        return n;
    }
    static QImage box(const QImage& picture, int left, int top) { return picture.copy(left, top, 90, 28); }

    IOrvaneFrame* frames[3] = {};
    IOrvaneRenderItem* items[3] = {};
    IOrvaneRenderTarget* window = nullptr;
};

} // namespace

TEST_F(EndToEndFrameLabel, LabelsDrawnFromTheirTexturesKeepTheirPixels)
{
    const QImage first = picture(2);
    first.save(OvTest::buildDir() + QStringLiteral("/frame_labels.png"));
    // Centred labels of 90 x 28 in frames of 160 x 100: at (75, 136) and (275, 136).
    EXPECT_GT(written(first, 75, 136), 20) << "the name is written";
    EXPECT_EQ(box(first, 75, 136), box(first, 275, 136)) << "two frames of one name show one picture";
    // Top left in its frame, on its own opaque back colour.
    EXPECT_EQ(first.pixel(445, 105), qRgb(0, 0x30, 0));

    const QImage again = picture(3);
    EXPECT_EQ(again, first) << "labels drawn from their textures look as when they were written";

    frames[0]->SetElementText(L"Screen1", L"Screen8");
    const QImage renamed = picture();
    EXPECT_NE(box(renamed, 75, 136), box(first, 75, 136)) << "the new name shows";
    EXPECT_EQ(box(renamed, 275, 136), box(first, 275, 136));
    frames[0]->SetElementText(L"Screen8", L"Screen1");
    EXPECT_EQ(picture(), first) << "the name the other frame kept is drawn from its texture";
    // The texture of "Screen8" is given back after a few frames; written
    // afresh the name looks as it did.
    picture(int(OvFrameLabelCache::kKeptCompositions) + 1);
    frames[0]->SetElementText(L"Screen1", L"Screen8");
    EXPECT_EQ(picture(), renamed);
}

TEST_F(EndToEndFrameLabel, AnItemGivenAnotherFrameShowsThatFramesLabel)
{
    const QImage first = picture(2);
    ASSERT_GT(written(first, 75, 136), 20);
    ASSERT_NE(first.pixel(45, 105), qRgb(0, 0x30, 0));

    // The first item now shows the third frame in its own place: that
    // frame's top-left label on its back colour, and no centred name.
    const PointRect place = OvPointRectMath::Rectangle(40, 100, 200, 200);
    ASSERT_EQ(items[0]->SetSource(frames[2], &place, window, &place), S_OK);
    const QImage swapped = picture();
    EXPECT_EQ(swapped.pixel(45, 105), qRgb(0, 0x30, 0)) << "the other frame's label shows";
    EXPECT_EQ(written(swapped, 75, 136), 0) << "the first frame's name is gone";
    EXPECT_EQ(box(swapped, 275, 136), box(first, 275, 136)) << "the second item is untouched";

    ASSERT_EQ(items[0]->SetSource(frames[0], &place, window, &place), S_OK);
    EXPECT_EQ(picture(), first) << "given its frame back, the item looks as before";
}

// A composition that finds nothing changed keeps its index of frames and
// the state each frame was drawn with. Every change to what that index
// reads shows in the next composition, and undoing it gives the first
// picture back.
TEST_F(EndToEndFrameLabel, ChangesAfterAnUnchangedCompositionShow)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const PointRect second = OvPointRectMath::Rectangle(240, 100, 400, 200);
    IOrvaneRenderItem* added = nullptr;
    const Case cases[] = {
        {"border colour", [&] { frames[0]->SetBorderColor(0xffff0000u); },
         [&] { frames[0]->SetBorderColor(0xffffffffu); }},
        {"border width", [&] { frames[0]->SetBorderWidth(6); }, [&] { frames[0]->SetBorderWidth(1); }},
        {"frame model", [&] {
             FRAME_PROPERTY p{0xff00ff00u, 1, FRAME_MODEL_FILLED, 0.0f, 0, 0, 0};
             frames[0]->SetFrameInfo(&p);
         },
         [&] {
             FRAME_PROPERTY p{0xffffffffu, 1, FRAME_MODEL_OUTLINE, 0.0f, 0, 0, 0};
             frames[0]->SetFrameInfo(&p);
         }},
        {"label hidden", [&] { frames[0]->SetElementVisible(L"Screen1", 0); },
         [&] { frames[0]->SetElementVisible(L"Screen1", 1); }},
        {"label colours", [&] { frames[2]->SetElementColors(L"投影 2", 0xffffff00u, 0xff300000u); },
         [&] { frames[2]->SetElementColors(L"投影 2", 0xffffff00u, 0xff003000u); }},
        {"label added", [&] { frames[1]->AddElement(L"New", 16, 0xffffffffu, 0xff0000ffu, 40, 20, 1, 1, 4); },
         [&] { frames[1]->RemoveElement(L"New"); }},
        {"item hidden", [&] { items[1]->SetVisible(0); }, [&] { items[1]->SetVisible(1); }},
        {"item added", [&] {
             ASSERT_EQ(engine->CreateRenderItem(&added), S_OK);
             const PointRect place = OvPointRectMath::Rectangle(20, 20, 120, 60);
             added->SetSource(frames[2], &place, window, &place);
         },
         [&] {
             engine->RemoveRenderItem(added);
             added->Release();
             added = nullptr;
         }},
        {"item moved", [&] {
             const PointRect moved = OvPointRectMath::Rectangle(240, 220, 400, 320);
             items[1]->SetSource(frames[1], &moved, window, &moved);
         },
         [&] { items[1]->SetSource(frames[1], &second, window, &second); }},
    };
    const QImage first = picture(2);
    ASSERT_EQ(picture(2), first) << "an unchanged composition draws the same";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const QImage changed = picture();
        EXPECT_NE(changed, first) << "the change shows";
        EXPECT_EQ(picture(2), changed) << "and stays while nothing else changes";
        c.undo();
        EXPECT_EQ(picture(), first) << "undone, the first picture is back";
    }
}

// Frames on a canvas shown in the window: a change to one of them after an
// unchanged composition shows, the other frames stay as they were, and
// undoing it gives the first picture back.
TEST_F(EndToEndFrameLabel, ChangesToOneFrameOnACanvasShow)
{
    IOrvaneRenderTarget* canvas = nullptr;
    ASSERT_EQ(engine->CreateRenderTarget(&canvas), S_OK);
    held.push_back(canvas);
    canvas->BindCanvas();
    canvas->SetSize(kLabelWindowWidth, kLabelWindowHeight);
    IOrvaneRenderItem* view = nullptr;
    ASSERT_EQ(engine->CreateRenderItem(&view), S_OK);
    held.push_back(view);
    const PointRect whole = OvPointRectMath::Rectangle(0, 0, kLabelWindowWidth, kLabelWindowHeight);
    ASSERT_EQ(view->SetSource(canvas, &whole, window, &whole), S_OK);
    for (int i = 0; i < 3; ++i) {
        const PointRect place = OvPointRectMath::Rectangle(40 + 200 * i, 100, 200 + 200 * i, 200);
        ASSERT_EQ(items[i]->SetSource(frames[i], &place, canvas, &place), S_OK);
    }
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const PointRect first = OvPointRectMath::Rectangle(40, 100, 200, 200);
    const Case cases[] = {
        {"label colours", [&] { frames[0]->SetElementColors(L"Screen1", 0xffff0000u, 0xff000080u); },
         [&] { frames[0]->SetElementColors(L"Screen1", 0xffffffffu, 0x00ffffffu); }},
        {"label renamed", [&] { frames[0]->SetElementText(L"Screen1", L"Screen8"); },
         [&] { frames[0]->SetElementText(L"Screen8", L"Screen1"); }},
        {"item moved", [&] {
             const PointRect moved = OvPointRectMath::Rectangle(40, 220, 200, 320);
             items[0]->SetSource(frames[0], &moved, canvas, &moved);
         },
         [&] { items[0]->SetSource(frames[0], &first, canvas, &first); }},
        {"item hidden", [&] { items[0]->SetVisible(0); }, [&] { items[0]->SetVisible(1); }},
    };
    const QImage shown = picture(2);
    ASSERT_GT(written(shown, 75, 136), 20) << "the frames show through the canvas";
    ASSERT_EQ(picture(2), shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const QImage changed = picture();
        EXPECT_NE(changed, shown) << "the change shows";
        EXPECT_EQ(changed.copy(240, 0, 400, kLabelWindowHeight), shown.copy(240, 0, 400, kLabelWindowHeight))
            << "the other frames stay as they were";
        EXPECT_EQ(picture(2), changed) << "and stays while nothing else changes";
        c.undo();
        EXPECT_EQ(picture(), shown) << "undone, the first picture is back";
    }
}
