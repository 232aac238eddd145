// Which render items the host is asked about in the notification pass: all
// items of a program on every frame (the start), or, in the mode a host
// chooses, only the items that asked and the ones that changed in the frame.
// Also the frame labels, written once and drawn from their own texture.
#include "FrameLoopTestSupport.h"

#include "engine/CRenderFrame.h"
#include "engine/CRenderItem.h"
#include "engine/OvPointRectMath.h"
#include "interfaces/IOrvaneProgram.h"

#include <algorithm>
#include <thread>

namespace {

PointRect noticeRect(double l, double t, double r, double b)
{
    return OvPointRectMath::Rectangle(l, t, r, b);
}

class NoticeFixture : public FrameLoopFixture {
protected:
    void SetUp() override
    {
        FrameLoopFixture::SetUp();
        screen = window(1920, 1080);
        ASSERT_EQ(engine->CreateProgram(&program), S_OK);
        held.push_back(program);
    }
    // A frame shown on the window, in the program.
    CRenderItem* programItem(double left)
    {
        IOrvaneFrame* frame = nullptr;
        EXPECT_EQ(engine->CreateFrame(&frame), S_OK);
        held.push_back(frame);
        IOrvaneRenderItem* item = nullptr;
        EXPECT_EQ(engine->CreateRenderItem(&item), S_OK);
        held.push_back(item);
        const PointRect place = noticeRect(left, 0, left + 100, 100);
        item->SetSource(frame, &place, screen, &place);
        EXPECT_EQ(program->AddRenderItem(item), S_OK);
        return static_cast<CRenderItem*>(item);
    }
    int noticesOver(int count)
    {
        const int before = callback.notifies.load();
        frames(count);
        return callback.notifies.load() - before;
    }

    CRenderTarget* screen = nullptr;
    IOrvaneProgram* program = nullptr;
};

} // namespace

TEST_F(NoticeFixture, EveryProgramItemIsAskedOnEveryFrameAtTheStart)
{
    ASSERT_EQ(engine->HostNoticeMode(), 0);
    programItem(0);
    programItem(200);
    frames(2);
    EXPECT_EQ(noticesOver(5), 10);
}

TEST_F(NoticeFixture, OnRequestOnlyChangedItemsAndItemsThatAskedAreAsked)
{
    engine->SetHostNoticeMode(1);
    CRenderItem* first = programItem(0);
    CRenderItem* second = programItem(200);
    frames(3);
    EXPECT_EQ(noticesOver(5), 0) << "nothing changed and nobody asked";

    // A change is told once, in the frame it is taken over.
    const PointRect moved = noticeRect(300, 0, 400, 100);
    IOrvaneRenderObject* frameObject = first->Committed().source;
    first->SetSource(frameObject, &moved, screen, &moved);
    EXPECT_EQ(noticesOver(1), 1);
    EXPECT_EQ(noticesOver(3), 0);

    // An item that asks is asked on every frame until it stops.
    ASSERT_EQ(second->SetHostNotices(1), S_OK);
    EXPECT_EQ(noticesOver(4), 4);
    ASSERT_EQ(engine->EveryFrameItems().size(), 1u);
    ASSERT_EQ(second->SetHostNotices(1), S_OK);
    EXPECT_EQ(engine->EveryFrameItems().size(), 1u) << "asking twice is one request";
    // Changed in a frame it is asked about anyway: one notice, not two.
    second->SetSource(second->Committed().source, &moved, screen, &moved);
    EXPECT_EQ(noticesOver(1), 1);
    ASSERT_EQ(second->SetHostNotices(0), S_OK);
    EXPECT_EQ(noticesOver(4), 0);
}

TEST_F(NoticeFixture, HostAnswersStillMoveItemsOnRequest)
{
    engine->SetHostNoticeMode(1);
    CRenderItem* item = programItem(0);
    frames(2);
    item->SetHostNotices(1);
    callback.rewrite = [](DrawProperties* record) { record->destRect.pt[3].x = 250; };
    frames(1);
    callback.rewrite = nullptr;
    EXPECT_EQ(item->Committed().destRect.pt[3].x, 250);
    EXPECT_FALSE(item->CallbackActive());
}

TEST_F(NoticeFixture, AHostsSoundLevelBecomesTheItemsAndIsOfferedBackUntilItIsGivenUp)
{
    CRenderItem* item = programItem(0);
    frames(2);
    ASSERT_EQ(item->Committed().volume, -1) << "no level of its own at first";
    std::vector<int32_t> offered;
    int32_t answer = 40;
    callback.rewrite = [&](DrawProperties* record) {
        offered.push_back(record->volume);
        record->volume = answer;
    };
    frames(2);
    EXPECT_EQ(item->Committed().volume, 40);
    answer = -1;
    frames(2);
    callback.rewrite = nullptr;
    EXPECT_EQ(item->Committed().volume, -1) << "given up, the media's own level again";
    EXPECT_EQ(offered, (std::vector<int32_t>{-1, 40, 40, -1}));
    EXPECT_FALSE(item->CallbackActive());
}

TEST_F(NoticeFixture, ItemsLeavingTheEngineOrTheirProgramAreNotAskedAgain)
{
    engine->SetHostNoticeMode(1);
    CRenderItem* kept = programItem(0);
    CRenderItem* removed = programItem(200);
    frames(2);
    kept->SetHostNotices(1);
    removed->SetHostNotices(1);
    EXPECT_EQ(noticesOver(2), 4);
    ASSERT_EQ(engine->RemoveRenderItem(removed), S_OK);
    EXPECT_EQ(engine->EveryFrameItems().size(), 1u);
    EXPECT_EQ(noticesOver(2), 2);
    // Asking after it left keeps nothing: the engine no longer holds it.
    removed->SetHostNotices(1);
    EXPECT_EQ(engine->EveryFrameItems().size(), 1u);
    ASSERT_EQ(program->DeleteRenderItem(kept), S_OK);
    EXPECT_EQ(noticesOver(2), 0) << "out of its program, the item is passed over";
}

TEST_F(NoticeFixture, ItemsLeavingTogetherFromTheHostAreNotAskedAgain)
{
    engine->SetHostNoticeMode(1);
    std::vector<CRenderItem*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(programItem(150 * i));
    frames(2);
    for (CRenderItem* item : items)
        item->SetHostNotices(1);
    EXPECT_EQ(noticesOver(2), 12);
    std::thread host([&] {
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_EQ(engine->RemoveRenderItem(items[i]), S_OK);
    });
    host.join();
    EXPECT_EQ(noticesOver(2), 2) << "only the one left is asked";
    EXPECT_EQ(engine->EveryFrameItems(), (std::vector<CRenderItem*>{items[0]}));
}

TEST_F(NoticeFixture, FrameLabelsAreWrittenOnceAndDrawnFromTheirOwnTexture)
{
    engine->SetAdaptFileFPS(0);  // compose every frame
    CRenderItem* item = programItem(0);
    auto* frame = dynamic_cast<CRenderFrame*>(item->Committed().source);
    ASSERT_NE(frame, nullptr);
    frame->AddElement(L"Screen1", 16, 0xffffffffu, 0x00ffffffu, 80, 26, 1, 3, 3);
    frame->AddElement(L"Hidden", 16, 0xffffffffu, 0, 80, 26, 0, 3, 3);
    frames(2);
    const int written = renderer->count("DrawText(");
    EXPECT_GE(written, 1);
    renderer->draws.clear();
    frames(3);
    EXPECT_EQ(renderer->count("DrawText("), written) << "the label was not written again";
    // Drawn once a frame, the whole label texture into a box of 80 x 26.
    std::vector<RenderObjectId> labels;
    for (const auto& draw : renderer->draws)
        if (std::abs(draw.dest.pt[3].x - draw.dest.pt[0].x - 80) < 1e-9
            && std::abs(draw.dest.pt[3].y - draw.dest.pt[0].y - 26) < 1e-9)
            labels.push_back(draw.texture);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_TRUE(std::all_of(labels.begin(), labels.end(), [&](RenderObjectId id) { return id == labels[0]; }));
    EXPECT_NE(labels[0], engine->TextTexture());
    EXPECT_DOUBLE_EQ(renderer->draws.front().dest.pt[0].x, 10);  // centred in 100: (100 - 80) / 2
    EXPECT_DOUBLE_EQ(renderer->draws.front().dest.pt[0].y, 37);

    // A new text is written once more; the old picture is given back when
    // it is no longer drawn.
    frame->SetElementText(L"Screen1", L"Screen2");
    frames(2);
    EXPECT_EQ(renderer->count("DrawText("), written + 1);
    EXPECT_TRUE(renderer->hasTexture(labels[0]));
    frames(int(OvFrameLabelCache::kKeptCompositions) + 1);
    EXPECT_FALSE(renderer->hasTexture(labels[0]));
}

// Settings written on other threads reach the render thread through the
// queue of written items: each write is taken over in the next frame, also
// writes that come while the frame runs, and none is lost while frozen.
TEST_F(NoticeFixture, WritesFromOtherThreadsAreTakenOverInTheNextFrame)
{
    CRenderItem* item = programItem(0);
    frames(2);
    IOrvaneRenderObject* source = item->Committed().source;
    for (int k = 1; k <= 20; ++k) {
        const PointRect place = noticeRect(10 * k, 0, 10 * k + 100, 100);
        std::thread writer([&] { item->SetSource(source, &place, screen, &place); });
        writer.join();
        frames(1);
        ASSERT_DOUBLE_EQ(item->Committed().destRect.pt[0].x, 10 * k);
    }
    ASSERT_EQ(engine->FreezeRender(), S_OK);
    const PointRect frozen = noticeRect(500, 0, 600, 100);
    std::thread writer([&] { item->SetSource(source, &frozen, screen, &frozen); });
    writer.join();
    frames(2);
    EXPECT_DOUBLE_EQ(item->Committed().destRect.pt[0].x, 200) << "held while frozen";
    ASSERT_EQ(engine->UnfreezeRender(), S_OK);
    frames(2);
    EXPECT_DOUBLE_EQ(item->Committed().destRect.pt[0].x, 500);
}
