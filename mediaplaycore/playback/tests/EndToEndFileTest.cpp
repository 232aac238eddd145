// The whole player core with no stand-ins: a file made by the player object,
// opened on its own thread, shown by an item of a program on a window of the
// software Direct3D device at 60 output frames a second. Each presented
// picture is read back and its burnt-in frame number checked.
#include "../../engine/tests/SoftwareWindowFactory.h"
#include "FileTestSupport.h"

#include "../../engine/tests/FrameLoopTestSupport.h"

#include "engine/CProgramRender.h"
#include "playback/PlaybackRegistration.h"

#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/D3DX.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kClipFrames = 30;

class EndToEndFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPlaybackParts();
        m_saved = OvRendererFactory::instance();
        useSoftwareWindows(OvRendererFactory::instance());
        hwnd = D3D9WindowRegistry::createImageWindow(kScreenWidth, kScreenHeight, &image);
        renderer = std::make_shared<CD3DRenderEx>(0);
        timing = std::make_shared<FakeLoopTiming>();
        engine = std::make_unique<CProgramListRender>();
        engine->SetLoopTiming(timing);
        ASSERT_TRUE(engine->AttachRenderThread(renderer));
        ASSERT_EQ(renderer->Init(0, 0, OvCurrentThreadId()), 0);
        engine->PrepareRenderThread();
        engine->SetOutputFrameRate(60);
        engine->SetAdaptFileFPS(0);
        engine->SetVerticalSync(0);
        timing->setNowMs(1700000000000);
    }
    void TearDown() override
    {
        for (IUnknown* object : held)
            object->Release();
        engine->DetachRenderThread();
        engine.reset();
        renderer.reset();
        D3D9WindowRegistry::detach(hwnd);
        OvRendererFactory::instance() = m_saved;
    }
    // The number on the presented picture: bar b of the five across the screen is bit b.
    int shownNumber() const
    {
        const QImage picture = image->picture();
        if (picture.size() != QSize(kScreenWidth, kScreenHeight))
            return -1;
        const int bar = kScreenWidth / FileTest::kBits;
        int number = 0;
        for (int bit = 0; bit < FileTest::kBits; ++bit)
            if (qGreen(picture.pixel(bit * bar + bar / 2, kScreenHeight / 2)) > 128)
                number |= 1 << bit;
        return number;
    }

    HWND hwnd = 0;
    std::shared_ptr<D3D9ImageWindow> image;
    std::shared_ptr<CD3DRenderEx> renderer;
    std::shared_ptr<FakeLoopTiming> timing;
    std::unique_ptr<CProgramListRender> engine;
    std::vector<IUnknown*> held;

private:
    OvRendererFactory m_saved;
};

} // namespace

TEST_F(EndToEndFile, AFullHdClipAtTwentyFiveFramesPlaysOnASixtyHertzWindowInCadence)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("numbers1080.mp4");
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, kClipFrames, kScreenWidth, kScreenHeight, 25, FileTest::kBits));

    IOrvaneRenderTarget* window = nullptr;
    ASSERT_EQ(engine->CreateRenderTarget(&window), S_OK);
    held.push_back(window);
    window->BindWindow(hwnd);
    window->SetBackColor(static_cast<int32_t>(0xff000000u));
    IOrvaneProgram* program = nullptr;
    ASSERT_EQ(engine->CreateProgram(&program), S_OK);
    held.push_back(program);
    IOrvaneFile* media = nullptr;
    ASSERT_EQ(engine->CreateFile(&media), S_OK);
    held.push_back(media);
    auto* file = dynamic_cast<CFileRender*>(media);
    ASSERT_NE(file, nullptr);
    IOrvaneRenderItem* item = nullptr;
    ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
    held.push_back(item);
    const PointRect screen = FileTest::wholeRect(kScreenWidth, kScreenHeight);
    ASSERT_EQ(item->SetSource(media, &screen, window, &screen), S_OK);
    ASSERT_EQ(program->AddRenderItem(item), S_OK);

    ASSERT_EQ(media->OpenFile(clip.toStdWString().c_str()), S_OK);
    ASSERT_EQ(media->Open(1), S_OK);
    ASSERT_TRUE(FileTest::waitUntil([&] {
        engine->RenderFrame();
        return media->CheckReady() == S_OK && file->VideoQueueReady();
    })) << "the file opens and its first frames are decoded";
    ASSERT_EQ(program->Play(0), S_OK);

    std::vector<int> shown;
    while (shown.size() < 200 && (shown.empty() || shown.back() < kClipFrames - 1)) {
        ASSERT_TRUE(FileTest::waitUntil([&] {
            return file->VideoQueueReady() || (!shown.empty() && shown.back() >= kClipFrames - 3);
        })) << "output frame " << shown.size() << ": " << ::testing::PrintToString(shown);
        ASSERT_TRUE(engine->RenderFrame());
        shown.push_back(shownNumber());
    }
    // The first frames may still show the paused first picture while Play arrives.
    size_t first = 0;
    while (first + 1 < shown.size() && shown[first] == shown[first + 1] && shown[first] == 0)
        ++first;
    ASSERT_GE(shown.size(), 60u) << ::testing::PrintToString(shown);
    int run = 1;
    for (size_t i = first + 1; i < shown.size(); ++i) {
        ASSERT_TRUE(shown[i] == shown[i - 1] || shown[i] == shown[i - 1] + 1)
            << "output frame " << i << " goes from " << shown[i - 1] << " to " << shown[i] << ": "
            << ::testing::PrintToString(shown);
        if (shown[i] != shown[i - 1]) {
            if (shown[i - 1] != 0)
                EXPECT_TRUE(run == 2 || run == 3) << "frame " << shown[i - 1] << " shown " << run << " times";
            run = 1;
        } else {
            ++run;
        }
    }
    EXPECT_EQ(shown.back(), kClipFrames - 1);
    ASSERT_EQ(media->Close(), S_OK);
    ASSERT_TRUE(FileTest::waitUntil([&] {
        engine->RenderFrame();
        return file->LoadState() == FILE_LOAD_CLOSED;
    }));
}
