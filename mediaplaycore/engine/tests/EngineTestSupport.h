#pragma once
// Shared fixture: an engine root stepped by a frame driver on the test thread,
// a recording renderer, and a host callback that keeps the status events.
#include "engine/CPlayStatusEvent.h"
#include "engine/CProgramListRender.h"
#include "engine/OvFrameDriver.h"
#include "interfaces/IVideoPlayerCallback.h"
#include "support/OvRecordingVideoRender.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

class RecordingCallback : public IVideoPlayerCallback {
public:
    void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void* geometry) override
    {
        ++notifies;
        if (rewrite && geometry)
            rewrite(static_cast<DrawProperties*>(geometry));
    }
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(*e);
    }
    void OnFileImageRequest(IOrvaneFile*, void*, void*) override {}
    void OnLog(int32_t, const wchar_t*) override { ++logs; }

    // Codes of the events of one kind (and one object when given), in order.
    std::vector<int32_t> codes(int32_t kind, const void* object = nullptr)
    {
        if (CPlayStatusEvent* events = CPlayStatusEvent::instance())
            events->flush(2000);
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<int32_t> out;
        for (const PLAY_STATUS_EVENT& e : events)
            if (e.kind == kind && (!object || e.value == static_cast<int64_t>(reinterpret_cast<intptr_t>(object))))
                out.push_back(e.code);
        return out;
    }
    void clear()
    {
        if (CPlayStatusEvent* events = CPlayStatusEvent::instance())
            events->flush(2000);
        std::lock_guard<std::mutex> lock(mutex);
        events.clear();
    }

    std::mutex mutex;
    std::vector<PLAY_STATUS_EVENT> events;
    std::atomic<int> notifies{0};
    std::atomic<int> logs{0};
    std::function<void(DrawProperties*)> rewrite;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = std::make_shared<OvRecordingVideoRender>();
        engine = std::make_unique<CProgramListRender>();
        engine->SetCallback(&callback);
        driver = std::make_unique<OvFrameDriver>(engine.get(), renderer);
        ASSERT_TRUE(driver->IsAttached());
        driver->Step(1000);
    }
    void TearDown() override
    {
        driver.reset();
        engine.reset();
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            driver->Step(driver->Clock() + 17);
    }

    RecordingCallback callback;
    std::shared_ptr<OvRecordingVideoRender> renderer;
    std::unique_ptr<CProgramListRender> engine;
    std::unique_ptr<OvFrameDriver> driver;
};
