// Encoding on the frame loop: the stepped clock of offline encoding, progress
// and end events, and how often outputs are fed.
#include "FrameLoopTestSupport.h"

#include "engine/CRenderTargetCapture.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/OvPointRectMath.h"
#include "engine/OvRefHold.h"
#include "interfaces/IOrvaneOutputFeed.h"

#include <atomic>

namespace {
class FakeOutput final : public IOrvaneOutput, public IOrvaneOutputFeed {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override { return *ppv = nullptr, E_NOINTERFACE; }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const int32_t n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT SetVideoInput(IOrvaneRenderObject**, const PointRect*, const PointRect*, int32_t) override { return S_OK; }
    HRESULT SetAudioInput(IOrvaneMedia*) override { return S_OK; }
    HRESULT SetReferFile(IOrvaneMedia*) override { return S_OK; }
    HRESULT SetEncodeDuration(int32_t ms) override { return duration = ms, S_OK; }
    HRESULT SetVideoEncodeParam(int32_t, int32_t, int32_t, double, int32_t) override { return S_OK; }
    HRESULT SetVideoEncodeParamEx(int32_t, int32_t, int32_t, double, int32_t, int32_t) override { return S_OK; }
    HRESULT SetAudioEncodeParam(int32_t, int32_t, int32_t, int32_t, int32_t) override { return S_OK; }
    HRESULT SetAudioEncodeCodec(int32_t) override { return S_OK; }
    HRESULT SetMuxFormat(const wchar_t*) override { return S_OK; }
    HRESULT SetOutputUrl(const wchar_t*) override { return S_OK; }
    HRESULT GetListenUrl(const wchar_t*, BSTR*) override { return E_NOTIMPL; }
    HRESULT SetAudioCaptureDeviceIndex(int32_t) override { return S_OK; }
    HRESULT SetListenMode(int32_t) override { return S_OK; }
    HRESULT Start() override { return started = true, startResult; }
    HRESULT Stop() override { return started = false, ++stops, S_OK; }

    void ApplyPendingSettings() override {}
    void GetEncodeParams(std::shared_ptr<IOrvaneMedia>* reference, int64_t* durationMs, double* frameRate) override
    {
        *reference = nullptr;
        *durationMs = duration;
        *frameRate = rate;
    }
    int64_t FrameTime() override { return frameTime; }
    void SetFrameTime(int64_t ms) override { frameTime = ms; }
    bool IsStarted() override { return started; }
    void GetPictureSize(int32_t* w, int32_t* h) override { *w = width, *h = height; }
    std::vector<OUTPUT_REGION> Regions() override { return regions; }
    int32_t QueuedPictures() override { return queued; }
    RenderObjectId TakeRecycledTexture() override { return 0; }
    void PushPicture(RenderObjectId, int64_t timeMs) override
    {
        pushTimes.push_back(timeMs);
        if (!consume)
            ++queued;
    }

    int32_t width = 320;
    int32_t height = 180;
    int64_t duration = 0;
    double rate = 25.0;
    int64_t frameTime = 0;
    bool started = false;
    HRESULT startResult = S_OK;
    int stops = 0;
    bool consume = true;
    int32_t queued = 0;
    std::vector<OUTPUT_REGION> regions;
    std::vector<int64_t> pushTimes;

private:
    ~FakeOutput() = default;
    std::atomic<int32_t> m_refs{1};
};

class EncodeFixture : public FrameLoopFixture {
protected:
    void SetUp() override
    {
        FrameLoopFixture::SetUp();
        m_savedFactory = OvMediaRenderFactory::instance();
        OvMediaRenderFactory::instance().createOutput = [](std::shared_ptr<IVideoRender>, CAudioMixer*) -> IOrvaneOutput* {
            return new FakeOutput();
        };
    }
    void TearDown() override
    {
        FrameLoopFixture::TearDown();
        OvMediaRenderFactory::instance() = m_savedFactory;
    }
    FakeOutput* output()
    {
        IOrvaneOutput* created = nullptr;
        EXPECT_EQ(engine->CreateOutput2(&created), S_OK);
        held.push_back(created);
        auto* fake = static_cast<FakeOutput*>(created);
        OUTPUT_REGION region;
        region.input = OvHoldRef(canvas(1920, 1080));
        region.source = OvPointRectMath::Rectangle(0, 0, 1920, 1080);
        region.destination = OvPointRectMath::Rectangle(0, 0, 320, 180);
        fake->regions = {region};
        return fake;
    }

private:
    OvMediaRenderFactory m_savedFactory;
};
} // namespace

TEST_F(EncodeFixture, StartEncodeNeedsExactlyOneOutputWithALength)
{
    EXPECT_EQ(engine->StartEncode(ENCODE_TYPE_OFFLINE), E_FAIL);
    FakeOutput* first = output();
    frames(1);
    EXPECT_EQ(engine->StartEncode(ENCODE_TYPE_OFFLINE), E_FAIL) << "no reference media and no duration";
    first->duration = 1000;
    first->startResult = static_cast<HRESULT>(0x80070005);
    EXPECT_EQ(engine->StartEncode(ENCODE_TYPE_OFFLINE), static_cast<HRESULT>(0x80070005)) << "the output's own error";
    EXPECT_FALSE(engine->Encoding());
    output();
    frames(1);
    EXPECT_EQ(engine->StartEncode(ENCODE_TYPE_OFFLINE), E_FAIL) << "two outputs";
}

TEST_F(EncodeFixture, OfflineEncodingStepsTheClockByOneEncodeFrame)
{
    FakeOutput* out = output();
    out->duration = 200;
    frames(1);
    ASSERT_EQ(engine->StartEncode(ENCODE_TYPE_OFFLINE), S_OK);
    EXPECT_TRUE(engine->Encoding());
    callback.clear();
    std::vector<int64_t> clocks;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        clocks.push_back(GetEngineClock());
    }
    EXPECT_EQ(clocks, (std::vector<int64_t>{40, 80, 120, 160}));
    EXPECT_EQ(out->pushTimes.size(), 4u) << "every frame feeds the output";
    frames(3);
    EXPECT_FALSE(engine->Encoding());
    EXPECT_EQ(out->stops, 1);
    const std::vector<int32_t> codes = callback.codes(STATUS_KIND_ENCODING);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 22);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 22), 1);
    EXPECT_GE(std::count(codes.begin(), codes.end(), 21), 4);
}

TEST_F(EncodeFixture, SteppedClockPutsEveryFrameAtItsExactTime)
{
    // Frame n of an encode at r fps is at n x 1000 / r ms: no drift from
    // rounding each step down.
    struct Case {
        double rate;
        int frames;
        int64_t clock;
    } cases[] = {{30.0, 1, 33}, {30.0, 2, 67}, {30.0, 30, 1000}, {30.0, 90, 3000}, {29.97, 30, 1001},
                 {60.0, 60, 1000}};
    for (const Case& c : cases) {
        FakeOutput* out = output();
        out->duration = 1000000;
        out->rate = c.rate;
        out->consume = true;
        frames(1);
        ASSERT_EQ(engine->StartEncode(ENCODE_TYPE_OFFLINE), S_OK);
        frames(c.frames);
        EXPECT_EQ(GetEngineClock(), c.clock) << c.rate << " fps, frame " << c.frames;
        EXPECT_EQ(out->frameTime, c.clock);
        EXPECT_EQ(engine->CancelEncode(), S_OK);
        EXPECT_EQ(engine->RemoveOutput2(out), S_OK);
        frames(1);
    }
}

TEST_F(EncodeFixture, CancelEncodeStopsWithoutAnEvent)
{
    FakeOutput* out = output();
    out->duration = 100000;
    frames(1);
    ASSERT_EQ(engine->StartEncode(ENCODE_TYPE_LIVE), S_OK);
    frames(2);
    callback.clear();
    EXPECT_EQ(engine->CancelEncode(), S_OK);
    EXPECT_FALSE(engine->Encoding());
    EXPECT_EQ(out->stops, 1);
    EXPECT_TRUE(callback.codes(STATUS_KIND_ENCODING).empty());
}

TEST_F(EncodeFixture, LiveOutputIsFedAtItsRateAndNotWhileThreePicturesWait)
{
    FakeOutput* out = output();
    out->duration = 1000000;
    out->consume = true;
    out->started = true;  // started by its owner, not encoding
    engine->SetOutputFrameRate(60);
    frames(30);  // about 500 ms of frame clock at 17 ms
    ASSERT_GE(out->pushTimes.size(), 2u);
    for (size_t i = 1; i < out->pushTimes.size(); ++i)
        EXPECT_GE(out->pushTimes[i] - out->pushTimes[i - 1], 40);
    out->consume = false;
    out->queued = 3;
    const size_t fed = out->pushTimes.size();
    frames(10);
    EXPECT_EQ(out->pushTimes.size(), fed) << "a full queue is skipped";
}

// The composition texture lives from frame to frame; only the copies handed to
// the output are new, until the output's size changes.
TEST_F(EncodeFixture, OutputTextureIsKeptUntilTheSizeChanges)
{
    FakeOutput* out = output();
    out->started = true;
    engine->SetOutputFrameRate(60);
    frames(10);
    ASSERT_FALSE(out->pushTimes.empty());
    renderer->clearCalls();
    size_t fed = out->pushTimes.size();
    frames(30);
    const int pushes = static_cast<int>(out->pushTimes.size() - fed);
    ASSERT_GE(pushes, 2);
    EXPECT_EQ(renderer->count("CreateTexture"), pushes) << "one copy per picture, no new composition texture";

    out->width = 640;
    out->height = 360;
    renderer->clearCalls();
    fed = out->pushTimes.size();
    frames(30);
    EXPECT_EQ(renderer->count("CreateTexture"), static_cast<int>(out->pushTimes.size() - fed) + 1);
    EXPECT_GE(renderer->count("ReleaseTexture"), 1);
}

TEST_F(EncodeFixture, NdiCaptureIsFedAtItsRateUntilThreeFramesWait)
{
    static CRenderTargetCapture* s_capture = nullptr;
    OvMediaRenderFactory::instance().createNdiOutput = [](CRenderTargetCapture* capture) -> IOrvaneOutput* {
        s_capture = capture;
        return new FakeOutput();
    };
    IOrvaneOutput* ndi = nullptr;
    ASSERT_EQ(engine->CreateNdiOutput(&ndi), S_OK);
    held.push_back(ndi);
    ASSERT_NE(s_capture, nullptr);
    IOrvaneRenderObject* input = canvas(1920, 1080);
    const PointRect source = OvPointRectMath::Rectangle(0, 0, 1920, 1080);
    const PointRect dest = OvPointRectMath::Rectangle(0, 0, 320, 180);
    s_capture->SetCaptureInput(&input, &source, &dest, 1);
    s_capture->SetTargetTextureSize(320, 180);
    s_capture->SetCaptureFPS(25);
    s_capture->SetEnable(1);
    engine->SetOutputFrameRate(60);
    frames(2);
    const size_t first = s_capture->QueuedFrameCount();
    EXPECT_GE(first, 1u);
    frames(2);  // 34 ms of frame clock: not due yet
    EXPECT_EQ(s_capture->QueuedFrameCount(), first);
    frames(20);
    EXPECT_EQ(s_capture->QueuedFrameCount(), 3u) << "fed only while at most 2 frames wait";
    s_capture = nullptr;
}
