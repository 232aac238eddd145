// The player core's picture requests for files no media item made reach the
// warp manager's image makers through the player binding's host callback: a
// real core file pushed from the host asks, the window's maker answers before
// the output's, and the core shows the picture the maker gave.
#include "displays/OvDeforMergeManager.h"
#include "displays/OvRenderImageMaker.h"
#include "media/OvPlayerHostCallback.h"

#include "engine/CBaseObject.h"
#include "engine/CRenderItem.h"
#include "engine/OvEngineClock.h"
#include "engine/OvThreadId.h"
#include "interfaces/MemoryImageRequest.h"
#include "playback/CFileRender.h"
#include "sources/MediaFrames.h"
#include "support/OvRecordingVideoRender.h"
#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Gives a picture of its own size, filled with its own value, and counts
// the requests of each file.
struct PictureMaker : OvRenderImageMaker
{
    PictureMaker(int32_t size, uint8_t value) : size(size), pixels(size_t(size) * size * 4, value) {}
    void answerImageRequest(IOrvaneFile *file, void *timeRecord, void *) override
    {
        auto *request = static_cast<MemoryImageRequest *>(timeRecord);
        request->data = pixels.data();
        request->width = size;
        request->height = size;
        request->stride = size * 4;
        request->colourType = HOST_COLOUR_BGRA;
        request->duration = 40;
        asker.store(file);
        ++answered;
    }
    const int32_t size;
    std::vector<uint8_t> pixels;
    std::atomic<IOrvaneFile *> asker{nullptr};
    std::atomic<int> answered{0};
};

OvDeforMergeManager *testManager = nullptr;

struct ImageMakerRequestTest : ::testing::Test
{
    void SetUp() override
    {
        testManager = &manager;
        OvPlayerHostCallback::setImageMakerAnswer([](IOrvaneFile *file, void *timeRecord, void *sample) {
            return testManager->answerImageRequest(file, timeRecord, sample);
        });
    }
    void TearDown() override
    {
        OvPlayerHostCallback::setImageMakerAnswer(nullptr);
        testManager = nullptr;
    }

    // A file pushed from the host, whose host is the binding's callback.
    CFileRender *pushedFile()
    {
        OvMediaRenderConfig config;
        config.renderThreadId = OvCurrentThreadId();
        config.renderer = renderer;
        config.callback = OvPlayerHostCallback::instance();
        auto *file = new CFileRender(config);
        EXPECT_EQ(file->OpenMemoryImage(L"made picture", 64, 64, 1, 0), S_OK);
        EXPECT_EQ(file->Open(1), S_OK);
        EXPECT_TRUE(OvTest::waitUntil([&] { return file->CheckReady() == S_OK; }));
        EXPECT_EQ(file->Play(0), S_OK);
        return file;
    }
    // Output frames until done holds.
    bool framesUntil(CFileRender *file, const std::function<bool()> &done)
    {
        return OvTest::waitUntil([&] {
            bool redraw = false;
            engine += 16;
            SetEngineClock(engine);
            file->ProcessCalls(nullptr);
            file->Update(item, -1, 0, 1, &item->Committed(), &redraw, engine, 16);
            file->EndFrame();
            return done();
        });
    }
    // Frames until the file shows a picture of the size given.
    bool showsSize(CFileRender *file, int32_t size)
    {
        return framesUntil(file, [&] {
            int32_t width = 0, height = 0, aspect = 0;
            return file->GetVideoSize(&width, &height, &aspect) == S_OK && width == size && height == size;
        });
    }
    void release(CFileRender *file)
    {
        ASSERT_EQ(file->Close(), S_OK);
        OvTest::waitUntil([&] { return file->LoadState() == FILE_LOAD_CLOSED; });
        file->Release();
    }

    OvDeforMergeManager manager;
    int64_t engine = 0;
    std::shared_ptr<OvRecordingVideoRender> renderer = std::make_shared<OvRecordingVideoRender>();
    CRenderItem *item = new CRenderItem(renderer);
};

} // namespace

TEST_F(ImageMakerRequestTest, AWindowsMakerAnswersBeforeAnOutputsAndTheCoreShowsItsPicture)
{
    auto windowMaker = std::make_shared<PictureMaker>(8, 0x40);
    auto outputMaker = std::make_shared<PictureMaker>(16, 0x80);
    CFileRender *file = pushedFile();
    manager.watchOutputRenderCore(file, outputMaker);
    EXPECT_TRUE(showsSize(file, 16)) << "the output's maker answers while it is the only one";
    EXPECT_EQ(outputMaker->asker.load(), static_cast<IOrvaneFile *>(file));

    manager.watchWinRenderCore(file, windowMaker);
    ASSERT_TRUE(framesUntil(file, [&] { return windowMaker->answered.load() > 0; })) << "the window's maker is asked";
    const int outputAnswers = outputMaker->answered.load();
    const int windowAnswers = windowMaker->answered.load();
    ASSERT_TRUE(framesUntil(file, [&] { return windowMaker->answered.load() >= windowAnswers + 3; }));
    EXPECT_EQ(outputMaker->answered.load(), outputAnswers) << "the output's maker is no longer asked";
    EXPECT_EQ(windowMaker->asker.load(), static_cast<IOrvaneFile *>(file));
    release(file);
    item->Release();
}

TEST_F(ImageMakerRequestTest, ARequestNobodyTakesIsLeftUnanswered)
{
    auto otherMaker = std::make_shared<PictureMaker>(8, 0x40);
    CFileRender *file = pushedFile();
    manager.watchWinRenderCore(reinterpret_cast<IOrvaneFile *>(0x1000), otherMaker);
    MemoryImageRequest request{};
    OvPlayerHostCallback::instance()->OnFileImageRequest(file, &request, nullptr);
    EXPECT_EQ(request.data, nullptr);
    EXPECT_EQ(request.width, 0);
    EXPECT_EQ(otherMaker->answered.load(), 0) << "a maker answers for its own file only";
    EXPECT_FALSE(manager.answerImageRequest(file, &request, nullptr));
    release(file);
    item->Release();
}
