// Play-status events: order and thread of queued delivery, direct delivery,
// dropping without a callback, folding for a stalled host and the exit mark.
#include "engine/CPlayStatusEvent.h"
#include "engine/OvThreadId.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <thread>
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
    // Polls the host's record until done holds (at most 5 s).
    bool waitFor(const std::function<bool()>& done)
    {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> lock(host.mutex);
                if (done())
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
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

TEST_F(PlayStatusEventTest, AStalledHostKeepsEveryLifeCycleEventAndFoldsProgress)
{
    events->setCallback(&host);
    {
        std::lock_guard<std::mutex> lock(host.mutex);
        host.open = false;  // the host sits in its first callback
    }
    events->postEvent({PS_OPENING, STATUS_KIND_FILE, 0, 0});
    ASSERT_TRUE(waitFor([&] { return !host.events.empty(); }));
    // Two objects flood progress; life-cycle events of many objects come in between.
    constexpr int kRounds = 3000;
    constexpr int64_t kObjects = 50;
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_TRUE(events->postEvent({i % 2 ? PS_PLAYING : PS_PAUSED, STATUS_KIND_FILE, 7, 0}));
        EXPECT_TRUE(events->postEvent({STATUS_ENCODE_PROGRESS, STATUS_KIND_ENCODING, 0, i % 100}));
        if (i % 10 == 0) {
            const int64_t object = 100 + (i / 10) % kObjects;
            for (int32_t code : {PS_OPENED, PS_PLAY_COMPLETE, PS_CLOSED})
                EXPECT_TRUE(events->postEvent({code, STATUS_KIND_FILE, object, 0}));
        }
    }
    const int lifeCycle = 3 * kRounds / 10;
    EXPECT_GT(events->foldedCount(), 0u);
    EXPECT_LE(events->peakQueued(), CPlayStatusEvent::kFoldFrom + size_t(lifeCycle) + 8)
        << "progress beyond the fold mark adds at most one record per object and code";
    {
        std::lock_guard<std::mutex> lock(host.mutex);
        host.open = true;
    }
    host.gate.notify_all();
    ASSERT_TRUE(events->flush(10000));

    std::lock_guard<std::mutex> lock(host.mutex);
    int complete = 0, closed = 0, opened = 0;
    PLAY_STATUS_EVENT lastOfSeven{}, lastProgress{};
    for (const PLAY_STATUS_EVENT& e : host.events) {
        complete += e.code == PS_PLAY_COMPLETE;
        closed += e.code == PS_CLOSED;
        opened += e.code == PS_OPENED;
        if (e.kind == STATUS_KIND_FILE && e.value == 7)
            lastOfSeven = e;
        if (e.kind == STATUS_KIND_ENCODING)
            lastProgress = e;
    }
    EXPECT_EQ(opened, kRounds / 10);
    EXPECT_EQ(complete, kRounds / 10);
    EXPECT_EQ(closed, kRounds / 10);
    EXPECT_EQ(lastOfSeven.code, PS_PLAYING) << "the newest state of a folded object arrives last";
    EXPECT_EQ(lastProgress.extra, (kRounds - 1) % 100) << "and the newest progress";
    EXPECT_EQ(host.events.size() + events->foldedCount(), size_t(1 + 2 * kRounds + lifeCycle))
        << "every record was delivered or folded into a newer one";
}

TEST_F(PlayStatusEventTest, ARespondingHostGetsEveryEventInOrder)
{
    events->setCallback(&host);
    std::vector<int32_t> posted;
    for (int i = 0; i < 2000; ++i) {
        const int32_t code = i % 2 ? PS_PLAYING : PS_PAUSED;
        posted.push_back(code);
        events->postEvent({code, STATUS_KIND_FILE, 7, 0});
        if (i % 100 == 0) {
            ASSERT_TRUE(events->flush(5000));
        }
    }
    ASSERT_TRUE(events->flush(5000));
    EXPECT_EQ(events->foldedCount(), 0u) << "a short queue folds nothing";
    std::lock_guard<std::mutex> lock(host.mutex);
    ASSERT_EQ(host.events.size(), posted.size());
    for (size_t i = 0; i < posted.size(); ++i)
        ASSERT_EQ(host.events[i].code, posted[i]) << i;
}

TEST_F(PlayStatusEventTest, WhatFoldsAndWhatNever)
{
    struct Case {
        PLAY_STATUS_EVENT record;
        bool foldable;
    };
    const Case cases[] = {
        {{PS_PLAYING, STATUS_KIND_FILE, 1, 0}, true},
        {{PS_SEEK_COMPLETE, STATUS_KIND_FILE, 1, 0}, true},
        {{PS_STOPED, STATUS_KIND_FILE, 1, 0}, true},
        {{PS_STOPED, STATUS_KIND_FILE, 1, -5}, false},  // a device ended with an error
        {{PS_OPENING, STATUS_KIND_FILE, 1, 0}, false},
        {{PS_OPENED, STATUS_KIND_FILE, 1, 0}, false},
        {{PS_OPEN_FAILED, STATUS_KIND_FILE, 1, 0}, false},
        {{PS_PLAY_COMPLETE, STATUS_KIND_FILE, 1, 0}, false},
        {{PS_CLOSING, STATUS_KIND_FILE, 1, 0}, false},
        {{PS_CLOSED, STATUS_KIND_FILE, 1, 0}, false},
        {{PS_PLAYING, STATUS_KIND_PROGRAM, 1, 0}, true},
        {{PS_PLAY_COMPLETE, STATUS_KIND_PROGRAM, 1, 0}, false},
        {{17, STATUS_KIND_CLOCK, 0, 0}, true},
        {{STATUS_ENCODE_PROGRESS, STATUS_KIND_ENCODING, 0, 50}, true},
        {{STATUS_ENCODE_ENDED, STATUS_KIND_ENCODING, 0, 0}, false},
        {{STATUS_RENDER_ITEM_DESTROYED, STATUS_KIND_RENDER_ITEM, 1, 0}, false},
        {{STATUS_STREAM_RETRYING, STATUS_KIND_STREAM_OUTPUT, 1, 0}, false},
        {{STATUS_STREAM_ENDED, STATUS_KIND_STREAM_OUTPUT, 1, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPlayStatusEvent::IsFoldable(c.record), c.foldable)
            << "code " << c.record.code << " kind " << c.record.kind << " extra " << c.record.extra;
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

// File threads closing their files post while the engine shuts the events
// down, again and again: the instance goes only after the posts under way
// have ended (a post must never reach a deleted instance).
TEST_F(PlayStatusEventTest, ShutdownWaitsForPostsUnderWayOnOtherThreads)
{
    struct CountingHost : IVideoPlayerCallback {
        void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void*) override {}
        void OnPlayStatusEvent(const PLAY_STATUS_EVENT*) override { ++delivered; }
        void OnFileImageRequest(IOrvaneFile*, void*, void*) override {}
        void OnLog(int32_t, const wchar_t*) override {}
        std::atomic<int64_t> delivered{0};
    } counter;
    std::atomic<bool> stop{false};
    std::atomic<int64_t> posted{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            while (!stop.load()) {
                CPlayStatusEvent::post(PS_CLOSED, STATUS_KIND_FILE, t);
                ++posted;
            }
        });
    for (int round = 0; round < 50; ++round) {
        CPlayStatusEvent::reopen();
        CPlayStatusEvent* current = CPlayStatusEvent::instance();
        ASSERT_NE(current, nullptr);
        current->setCallback(&counter);
        const int64_t from = posted.load();
        for (int i = 0; i < 500 && posted.load() < from + 100; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CPlayStatusEvent::shutdown();
        EXPECT_EQ(CPlayStatusEvent::instance(), nullptr);
    }
    stop = true;
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_GT(counter.delivered.load(), 0);
}
