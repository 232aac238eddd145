// Play-status events: order and thread of queued delivery, direct delivery,
// dropping without a callback, the bounded queue and the exit mark.
#include "engine/CPlayStatusEvent.h"
#include "engine/OvThreadId.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {
class EventRecorder : public IVideoPlayerCallback {
public:
    void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void*) override {}
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT* event) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (event->kind == STATUS_KIND_PLAYLIST)
            details.push_back(*reinterpret_cast<const PLAYLIST_EVENT_DETAIL*>(event->value));
        events.push_back(*event);
        threads.push_back(OvCurrentThreadId());
        gate.wait(lock, [&] { return open; });
    }
    void OnFileImageRequest(IOrvaneFile*, void*, void*) override {}
    void OnLog(int32_t, const wchar_t*) override {}

    std::mutex mutex;
    std::condition_variable gate;
    bool open = true;
    std::vector<PLAY_STATUS_EVENT> events;
    std::vector<PLAYLIST_EVENT_DETAIL> details;
    std::vector<uint32_t> threads;
};

class PlayStatusEventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPlayStatusEvent::reopen();
        events = CPlayStatusEvent::instance();
        ASSERT_NE(events, nullptr);
    }
    void TearDown() override
    {
        CPlayStatusEvent::shutdown();
        CPlayStatusEvent::reopen();
    }
    CPlayStatusEvent* events = nullptr;
    EventRecorder host;
};
} // namespace

TEST_F(PlayStatusEventTest, EventsPostedBeforeTheCallbackAreDropped)
{
    EXPECT_FALSE(events->postEvent({PS_OPENED, STATUS_KIND_FILE, 1, 0}));
    events->setCallback(&host);
    EXPECT_TRUE(events->postEvent({PS_PLAYING, STATUS_KIND_FILE, 1, 0}));
    ASSERT_TRUE(events->flush(5000));
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].code, PS_PLAYING);
}

TEST_F(PlayStatusEventTest, QueuedEventsArriveInOrderOnTheDeliveryThread)
{
    events->setCallback(&host);
    for (int32_t code : {PS_OPENING, PS_OPENED, PS_PLAYING})
        events->postEvent({code, STATUS_KIND_FILE, 42, 0});
    ASSERT_TRUE(events->flush(5000));
    ASSERT_EQ(host.events.size(), 3u);
    EXPECT_EQ(host.events[0].code, PS_OPENING);
    EXPECT_EQ(host.events[2].code, PS_PLAYING);
    for (uint32_t thread : host.threads) {
        EXPECT_NE(thread, OvCurrentThreadId());
        EXPECT_EQ(thread, host.threads[0]);
    }
}

TEST_F(PlayStatusEventTest, PlayListEventsAreDeliveredBeforePostReturns)
{
    events->setCallback(&host);
    auto detail = std::make_unique<PLAYLIST_EVENT_DETAIL>(PLAYLIST_EVENT_DETAIL{PS_LOOPED, this, 17});
    ASSERT_TRUE(events->postEvent(
        {PS_LOOPED, STATUS_KIND_PLAYLIST, static_cast<int64_t>(reinterpret_cast<intptr_t>(detail.get())), 0}, false));
    detail.reset();  // the poster frees its detail right after the call
    ASSERT_EQ(host.details.size(), 1u);
    EXPECT_EQ(host.details[0].key, 17);
    EXPECT_EQ(host.threads[0], OvCurrentThreadId());
}

TEST_F(PlayStatusEventTest, AFullQueueDropsAndCountsInsteadOfBlocking)
{
    events->setCallback(&host);
    {
        std::lock_guard<std::mutex> lock(host.mutex);
        host.open = false;  // the host sits in its first callback
    }
    events->postEvent({PS_OPENING, STATUS_KIND_FILE, 0, 0});
    const size_t extra = 25;
    for (size_t i = 0; i < CPlayStatusEvent::kMaxQueued + extra + 1; ++i)
        EXPECT_TRUE(events->postEvent({PS_PLAYING, STATUS_KIND_FILE, 0, 0}));
    EXPECT_GE(events->droppedCount(), extra);
    {
        std::lock_guard<std::mutex> lock(host.mutex);
        host.open = true;
    }
    host.gate.notify_all();
    ASSERT_TRUE(events->flush(10000));
}

TEST_F(PlayStatusEventTest, AfterShutdownNoInstanceIsCreatedUntilReopened)
{
    events->setCallback(&host);
    CPlayStatusEvent::shutdown();
    EXPECT_EQ(CPlayStatusEvent::instance(), nullptr);
    CPlayStatusEvent::post(PS_CLOSED, STATUS_KIND_FILE, 0);  // dropped, no crash
    CPlayStatusEvent::reopen();
    EXPECT_NE(CPlayStatusEvent::instance(), nullptr);
}
