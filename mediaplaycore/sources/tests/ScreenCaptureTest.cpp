// The monitor list and the screen capture on a private X display: which area
// each way of opening names, what the pictures hold, and the pace they come at.
#include "PictureTestSupport.h"
#include "TestXScreen.h"

#include "sources/CMonitorList.h"
#include "sources/CScreenCapture.h"

#include "screen/OvScreenGrabber.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <chrono>

namespace {
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kBlue = 0x0000ff;
constexpr uint32_t kWhite = 0xffffff;

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Blue, green, red of one BGRX pixel as 0xRRGGBB.
uint32_t colourAt(const AVFrame* frame, int x, int y)
{
    const uint8_t* pixel = frame->data[0] + size_t(y) * size_t(frame->linesize[0]) + size_t(x) * 4;
    return uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

// XRandR lists monitors in its own order; the test finds its monitor by place.
int32_t indexOfMonitorAt(const CMonitorList& monitors, int32_t left)
{
    for (int32_t i = 0; i < monitors.Count(); ++i) {
        RECT area{};
        if (monitors.MonitorRect(i, RECT{}, &area) && area.left == left)
            return i;
    }
    return -1;
}

class ScreenCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!screen.ready())
            GTEST_SKIP() << "no Xvfb to run a private display";
        capture = new CScreenCapture();
        capture->Reset();
    }
    void TearDown() override
    {
        if (capture) {
            capture->Close();
            capture->Release();
        }
    }
    // The first picture of a capture opened that way.
    SamplePtr firstPicture(HWND window, RECT rect, int32_t monitor)
    {
        EXPECT_TRUE(capture->Open(L"screen", window, &rect, 25, monitor));
        capture->Play();
        std::vector<SamplePtr> pictures = PictureTest::take(capture->GetVideoQueue(), 1);
        return pictures.empty() ? nullptr : std::move(pictures[0]);
    }
    TestXScreen screen;
    CScreenCapture* capture = nullptr;
};
} // namespace

TEST_F(ScreenCapture, TheMonitorListGivesFullAreasAndMovesInnerRectanglesUnclipped)
{
    CMonitorList monitors;
    monitors.Build();
    ASSERT_EQ(monitors.Count(), 1);
    RECT area{};
    ASSERT_TRUE(monitors.MonitorRect(0, RECT{0, 0, 0, 0}, &area));
    EXPECT_TRUE(area == (RECT{0, 0, 1920, 1080}));
    ASSERT_TRUE(monitors.MonitorRect(0, RECT{0, 0, 1, 1}, &area));
    EXPECT_TRUE(area == (RECT{0, 0, 1, 1}));
    ASSERT_TRUE(monitors.MonitorRect(0, RECT{-10, 5, 4000, 3000}, &area));
    EXPECT_TRUE(area == (RECT{-10, 5, 4000, 3000})) << "not clipped to the monitor";
    EXPECT_FALSE(monitors.MonitorRect(1, RECT{}, &area)) << "index equal to the count";
    EXPECT_FALSE(monitors.MonitorRect(-1, RECT{}, &area));

    ASSERT_TRUE(screen.addMonitor("RIGHT", 960, 0, 960, 1080));
    monitors.Build();
    ASSERT_EQ(monitors.Count(), 2);
    const int32_t right = indexOfMonitorAt(monitors, 960);
    ASSERT_GE(right, 0);
    ASSERT_TRUE(monitors.MonitorRect(right, RECT{10, 10, 110, 60}, &area));
    EXPECT_TRUE(area == (RECT{970, 10, 1070, 60}));
    monitors.Release();
    EXPECT_EQ(monitors.Count(), 0);
}

TEST_F(ScreenCapture, WindowRectanglesFollowTheWindowAndEndWithIt)
{
    const uint32_t window = screen.createWindow(100, 200, 300, 150, kRed);
    ASSERT_NE(window, 0u);
    CMonitorList monitors;
    RECT area{};
    ASSERT_TRUE(monitors.WindowRect(window, RECT{}, &area));
    EXPECT_TRUE(area == (RECT{100, 200, 400, 350}));
    ASSERT_TRUE(monitors.WindowRect(window, RECT{5, 6, 15, 26}, &area));
    EXPECT_TRUE(area == (RECT{105, 206, 115, 226}));
    screen.destroyWindow(window);
    EXPECT_FALSE(monitors.WindowRect(window, RECT{}, &area));
    EXPECT_FALSE(monitors.WindowRect(0, RECT{}, &area));
}

TEST_F(ScreenCapture, APartOfAMonitorComesAsBgrxPicturesOfThatArea)
{
    screen.fill(0, 0, 1920, 1080, 0);
    screen.fill(10, 10, 50, 50, kRed);
    screen.fill(60, 10, 50, 50, kBlue);
    SamplePtr picture = firstPicture(0, RECT{10, 10, 110, 60}, 0);
    ASSERT_TRUE(picture && picture->frame());
    const AVFrame* frame = picture->frame();
    EXPECT_EQ(frame->format, AV_PIX_FMT_BGR0);
    EXPECT_EQ(frame->width, 100);
    EXPECT_EQ(frame->height, 50);
    EXPECT_EQ(colourAt(frame, 0, 0), kRed);
    EXPECT_EQ(colourAt(frame, 49, 49), kRed);
    EXPECT_EQ(colourAt(frame, 50, 0), kBlue);
    EXPECT_EQ(colourAt(frame, 99, 49), kBlue);
    EXPECT_EQ(picture->position, 0);
    EXPECT_EQ(picture->duration, 0);
    int32_t format = 0, width = 0, height = 0;
    capture->GetVideoFormat(&format, &width, &height, nullptr);
    EXPECT_EQ(format, -1) << "the pictures carry their own format";
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
}

TEST_F(ScreenCapture, PicturesTravelThroughSharedMemoryOnALocalDisplay)
{
    screen.fill(0, 0, 1920, 1080, kRed);
    OvScreenGrabber grabber;
    ASSERT_TRUE(grabber.open(0, {100, 100, 164, 148}));
    EXPECT_TRUE(grabber.usesSharedMemory()) << grabber.lastError();
    std::vector<uint8_t> rows(64 * 4 * 48);
    ASSERT_TRUE(grabber.grab(rows.data(), 64 * 4));
    EXPECT_EQ(rows[2], 0xff);
    EXPECT_FALSE(grabber.grab(rows.data(), 63 * 4)) << "rows too short for the area";
}

TEST_F(ScreenCapture, ASecondMonitorIsCapturedFromItsOwnCorner)
{
    ASSERT_TRUE(screen.addMonitor("RIGHT", 960, 0, 960, 1080));
    screen.fill(0, 0, 1920, 1080, 0);
    screen.fill(970, 10, 100, 50, kBlue);
    CMonitorList monitors;
    monitors.Build();
    const int32_t right = indexOfMonitorAt(monitors, 960);
    ASSERT_GE(right, 0);
    SamplePtr picture = firstPicture(0, RECT{10, 10, 110, 60}, right);
    ASSERT_TRUE(picture && picture->frame());
    EXPECT_EQ(picture->frame()->width, 100);
    EXPECT_EQ(colourAt(picture->frame(), 0, 0), kBlue);
    EXPECT_EQ(colourAt(picture->frame(), 99, 49), kBlue);
}

TEST_F(ScreenCapture, AWindowPlacesTheRectangleOrIsCopiedItself)
{
    screen.fill(0, 0, 1920, 1080, kWhite);
    const uint32_t window = screen.createWindow(300, 300, 200, 100, kRed);
    // With a monitor index the window only places the rectangle; the screen is copied.
    SamplePtr placed = firstPicture(window, RECT{190, 90, 210, 110}, 0);
    ASSERT_TRUE(placed && placed->frame());
    EXPECT_EQ(placed->frame()->width, 20);
    EXPECT_EQ(colourAt(placed->frame(), 0, 0), kRed) << "inside the window";
    EXPECT_EQ(colourAt(placed->frame(), 19, 19), kWhite) << "beyond its corner";
    capture->Close();
    capture->Reset();
    // Without one the window's own picture is copied, in its coordinates.
    SamplePtr own = firstPicture(window, RECT{0, 0, 200, 100}, -1);
    ASSERT_TRUE(own && own->frame());
    EXPECT_EQ(own->frame()->width, 200);
    EXPECT_EQ(colourAt(own->frame(), 199, 99), kRed);
}

TEST_F(ScreenCapture, AreaPartsOutsideTheScreenComeOutBlack)
{
    screen.fill(0, 0, 1920, 1080, kWhite);
    SamplePtr picture = firstPicture(0, RECT{1900, 1070, 1940, 1090}, -1);
    ASSERT_TRUE(picture && picture->frame());
    EXPECT_EQ(picture->frame()->width, 40);
    EXPECT_EQ(colourAt(picture->frame(), 0, 0), kWhite);
    EXPECT_EQ(colourAt(picture->frame(), 39, 19), 0u);
}

TEST_F(ScreenCapture, OpensThatNameNoAreaFail)
{
    RECT empty{10, 10, 10, 60};
    EXPECT_FALSE(capture->Open(L"screen", 0, &empty, 25, 0)) << "right equal to left";
    RECT any{0, 0, 10, 10};
    EXPECT_FALSE(capture->Open(L"screen", 0, &any, 25, 3)) << "no monitor 3 and no window";
    EXPECT_FALSE(capture->Open(L"screen", 0x7ffffff, &any, 25, -1)) << "a window that does not exist";
}

TEST_F(ScreenCapture, PicturesComeAtTheAskedRateAndARateOfZeroMeansOneASecond)
{
    EXPECT_EQ(CScreenCapture::PeriodMs(25), 40);
    EXPECT_EQ(CScreenCapture::PeriodMs(0), 1000);
    EXPECT_EQ(CScreenCapture::PeriodMs(-5), 1000);
    RECT rect{0, 0, 64, 48};
    ASSERT_TRUE(capture->Open(L"screen", 0, &rect, 25, 0));
    EXPECT_EQ(capture->FramesPerSecond(), 25);
    capture->Play();
    const auto start = std::chrono::steady_clock::now();
    // Taking them at once, the sixth picture cannot come much before five
    // periods have passed: the capture keeps absolute deadlines, so a late
    // first picture lets the next ones catch up by part of a period.
    std::vector<SamplePtr> pictures = PictureTest::take(capture->GetVideoQueue(), 6);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(pictures.size(), 6u);
    EXPECT_GE(elapsed, std::chrono::milliseconds(5 * 40 - 20));

    CScreenCapture slow;
    slow.Reset();
    ASSERT_TRUE(slow.Open(L"screen", 0, &rect, 0, 0));
    EXPECT_EQ(slow.FramesPerSecond(), 1);
    slow.Play();
    EXPECT_EQ(PictureTest::take(slow.GetVideoQueue(), 1).size(), 1u);
    slow.Close();
}

TEST_F(ScreenCapture, ASeekPutsOneSeekMarkerAtTheHeadOfTheQueue)
{
    RECT rect{0, 0, 64, 48};
    ASSERT_TRUE(capture->Open(L"screen", 0, &rect, 50, 0));
    capture->Play();
    ASSERT_TRUE(PictureTest::waitForCount(capture->GetVideoQueue(), 3));
    capture->Seek(1000);
    std::vector<SamplePtr> taken = PictureTest::takeUntil(capture->GetVideoQueue(), [](const auto& t) {
        return std::any_of(t.begin(), t.end(), [](const SamplePtr& s) { return s->control; });
    });
    ASSERT_FALSE(taken.empty());
    EXPECT_TRUE(taken.back()->control && taken.back()->flush);
    EXPECT_EQ(capture->GetSourceKind(), SOURCE_KIND_LIVE);
}
