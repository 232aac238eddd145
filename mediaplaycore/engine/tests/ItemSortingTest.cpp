// New render items made by a host thread wait in the first list until their
// record places them: making them alone composes nothing, items placed later
// go to their list in the order they were made and are drawn in the frame
// that takes their records, and an item whose destination is bound only
// later follows that binding.
#include "FrameLoopTestSupport.h"

#include "engine/CRenderItem.h"
#include "engine/OvPointRectMath.h"

#include <thread>
#include <vector>

namespace {

class ItemSorting : public FrameLoopFixture {
protected:
    // Calls of a host thread queue for the render thread, as the window's do.
    template <class Work>
    static void onHostThread(Work work)
    {
        std::thread(work).join();
    }
    std::vector<IOrvaneRenderItem*> makeItems(int count)
    {
        std::vector<IOrvaneRenderItem*> made(size_t(count), nullptr);
        onHostThread([&] {
            for (IOrvaneRenderItem*& item : made)
                EXPECT_EQ(engine->CreateRenderItem(&item), S_OK);
        });
        held.insert(held.end(), made.begin(), made.end());
        return made;
    }
    // A canvas with one picture on it (a real texture's): every view of the
    // canvas draws that picture once.
    CRenderTarget* canvasWithPicture(int32_t width, int32_t height)
    {
        CRenderTarget* made = canvas(width, height);
        IOrvaneRenderTarget* real = nullptr;
        EXPECT_EQ(engine->CreateRenderTarget(&real), S_OK);
        real->BindRealTexture();
        real->SetSize(width, height);
        held.push_back(real);
        m_picture = static_cast<CRenderTarget*>(real);
        const PointRect whole = OvPointRectMath::Rectangle(0, 0, width, height);
        pictureItem = makeItems(1)[0];
        onHostThread([&] { pictureItem->SetSource(real, &whole, made, &whole); });
        return made;
    }
    // The views of the canvas among the draws of one composed frame.
    int drawnViews() const
    {
        int views = 0;
        for (const auto& draw : renderer->draws)
            views += draw.texture == m_picture->TargetTexture() ? 1 : 0;
        return views;
    }
    const std::vector<IOrvaneRenderItem*>& list(CProgramListRender::ItemList which) const
    {
        return engine->RenderItems(which);
    }

    IOrvaneRenderItem* pictureItem = nullptr;

private:
    CRenderTarget* m_picture = nullptr;
};

PointRect rect(double width, double height)
{
    return OvPointRectMath::Rectangle(0, 0, width, height);
}

} // namespace

TEST_F(ItemSorting, ItemsMadeWithNothingToDrawComposeNothingUntilTheirRecordPlacesThem)
{
    CRenderTarget* screen = window();
    CRenderTarget* stage = canvasWithPicture(640, 480);
    const PointRect whole = rect(640, 480);
    IOrvaneRenderItem* first = makeItems(1)[0];
    onHostThread([&] { first->SetSource(stage, &whole, screen, &whole); });
    frames(3);
    ASSERT_EQ(list(CProgramListRender::LIST_CANVAS_TO_REAL), std::vector<IOrvaneRenderItem*>{first});
    const int32_t composed = engine->ComposedFrames();

    const std::vector<IOrvaneRenderItem*> made = makeItems(40);
    frames(2);
    EXPECT_EQ(engine->ComposedFrames(), composed) << "nothing new to draw";
    std::vector<IOrvaneRenderItem*> waiting{pictureItem};
    waiting.insert(waiting.end(), made.begin(), made.end());
    EXPECT_EQ(list(CProgramListRender::LIST_FILE_TO_WINDOW), waiting);

    // Two of them are placed, the later-made first: they follow the list's order.
    onHostThread([&] {
        made[30]->SetSource(stage, &whole, screen, &whole);
        made[4]->SetSource(stage, &whole, screen, &whole);
    });
    renderer->draws.clear();
    frames(1);
    EXPECT_EQ(engine->ComposedFrames(), composed + 1);
    EXPECT_EQ(drawnViews(), 3) << "both new views are drawn in the frame that takes them";
    EXPECT_EQ(list(CProgramListRender::LIST_CANVAS_TO_REAL),
              (std::vector<IOrvaneRenderItem*>{first, made[4], made[30]}));
    waiting.erase(waiting.begin() + 31);
    waiting.erase(waiting.begin() + 5);
    EXPECT_EQ(list(CProgramListRender::LIST_FILE_TO_WINDOW), waiting) << "the others keep their order";

    onHostThread([&] { EXPECT_EQ(engine->RemoveRenderItem(made[0]), S_OK); });
    frames(1);
    waiting.erase(waiting.begin() + 1);
    EXPECT_EQ(list(CProgramListRender::LIST_FILE_TO_WINDOW), waiting);
}

TEST_F(ItemSorting, AnItemWhoseDestinationIsBoundLaterMovesWithTheBinding)
{
    CRenderTarget* stage = canvasWithPicture(320, 240);
    IOrvaneRenderTarget* later = nullptr;
    ASSERT_EQ(engine->CreateRenderTarget(&later), S_OK);
    held.push_back(later);
    const PointRect whole = rect(320, 240);
    IOrvaneRenderItem* view = makeItems(1)[0];
    onHostThread([&] { view->SetSource(stage, &whole, later, &whole); });
    frames(3);
    EXPECT_EQ(list(CProgramListRender::LIST_FILE_TO_WINDOW), (std::vector<IOrvaneRenderItem*>{pictureItem, view}))
        << "an unbound destination shows nothing";

    onHostThread([&] { later->BindWindow(static_cast<HWND>(0x1234)); });
    engine->SetAdaptFileFPS(0);
    frames(1);
    renderer->draws.clear();
    frames(1);
    EXPECT_EQ(list(CProgramListRender::LIST_FILE_TO_WINDOW), std::vector<IOrvaneRenderItem*>{pictureItem});
    EXPECT_EQ(list(CProgramListRender::LIST_CANVAS_TO_REAL), std::vector<IOrvaneRenderItem*>{view});
    EXPECT_EQ(drawnViews(), 1) << "the canvas is shown on the window it was bound to";
}
