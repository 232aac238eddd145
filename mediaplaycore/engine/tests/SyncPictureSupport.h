#pragma once
// The frame loop's sync test pattern on one output window, and the checks of
// the picture it shows: the end-to-end tests of every renderer use both.
#include "FrameLoopTestSupport.h"

#include "support/OvTestPaths.h"

#include <QDir>
#include <QImage>

#include <algorithm>
#include <vector>

namespace SyncPicture {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// Binds a window target to hwnd with the sync pattern, the frame-rate digits
// and the heartbeat pixel on, and runs three frames; returns the frame clock
// of the composed frame.
inline int64_t run(CProgramListRender& engine, FakeLoopTiming& timing, HWND hwnd, std::vector<IUnknown*>& held)
{
    IOrvaneRenderTarget* window = nullptr;
    EXPECT_EQ(engine.CreateRenderTarget(&window), S_OK);
    if (!window)
        return 0;
    held.push_back(window);
    window->BindWindow(hwnd);
    window->SetBackColor(static_cast<int32_t>(0xff202040u));
    window->SetTestOutput(1);
    window->SetTestLineDirect(0);
    window->SetFPS(1);
    window->SetPreventCrash(1);
    engine.SetOutputFrameRate(50);
    engine.SetAdaptFileFPS(0);
    engine.SetVerticalSync(0);
    timing.setNowMs(1700000000495);  // 495 ms into a second: frame index 25 after this frame's clock
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(engine.RenderFrame());
    return engine.LastComposedClock();
}

// Saves the picture into the build folder for people and checks the green
// sync line of the frame clock, the background and the heartbeat pixel.
inline void check(const QImage& picture, int64_t clock, const QString& saveAs)
{
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
    const QString path = QDir(OvTest::buildDir()).filePath(saveAs);
    picture.save(path);
    // The frame clock of the composed frame decides the line: find the green column.
    const int f = static_cast<int>(((clock % 1000) + 5) * 50 / 1000);
    const int x = static_cast<int>(f * (double(kWidth) / 50));
    const QColor line = picture.pixelColor(std::min(x + 1, kWidth - 1), kHeight / 2);
    EXPECT_GT(line.green(), 200) << "green sync line at x=" << x << " (" << qPrintable(path) << ")";
    EXPECT_LT(line.red(), 60);
    // Background elsewhere.
    const QColor back = picture.pixelColor(x > kWidth / 2 ? 100 : 800, 500);
    EXPECT_EQ(back.blue(), 0x40) << qPrintable(path);
    // The heartbeat pixel in the top-right corner.
    EXPECT_EQ(picture.pixelColor(kWidth - 1, 0).green(), 0x4d);
    EXPECT_EQ(picture.pixelColor(kWidth - 1, 0).blue(), 0x4b);
}

} // namespace SyncPicture
