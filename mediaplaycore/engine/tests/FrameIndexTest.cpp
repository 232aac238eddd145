// The frames drawn on a canvas and on a window after items are taken out of
// the frame lists in batches, alone or with other changes in the same frame:
// exactly the frames still listed, in list order within each pass, each with
// its present colour and place.
#include "FrameLoopTestSupport.h"

#include "engine/CRenderItem.h"
#include "engine/OvPointRectMath.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kFramesEach = 30;

struct ShownFrameItem {
    IOrvaneRenderItem* item = nullptr;
    IOrvaneFrame* frame = nullptr;
    bool onCanvas = false;
    uint32_t color = 0;
    int32_t order = 0;
    PointRect place{};
    bool listed = true;
};

class FrameIndexFixture : public FrameLoopFixture {
protected:
    void SetUp() override
    {
        FrameLoopFixture::SetUp();
        screen = window(1920, 1080);
        wall = canvas(1920, 1080);
        IOrvaneRenderItem* view = nullptr;
        ASSERT_EQ(engine->CreateRenderItem(&view), S_OK);
        held.push_back(view);
        const PointRect whole = OvPointRectMath::Rectangle(0, 0, 1920, 1080);
        view->SetSource(wall, &whole, screen, &whole);
        for (int k = 0; k < 2 * kFramesEach; ++k)
            add(k % 2 == 0, k);
        engine->SetAdaptFileFPS(0);  // composes every frame
        frames(2);
    }
    void add(bool onCanvas, int k)
    {
        ShownFrameItem shown;
        shown.onCanvas = onCanvas;
        shown.color = 0xff000000u | uint32_t(k + 1);
        shown.order = k / 2 % 2;
        shown.place = OvPointRectMath::Rectangle(10 * k, 5 * k, 10 * k + 40, 5 * k + 30);
        ASSERT_EQ(engine->CreateFrame(&shown.frame), S_OK);
        held.push_back(shown.frame);
        ASSERT_EQ(engine->CreateRenderItem(&shown.item), S_OK);
        held.push_back(shown.item);
        setLook(shown);
        shown.item->SetSource(shown.frame, &shown.place, onCanvas ? wall : screen, &shown.place);
        shown_.push_back(shown);
    }
    static void setLook(const ShownFrameItem& shown)
    {
        const FRAME_PROPERTY property{shown.color, 1, FRAME_MODEL_FILLED, 0.0f, 0, shown.order, 0};
        shown.frame->SetFrameInfo(&property);
    }
    void takeOut(const std::function<bool(size_t)>& which)
    {
        for (size_t k = 0; k < shown_.size(); ++k)
            if (shown_[k].listed && which(k)) {
                ASSERT_EQ(engine->RemoveRenderItem(shown_[k].item), S_OK);
                shown_[k].listed = false;
            }
    }
    // The colours and top-left corners of the frame shapes one composition
    // draws, and those expected: the canvas's frames by pass, then the
    // window's, each pass in list order.
    std::string drawn()
    {
        frames(1);
        renderer->shapes.clear();
        frames(1);
        std::string text;
        for (const auto& shape : renderer->shapes)
            text += describe(shape.color, shape.quad);
        return text;
    }
    std::string expected() const
    {
        std::string text;
        for (bool onCanvas : {true, false})
            for (int32_t order : {0, 1})
                for (const ShownFrameItem& shown : listOrder())
                    if (shown.onCanvas == onCanvas && shown.order == order)
                        text += describe(shown.color, shown.place);
        return text;
    }
    // The listed items in the order the engine lists them: taken out ones
    // leave no gap, added ones come last.
    std::vector<ShownFrameItem> listOrder() const
    {
        std::vector<ShownFrameItem> listed;
        for (const ShownFrameItem& shown : shown_)
            if (shown.listed)
                listed.push_back(shown);
        return listed;
    }
    static std::string describe(uint32_t color, const PointRect& quad)
    {
        return std::to_string(color & 0xffffffu) + "@" + std::to_string(int(quad.pt[0].x)) + ","
            + std::to_string(int(quad.pt[0].y)) + " ";
    }

    CRenderTarget* screen = nullptr;
    CRenderTarget* wall = nullptr;
    std::vector<ShownFrameItem> shown_;
};
} // namespace

TEST_F(FrameIndexFixture, BatchRemovalsDrawExactlyTheFramesLeft)
{
    ASSERT_EQ(drawn(), expected()) << "the whole wall";
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"every third taken out", [&] { takeOut([](size_t k) { return k % 3 == 0; }); }},
        {"taken out, a frame recoloured and an item moved",
         [&] {
             takeOut([](size_t k) { return k % 5 == 1; });
             ShownFrameItem& recoloured = shown_[2];
             recoloured.color = 0xff00ff00u;
             setLook(recoloured);
             ShownFrameItem& moved = shown_[7];
             moved.place = OvPointRectMath::Rectangle(900, 700, 960, 740);
             moved.item->SetSource(moved.frame, &moved.place, moved.onCanvas ? wall : screen, &moved.place);
         }},
        {"taken out, one frame changing pass",
         [&] {
             takeOut([](size_t k) { return k % 7 == 4; });
             ShownFrameItem& other = shown_[8];
             other.order = 1 - other.order;
             setLook(other);
         }},
        {"taken out and one added", [&] {
             takeOut([](size_t k) { return k == 10 || k == 11; });
             add(false, 2 * kFramesEach);
         }},
        {"all but the last two taken out", [&] { takeOut([&](size_t k) { return k + 2 < shown_.size(); }); }},
        {"all taken out", [&] { takeOut([](size_t) { return true; }); }},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(drawn(), expected()) << step.name;
    }
}
