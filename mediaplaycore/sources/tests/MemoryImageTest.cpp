// The pushed memory picture: the requests the host receives, the pictures
// and rectangles it answers with, seeks and the end of its pictures.
#include "PictureTestSupport.h"

#include "interfaces/IVideoPlayerCallback.h"
#include "interfaces/MaxTextureSize.h"
#include "interfaces/MemoryImageRequest.h"
#include "sources/CMemoryImage.h"
#include "sources/MediaFrames.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {
struct Asked {
    int64_t time;
    int32_t fullPictureWanted;
};

// A host that answers every request through the given function and keeps what it was asked.
class FakeHost final : public IVideoPlayerCallback {
public:
    using Answer = std::function<void(MemoryImageRequest*, IMediaSampleCreater*)>;
    explicit FakeHost(Answer answer) : m_answer(std::move(answer)) {}

    void OnRenderObjectNotify(IOrvaneRenderItem*, int32_t, int64_t, void*) override {}
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT*) override {}
    void OnLog(int32_t, const wchar_t*) override {}
    void OnFileImageRequest(IOrvaneFile*, void* record, void* sample) override
    {
        auto* request = static_cast<MemoryImageRequest*>(record);
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_asked.push_back({request->time, request->fullPictureWanted});
        }
        m_answer(request, static_cast<IMediaSampleCreater*>(static_cast<CMediaSample*>(sample)));
    }
    std::vector<Asked> asked()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_asked;
    }
    size_t askedCount() { return asked().size(); }

private:
    Answer m_answer;
    std::mutex m_lock;
    std::vector<Asked> m_asked;
};

class MemoryImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        pixels.assign(size_t(1920) * 1080 * 4, 0);
        for (size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = uint8_t((i / 4) % 1920 % 256);  // blue tells the column
        source = new CMemoryImage();
        ASSERT_TRUE(source->Reset());
    }
    // The source is closed before the host goes: its thread calls the host until then.
    void TearDown() override
    {
        source->Close();
        source->Release();
        host.reset();
    }
    // Opens and plays the source with a host (owned here) answering through the function.
    FakeHost& start(FakeHost::Answer answer, bool live = true)
    {
        host = std::make_unique<FakeHost>(std::move(answer));
        EXPECT_TRUE(source->Open(L"memory", 1920, 1080, 60000, live));
        source->SetHook(host.get());
        source->Play();
        return *host;
    }
    // A whole BGRA picture shown for 30 ms.
    void answerWhole(MemoryImageRequest* r)
    {
        r->data = pixels.data();
        r->width = 1920;
        r->height = 1080;
        r->stride = 0;
        r->colourType = HOST_COLOUR_BGRA;
        r->duration = 30;
    }
    std::vector<uint8_t> pixels;
    CMemoryImage* source = nullptr;
    std::unique_ptr<FakeHost> host;
};
} // namespace

TEST_F(MemoryImage, RequestsAdvanceByTheDurationOfEachAnswer)
{
    FakeHost& host = start([this](MemoryImageRequest* r, IMediaSampleCreater*) { answerWhole(r); });
    std::vector<SamplePtr> pictures = PictureTest::take(source->GetVideoQueue(), 4);
    ASSERT_EQ(pictures.size(), 4u);
    const std::vector<Asked> asked = host.asked();
    ASSERT_GE(asked.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(asked[i].time, int64_t(i) * 30) << i;
        EXPECT_EQ(asked[i].fullPictureWanted, i == 0 ? 1 : 0) << i;
        EXPECT_EQ(pictures[i]->position, int64_t(i) * 30);
        EXPECT_EQ(pictures[i]->duration, 30);
        ASSERT_TRUE(pictures[i]->frame());
        EXPECT_EQ(pictures[i]->frame()->format, AV_PIX_FMT_BGRA);
        EXPECT_EQ(pictures[i]->frame()->width, 1920);
    }
    EXPECT_EQ(source->GetSourceKind(), SOURCE_KIND_LIVE);
}

TEST_F(MemoryImage, AChangedRectangleIsCopiedAloneAndNamesItsPlaceInTheFullPicture)
{
    start([this](MemoryImageRequest* r, IMediaSampleCreater*) {
        answerWhole(r);
        r->left = 100, r->top = 50, r->right = 300, r->bottom = 150;
        r->stride = 1920 * 4;
        r->data = pixels.data() + (50 * 1920 + 100) * 4;
    });
    std::vector<SamplePtr> pictures = PictureTest::take(source->GetVideoQueue(), 1);
    ASSERT_EQ(pictures.size(), 1u);
    const AVFrame* frame = pictures[0]->frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 200);
    EXPECT_EQ(frame->height, 100);
    EXPECT_EQ(frame->crop_left, 100u);
    EXPECT_EQ(frame->crop_top, 50u);
    EXPECT_EQ(frame->crop_right, 1920u);
    EXPECT_EQ(frame->crop_bottom, 1080u);
    EXPECT_EQ(frame->data[0][0], 100) << "the rectangle's first column";
    EXPECT_EQ(frame->data[0][199 * 4], 43) << "(100 + 199) % 256";
}

TEST_F(MemoryImage, ASeekFlushesAndAsksForAWholePictureAtTheSeekTime)
{
    FakeHost& host = start([this](MemoryImageRequest* r, IMediaSampleCreater*) { answerWhole(r); });
    ASSERT_TRUE(PictureTest::waitFor([&] { return host.askedCount() >= 3; }));
    source->Seek(5000);
    std::vector<SamplePtr> taken = PictureTest::takeUntil(source->GetVideoQueue(), [](const auto& t) {
        for (size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i]->control)
                return true;
        return false;
    });
    auto marker = std::find_if(taken.begin(), taken.end(), [](const SamplePtr& s) { return s->control; });
    ASSERT_NE(marker, taken.end());
    EXPECT_TRUE(marker->get()->flush);
    EXPECT_EQ((marker + 1)->get()->position, 5000);
    const std::vector<Asked> asked = host.asked();
    auto seekAsk = std::find_if(asked.begin(), asked.end(), [](const Asked& a) { return a.time == 5000; });
    ASSERT_NE(seekAsk, asked.end());
    EXPECT_EQ(seekAsk->fullPictureWanted, 1);
}

TEST_F(MemoryImage, AHostWithoutAPictureIsAskedAgainWithTheTimeAdvanced)
{
    FakeHost& host = start([this, answers = 0](MemoryImageRequest* r, IMediaSampleCreater*) mutable {
        if (++answers == 1)
            answerWhole(r);  // one picture of 30 ms, then none
    });
    ASSERT_TRUE(PictureTest::waitFor([&] { return host.askedCount() >= 4; }));
    const std::vector<Asked> asked = host.asked();
    EXPECT_EQ(asked[0].time, 0);
    EXPECT_EQ(asked[1].time, 30);
    EXPECT_EQ(asked[2].time, 60) << "the duration left in the record is added again";
    EXPECT_EQ(source->GetVideoQueue()->Count(), 1);
}

TEST_F(MemoryImage, AnEndAnswerPutsAnEndMarkerAndStopsTheRequestsUntilASeek)
{
    FakeHost& host = start([this](MemoryImageRequest* r, IMediaSampleCreater*) {
        answerWhole(r);
        r->end = r->time >= 60 ? 1 : 0;
    });
    std::vector<SamplePtr> taken =
        PictureTest::takeUntil(source->GetVideoQueue(), [](const auto& t) { return t.size() >= 4; });
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_TRUE(taken[2]->endOfStream) << "the end comes before the last picture of the same answer";
    EXPECT_EQ(taken[3]->position, 60);
    EXPECT_TRUE(source->IsEndOfStream());
    const size_t askedAtEnd = host.askedCount();
    EXPECT_FALSE(PictureTest::waitFor([&] { return host.askedCount() > askedAtEnd; }, 200));
    source->Seek(0);
    EXPECT_TRUE(PictureTest::waitFor([&] { return host.askedCount() > askedAtEnd; }));
}

TEST_F(MemoryImage, AFrameTheHostAttachesToTheSampleIsQueuedAsItIs)
{
    start([](MemoryImageRequest* r, IMediaSampleCreater* sample) {
        const int32_t colour = HOST_COLOUR_BGR24;
        int32_t lineSize = 0;
        uint8_t* target = nullptr;
        if (sample->AllocatePixels(64, &lineSize, 32, &colour, &target))
            target[0] = 77;
        r->width = 64, r->height = 32, r->duration = 40;
    }, false);
    EXPECT_EQ(source->GetSourceKind(), SOURCE_KIND_LOCAL_FILE);
    std::vector<SamplePtr> pictures = PictureTest::take(source->GetVideoQueue(), 2);
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_TRUE(pictures[0]->frame());
    EXPECT_EQ(pictures[0]->frame()->data[0][0], 77);
    EXPECT_EQ(pictures[1]->position, 40);
}

TEST_F(MemoryImage, AnswersThatWouldReadOutsideTheHostsPictureAreRefused)
{
    MemoryImageRequest good{};
    good.width = 1920, good.height = 1080, good.colourType = HOST_COLOUR_BGRA;
    struct Case {
        const char* what;
        std::function<void(MemoryImageRequest*)> change;
    } cases[] = {
        {"rectangle past the right edge", [](MemoryImageRequest* r) { r->left = 1900, r->right = 1930, r->bottom = 10; }},
        {"negative left", [](MemoryImageRequest* r) { r->left = -5, r->right = 10, r->bottom = 10; }},
        {"empty rectangle", [](MemoryImageRequest* r) { r->left = 10, r->right = 10, r->bottom = 10; }},
        {"stride below a row", [](MemoryImageRequest* r) { r->stride = 1920 * 4 - 1; }},
        {"unknown colour type", [](MemoryImageRequest* r) { r->colourType = 9; }},
        {"zero width", [](MemoryImageRequest* r) { r->width = 0; }},
        {"beyond the largest texture", [](MemoryImageRequest* r) { r->width = 9000; }},
    };
    EXPECT_EQ(CMemoryImage::answerProblem(good, 8192, 8192), "");
    for (const Case& c : cases) {
        MemoryImageRequest bad = good;
        c.change(&bad);
        EXPECT_NE(CMemoryImage::answerProblem(bad, 8192, 8192), "") << c.what;
    }
}

TEST_F(MemoryImage, APictureLargerThanTheLargestTextureIsRefusedAtOpen)
{
    PictureTest::MaxTextureScope limit(1280, 720);
    EXPECT_FALSE(source->Open(L"memory", 1920, 1080, 60000, true));
    EXPECT_TRUE(source->Open(L"memory", 1280, 720, 60000, true));
    EXPECT_EQ(source->PlayProperty().playtime, 60000);
}
