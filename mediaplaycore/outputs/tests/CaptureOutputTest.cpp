// The NDI and Spout outputs: pictures the capture object holds leave as NDI
// frames (read by a receiver of the loopback backend) and as a Spout sender
// (read back by our Spout picture source); starts that cannot work say so.
#include "OutputTestSupport.h"

#include "engine/CRenderTargetCapture.h"
#include "ndi/OvNdiApi.h"
#include "ndi/OvNdiLoopback.h"
#include "outputs/CNdiOutput.h"
#include "outputs/CSpoutOutput.h"
#include "sources/CMediaSample.h"
#include "sources/CQueue.h"
#include "sources/CSpoutImage.h"
#include "support/OvLogCapture.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <unistd.h>

namespace {
constexpr int kWidth = 160, kHeight = 90;

QString uniqueName(const char* what)
{
    return QStringLiteral("output test %1 %2").arg(getpid()).arg(what);
}

class CaptureOutputFixture : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        capture = new CRenderTargetCapture(renderer);
    }
    // The capture made again on GlPaint; false, with why, where it cannot draw.
    bool captureOnGlPaint(QString* why)
    {
        capture->Release();
        capture = nullptr;
        if (!switchToGlPaint(why))
            return false;
        capture = new CRenderTargetCapture(renderer);
        return true;
    }
    void TearDown() override
    {
        if (sender) {
            sender->Stop();
            sender->Release();
        }
        if (capture)
            capture->Release();
        OutputFixture::TearDown();
    }

    // Queues one captured picture of one colour, as the render engine does.
    void capturePicture(uint32_t argb, int64_t timeMs = 0)
    {
        RenderObjectId picture = 0, staging = capture->TakeRecycledTexture();
        ASSERT_TRUE(renderer->CreateTexture(kWidth, kHeight, 1, 1, &picture));
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, picture);
        renderer->Clear(argb);
        if (!staging) {
            ASSERT_TRUE(renderer->CreateTexture(kWidth, kHeight, 1, 0, &staging));
        }
        renderer->CopyTexture(picture, staging);
        renderer->DownloadTexture(staging);
        renderer->ReleaseTexture(picture);
        capture->PushFrame(staging, timeMs);
    }

    // Sets the size and rate, and answers the committed capture settings.
    CAPTURE_SETTINGS configure(const wchar_t* name)
    {
        EXPECT_EQ(sender->SetVideoEncodeParam(0, kWidth, kHeight, 30, 0), S_OK);
        EXPECT_EQ(sender->SetOutputUrl(name), S_OK);
        capture->Update();
        return capture->CommittedCopy();
    }

    // A Spout output started on the captured pictures, read by the Spout
    // picture source: the picture arrives whole, its last pixel the colour drawn.
    void spoutReadBack()
    {
        const QString name = uniqueName("spout");
        sender = new CSpoutOutput(capture);
        configure(name.toStdWString().c_str());
        ASSERT_EQ(sender->Start(), S_OK);
        ASSERT_EQ(sender->Start(), S_OK);
        EXPECT_TRUE(sender->IsSending());

        auto* source = new CSpoutImage();
        source->Reset();
        ASSERT_TRUE(source->Open(name.toStdWString().c_str()));
        source->Play();
        SamplePtr picture;
        const bool received = waitUntil([&] {
            if (capture->QueuedFrameCount() == 0)
                capturePicture(0xFF2040C0u);
            return source->GetVideoQueue()->TryPop(&picture);
        });
        ASSERT_TRUE(received);
        const AVFrame* frame = picture->frame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->width, kWidth);
        EXPECT_EQ(frame->height, kHeight);
        const uint8_t* last = frame->data[0] + size_t(frame->height - 1) * frame->linesize[0] + (frame->width - 1) * 4;
        EXPECT_EQ((std::vector<int>{last[0], last[1], last[2]}), (std::vector<int>{0x20, 0x40, 0xC0}));
        source->Close();
        source->Release();
        EXPECT_EQ(sender->Stop(), S_OK);
        EXPECT_FALSE(sender->IsSending());
    }

    CRenderTargetCapture* capture = nullptr;
    CCaptureOutput* sender = nullptr;
};

class NdiOutputTest : public CaptureOutputFixture {
protected:
    void SetUp() override
    {
        CaptureOutputFixture::SetUp();
        ASSERT_TRUE(OvNdiBackend::install(&loopback));
        ASSERT_TRUE(NDIlib_initialize());  // the test's own receiver
    }
    void TearDown() override
    {
        CaptureOutputFixture::TearDown();
        while (OvNdiBackend::initialiseCount() > 0)
            NDIlib_destroy();
        OvNdiBackend::install(nullptr);
    }
    NDIlib_recv_instance_t receiverOf(const char* name)
    {
        NDIlib_recv_create_t settings;
        settings.source_to_connect_to = {name, ""};
        return NDIlib_recv_create(&settings);
    }
    OvNdiLoopback loopback;
};

} // namespace

TEST_F(NdiOutputTest, VideoSettingsAreCheckedAndTheOtherSlotsChangeNothing)
{
    sender = new CNdiOutput(nullptr);
    struct Case {
        int32_t width, height;
        double fps;
        HRESULT expected;
    } cases[] = {{0, 180, 30, E_FAIL}, {320, 0, 30, E_FAIL}, {320, 180, -1, E_FAIL}, {320, 180, 0, S_OK},
                 {320, 180, 25, S_OK}};
    for (const Case& c : cases) {
        EXPECT_EQ(sender->SetVideoEncodeParam(0, c.width, c.height, c.fps, 0), c.expected) << c.width << "x"
                                                                                           << c.height;
        EXPECT_EQ(sender->SetVideoEncodeParamEx(0, c.width, c.height, c.fps, 0, 1), c.expected);
    }
    PointRect placement{};
    EXPECT_EQ(sender->SetVideoInput(nullptr, &placement, &placement, 1), E_FAIL);
    IOrvaneRenderObject* inputs[33] = {};
    EXPECT_EQ(sender->SetVideoInput(inputs, &placement, &placement, 33), E_FAIL);
    EXPECT_EQ(sender->SetReferFile(nullptr), E_FAIL);
    EXPECT_EQ(sender->SetAudioInput(nullptr), S_OK);
    EXPECT_EQ(sender->SetEncodeDuration(100), S_OK);
    EXPECT_EQ(sender->SetMuxFormat(L"mp4"), S_OK);
    EXPECT_EQ(sender->PublishedName(), L"NdiOutput");
    OvTest::LogCapture log;
    EXPECT_EQ(sender->Start(), E_FAIL) << "no capture attached";
    EXPECT_FALSE(sender->IsSending());
    EXPECT_EQ(log.linesContaining(QStringLiteral("no capture attached")).size(), 1);
}

TEST_F(NdiOutputTest, CapturedPicturesArriveAsBgrxFramesUnderThePublishedName)
{
    sender = new CNdiOutput(capture);
    // The fixture's canvas: the capture holds it until the fixture ends.
    IOrvaneRenderObject* inputs[] = {&canvas};
    const PointRect placement = {};
    ASSERT_EQ(sender->SetVideoInput(inputs, &placement, &placement, 1), S_OK);
    const CAPTURE_SETTINGS settings = configure(L"Stage Ndi");
    EXPECT_EQ(settings.textureWidth, kWidth);
    EXPECT_EQ(settings.captureFPS, 30);
    EXPECT_EQ(settings.inputCount, 1);
    ASSERT_EQ(sender->Start(), S_OK);
    EXPECT_EQ(sender->Start(), S_OK);
    EXPECT_EQ(loopback.sendersAlive(), 1) << "a second Start makes no second sender";
    capture->Update();
    EXPECT_EQ(capture->CommittedCopy().enabled, 1) << "Start enables the capture";
    EXPECT_EQ(loopback.lastSenderName(), "Stage Ndi");
    EXPECT_TRUE(loopback.lastSenderClocksVideo());

    NDIlib_recv_instance_t receiver = receiverOf("Stage Ndi");
    for (uint32_t colour : {0xFFFF0000u, 0xFF0000FFu}) {
        capturePicture(colour);
        NDIlib_video_frame_v2_t frame;
        ASSERT_EQ(NDIlib_recv_capture(receiver, &frame, nullptr, nullptr, 10000), NDIlib_frame_type_video);
        EXPECT_EQ(frame.FourCC, NDIlib_FourCC_type_BGRX);
        EXPECT_EQ(frame.xres, kWidth);
        EXPECT_EQ(frame.yres, kHeight);
        EXPECT_EQ(frame.frame_rate_N, 30000);
        EXPECT_EQ(frame.frame_rate_D, 1001);
        const uint8_t* last = frame.p_data + (size_t(kWidth) * kHeight - 1) * 4;
        EXPECT_EQ(last[0], colour & 0xFF);
        EXPECT_EQ(last[2], (colour >> 16) & 0xFF);
        NDIlib_recv_free_video(receiver, &frame);
    }
    NDIlib_recv_destroy(receiver);

    // A new name takes effect at the next Start.
    EXPECT_EQ(sender->SetOutputUrl(L"Second Name"), S_OK);
    EXPECT_EQ(loopback.lastSenderName(), "Stage Ndi");
    ASSERT_EQ(sender->Stop(), S_OK);
    EXPECT_EQ(loopback.sendersAlive(), 0);
    capture->Update();
    EXPECT_EQ(capture->CommittedCopy().enabled, 0) << "Stop disables the capture";
    ASSERT_EQ(sender->Start(), S_OK);
    EXPECT_EQ(loopback.lastSenderName(), "Second Name");
}

TEST_F(NdiOutputTest, WithoutARuntimeStartFailsAndADetachedOutputSendsNothing)
{
    sender = new CNdiOutput(capture);
    configure(L"No Runtime");
    while (OvNdiBackend::initialiseCount() > 0)
        NDIlib_destroy();
    ASSERT_TRUE(OvNdiBackend::install(nullptr));
    EXPECT_EQ(sender->Start(), E_FAIL);
    EXPECT_FALSE(sender->IsSending());

    ASSERT_TRUE(OvNdiBackend::install(&loopback));
    ASSERT_TRUE(NDIlib_initialize());
    EXPECT_EQ(sender->SetOutputUrl(L""), S_OK);
    EXPECT_EQ(sender->Start(), E_FAIL) << "a source needs a name";
    EXPECT_EQ(OvNdiBackend::initialiseCount(), 1) << "the refused start gave its initialisation back";
    EXPECT_EQ(sender->SetOutputUrl(L"No Runtime"), S_OK);
    ASSERT_EQ(sender->Start(), S_OK);
    sender->DetachCapture();
    capturePicture(0xFF00FF00u);
    capture->Update();
    EXPECT_EQ(capture->CommittedCopy().enabled, 0) << "detaching disables the capture";
    EXPECT_EQ(sender->Stop(), S_OK);
    EXPECT_EQ(sender->PicturesSent(), 0u);
    EXPECT_EQ(capture->QueuedFrameCount(), 1u) << "the detached output took nothing";
    EXPECT_EQ(sender->Start(), E_FAIL);
}

// A renderer's downloaded memory goes to the sender in place: no copy on the
// way, rows of the memory's own pitch, the colour drawn, and the texture
// back for the next picture.
void expectSentInPlace(CRenderTargetCapture* capture, const std::function<void()>& capturePicture)
{
    capturePicture();
    std::vector<uint8_t> scratch;
    std::vector<int> corners;
    int32_t seenWidth = 0, seenHeight = 0;
    const CRenderTargetCapture::FrameSink sink = [&](const uint8_t* pixels, int32_t w, int32_t h, int32_t stride) {
        seenWidth = w;
        seenHeight = h;
        EXPECT_GE(stride, w * 4);
        const uint8_t* last = pixels + size_t(h - 1) * size_t(stride) + size_t(w - 1) * 4;
        corners = {pixels[0], pixels[1], pixels[2], last[0], last[1], last[2]};
    };
    int64_t pts = 0;
    ASSERT_TRUE(capture->SendFrame(sink, &scratch, &pts));
    EXPECT_EQ(pts, 40);
    EXPECT_EQ(seenWidth, kWidth);
    EXPECT_EQ(seenHeight, kHeight);
    EXPECT_EQ(corners, (std::vector<int>{0x30, 0x20, 0x10, 0x30, 0x20, 0x10}));
    EXPECT_TRUE(scratch.empty()) << "read in place, not copied out first";
    EXPECT_NE(capture->TakeRecycledTexture(), 0u) << "the texture goes back for the next picture";
}

TEST_F(CaptureOutputFixture, AFrameOfTheSoftwareRendererIsSentFromItsDownloadedMemory)
{
    expectSentInPlace(capture, [this] { capturePicture(0xFF102030u, 40); });
}

TEST_F(CaptureOutputFixture, AFrameOfGlPaintIsSentFromItsMemoryCopy)
{
    QString why;
    if (!captureOnGlPaint(&why))
        GTEST_SKIP() << "no GL context: " << qPrintable(why);
    expectSentInPlace(capture, [this] { capturePicture(0xFF102030u, 40); });
}

TEST_F(CaptureOutputFixture, SpoutOutputIsReadBackByTheSpoutPictureSource)
{
    spoutReadBack();
}

// GlPaint serves the output's thread from the memory copy the render thread
// downloaded: the sender sends the picture drawn.
TEST_F(CaptureOutputFixture, SpoutOutputOnGlPaintIsReadBackByTheSpoutPictureSource)
{
    QString why;
    if (!captureOnGlPaint(&why))
        GTEST_SKIP() << "no GL context: " << qPrintable(why);
    spoutReadBack();
}

TEST_F(CaptureOutputFixture, SpoutStartThatCannotCreateItsSenderFailsAndSaysWhy)
{
    sender = new CSpoutOutput(capture);
    OvTest::LogCapture log;
    EXPECT_EQ(sender->Start(), E_FAIL);
    EXPECT_EQ(log.linesContaining(QStringLiteral("no picture size set")).size(), 1);
    struct Case {
        std::wstring name;
        const char* logged;
    } cases[] = {{L"", "could not be created"}, {std::wstring(256, L'n'), "longer than 255 bytes"}};
    for (const Case& c : cases) {
        configure(c.name.c_str());
        EXPECT_EQ(sender->Start(), E_FAIL) << c.logged;
        EXPECT_EQ(log.linesContaining(QString::fromUtf8(c.logged)).size(), 1);
        EXPECT_FALSE(sender->IsSending());
    }
    configure(uniqueName("fine").toStdWString().c_str());
    EXPECT_EQ(sender->Start(), S_OK);
}
