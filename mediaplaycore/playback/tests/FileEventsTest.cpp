// A host that stalls in its status callback while many files play: engine
// threads never wait for it, every life-cycle event still arrives, and the
// queue folds progress rather than growing with the stall.
#include "FileTestSupport.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <set>

using namespace FileTest;

namespace {

// Sits in its first callback until released; then records every file event.
class StalledHost : public IVideoPlayerCallback {
public:
    void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void*) override {}
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT* event) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (event->kind == STATUS_KIND_FILE)
            codes[event->value].push_back(event->code);
        ++delivered;
        gate.wait(lock, [&] { return open; });
    }
    void OnFileImageRequest(IOrvaneFile*, void*, void*) override {}
    void OnLog(int32_t, const wchar_t*) override {}
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        gate.notify_all();
    }

    std::mutex mutex;
    std::condition_variable gate;
    bool open = false;
    int delivered = 0;
    std::map<int64_t, std::vector<int32_t>> codes;  // by file
};

class ManyFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPlayStatusEvent::reopen();
        CPlayStatusEvent::instance()->setCallback(&host);
        ASSERT_TRUE(dir.isValid());
        D3D9SoftConfig::reset();
        renderer = std::make_shared<CD3DRenderEx>(1);
        ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
    }
    void TearDown() override
    {
        host.release();
        for (CRenderItem* item : items)
            item->Release();
        for (CFileRender* file : files)
            file->Release();
        EXPECT_TRUE(waitUntil([&] { return CBaseObject::LiveObjectCount() <= liveBefore; }, 20000));
        CPlayStatusEvent::shutdown();
        CPlayStatusEvent::reopen();
    }
    void frame()
    {
        SetEngineClock(engine);
        for (size_t i = 0; i < files.size(); ++i) {
            files[i]->ProcessCalls(nullptr);
            bool redraw = false;
            files[i]->Update(items[i], -1, 0, 1, &items[i]->Committed(), &redraw, engine, 16);
            files[i]->EndFrame();
        }
        engine += 16;
    }
    static int64_t key(CFileRender* file) { return int64_t(reinterpret_cast<intptr_t>(static_cast<IOrvaneFile*>(file))); }

    StalledHost host;
    QTemporaryDir dir;
    std::shared_ptr<CD3DRenderEx> renderer;
    std::vector<CFileRender*> files;
    std::vector<CRenderItem*> items;
    int64_t engine = 100000;
    int32_t liveBefore = CBaseObject::LiveObjectCount();
};

} // namespace

TEST_F(ManyFiles, AStalledHostGetsEveryCompletionAndCloseOfAHundredFiles)
{
    constexpr int kFiles = 100;
    const QString clip = dir.filePath("numbers.mp4");
    ASSERT_TRUE(makeNumberedClip(clip, 5));
    // Twenty passes of the clip each: each pass brings every file's progress
    // events again, several thousand in all, so that whatever order a loaded
    // machine posts them in, many come while over kFoldFrom others wait and
    // an older one of the same file and code is still queued. (With three
    // passes the queue passed the mark only with the closes now and then.)
    const PLAY_PROPERTY passes{0, 0, 0, -1, 0, 0, 0, 0, 2, 20, 1.0f};
    OvMediaRenderConfig config;
    config.renderThreadId = OvCurrentThreadId();
    config.renderer = renderer;
    for (int i = 0; i < kFiles; ++i) {
        auto* file = new CFileRender(config);
        auto* item = new CRenderItem(renderer);
        const PointRect whole = wholeRect(kWidth, kHeight);
        item->SetSource(static_cast<IOrvaneFile*>(file), &whole, nullptr, &whole);
        item->SetPlayProperty(&passes);
        item->Update();
        ASSERT_EQ(file->OpenFile(clip.toStdWString().c_str()), S_OK);
        ASSERT_EQ(file->Play(engine), S_OK);
        files.push_back(file);
        items.push_back(item);
    }
    const auto stalledFrom = std::chrono::steady_clock::now();
    auto allAre = [&](const std::function<bool(CFileRender*)>& done) {
        return std::all_of(files.begin(), files.end(), done);
    };
    auto frameUntil = [&](const std::function<bool(CFileRender*)>& done) {
        return waitUntil(
            [&] {
                frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return allAre(done);
            },
            60000);
    };
    ASSERT_TRUE(frameUntil([](CFileRender* f) { return f->IsPlayComplete(); }));
    for (CFileRender* file : files)
        ASSERT_EQ(file->Close(), S_OK);
    ASSERT_TRUE(frameUntil([](CFileRender* f) { return f->LoadState() == FILE_LOAD_CLOSED; }));
    // The host stays stalled for ten seconds in all, with the files done.
    std::this_thread::sleep_until(stalledFrom + std::chrono::seconds(10));
    CPlayStatusEvent* events = CPlayStatusEvent::instance();
    const uint64_t folded = events->foldedCount();
    const size_t peak = events->peakQueued();
    host.release();
    ASSERT_TRUE(events->flush(20000));

    std::lock_guard<std::mutex> lock(host.mutex);
    int lifeCycle = 0;
    for (CFileRender* file : files) {
        const std::vector<int32_t>& codes = host.codes[key(file)];
        for (int32_t code : {PS_OPENING, PS_OPENED, PS_PLAY_COMPLETE, PS_CLOSING, PS_CLOSED})
            EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 1) << "code " << code << " of file " << file;
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), PS_CLOSED);
        lifeCycle += 5;
    }
    std::printf("[ figure ] %d events delivered after the stall, %llu folded, at most %zu waiting\n", host.delivered,
                static_cast<unsigned long long>(folded), peak);
    EXPECT_GT(folded, 0u) << "the stall lasted long enough for progress to fold";
    // Beyond the fold mark the queue grows by life-cycle events only, plus at
    // most one waiting progress event per file and code.
    constexpr size_t kProgressCodes = PS_CLOSED + 1;
    EXPECT_LE(peak, CPlayStatusEvent::kFoldFrom + size_t(lifeCycle) + size_t(kFiles) * kProgressCodes);
}

// A stream that accepts the connection and never answers keeps its open
// waiting for the reader's time-out (ten seconds); a close from the host ends
// that wait at once.
TEST_F(PlayingFile, ClosingAStreamStillConnectingAbortsItsOpen)
{
    std::atomic<bool> release{false};
    MediaTest::LocalServer silent([&](int) {
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    const std::wstring url = L"http://127.0.0.1:" + std::to_wstring(silent.port()) + L"/live.ts";
    ASSERT_EQ(file->OpenFile(url.c_str()), S_OK);
    ASSERT_EQ(file->Open(1), S_OK);
    ASSERT_TRUE(waitUntil([&] { return state() == PS_OPENING; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the reader waits for an answer
    ASSERT_EQ(state(), PS_OPENING);
    const auto asked = std::chrono::steady_clock::now();
    std::thread([&] { EXPECT_EQ(file->Close(), S_OK); }).join();
    EXPECT_TRUE(framesUntil([&] { return file->LoadState() == FILE_LOAD_CLOSED; }, 9000));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    std::printf("[ figure ] closed %lld ms after the close was asked\n", static_cast<long long>(took.count()));
    EXPECT_LT(took.count(), 5000) << "the close waited for the reader's own time-out";
    EXPECT_FALSE(file->HasSource());
    release.store(true);
}
