#pragma once
// The read-back suites of the media items: the real player core installed
// as the items' player, a folder for the clips and the pictures read back,
// and clips of one colour; the canvas comes from the shared support.
#include "MediaFixtures.h"

#include "media/OvPlayerHostCallback.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "support/OvCoreCanvas.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace MediaTest {

using OvTest::canvasRect;
using OvTest::CoreCanvas;
using OvTest::nearColour;

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 180;

struct CoreReadBackTest : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        QString error;
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        ASSERT_TRUE(dir.isValid());
        OvVideoPlayerLoader::install(&loader);
    }
    void TearDown() override
    {
        if (hearing)
            OvPlayerHostCallback::detach(player);
        OvVideoPlayerLoader::install(nullptr);
    }
    // The items hear the player's reports (play states, core events), as in
    // the product, until the test ends.
    void hearCoreReports()
    {
        hearing = OvPlayerHostCallback::attach(player);
        ASSERT_TRUE(hearing);
    }
    // Seconds of one colour at 160x90.
    QString colourClip(const QString &name, const char *colour, int seconds = 3)
    {
        return ffmpegMake(dir.filePath(name),
                          {"-f", "lavfi", "-i",
                           QStringLiteral("color=c=%1:s=160x90:r=25:d=%2").arg(QLatin1String(colour)).arg(seconds),
                           "-c:v", "libx264", "-pix_fmt", "yuv420p"});
    }

    IVideoPlayerCOM *player = nullptr;
    RealPlayerLoader loader;
    QTemporaryDir dir;
    bool hearing = false;
};

} // namespace MediaTest
