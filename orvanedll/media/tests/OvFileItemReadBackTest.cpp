// A file item played through the real player core: the item makes its core
// object as it does for a player, an item of a program places it on a canvas
// render target, and the canvas is read back from the software device.
#include "CanvasReadBack.h"
#include "MediaFixtures.h"
#include "MediaTestSupport.h"

#include "media/OvFileMediaItem.h"

#include "interfaces/IOrvaneFile.h"
#include "safeobject/OvGuid.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace MediaTest;

using FileItemReadBack = CoreReadBackTest;

TEST_F(FileItemReadBack, TheItemsCoreShowsItsClipInThePlacedRectangleOfTheCanvas)
{
    const QString clip = colourClip(QStringLiteral("red.mp4"), "0xff0000");
    ASSERT_FALSE(clip.isEmpty()) << "ffmpeg failed";
    OvFileMediaItem item(MT_Video, createGuid(), clip);
    RecordingUser user;
    // The item pauses its core before it names the file, as for any player.
    IOrvaneRenderObject *core = user.createCore(&item, 0);
    ASSERT_NE(core, nullptr);
    {
        CoreCanvas canvas(player, kCanvasWidth, kCanvasHeight);
        ASSERT_TRUE(canvas.isMade());
        const PointRect lowerRight = canvasRect(160, 90, 160, 90);
        ASSERT_TRUE(canvas.place(core, canvasRect(0, 0, 160, 90), lowerRight));
        ASSERT_EQ(canvas.program()->Play(0), S_OK);

        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        QImage picture;
        InvokerHelper::waitUntil(45000, [&] {
            picture = canvas.readBack(shot);
            return !picture.isNull() && nearColour(picture.pixel(240, 135), qRgb(255, 0, 0));
        });
        ASSERT_FALSE(picture.isNull()) << "nothing read back";
        ASSERT_EQ(picture.size(), QSize(kCanvasWidth, kCanvasHeight));
        EXPECT_TRUE(nearColour(picture.pixel(240, 135), qRgb(255, 0, 0))) << "inside the rectangle: " << std::hex << picture.pixel(240, 135);
        EXPECT_TRUE(nearColour(picture.pixel(162, 92), qRgb(255, 0, 0))) << "its corner";
        for (const QPoint outside : {QPoint(80, 45), QPoint(240, 45), QPoint(80, 135), QPoint(157, 87)})
            EXPECT_TRUE(nearColour(picture.pixel(outside), qRgb(0, 0, 0)))
                << "outside at " << outside.x() << "," << outside.y() << ": " << std::hex << picture.pixel(outside);
        int32_t loaded = 0;
        auto *file = dynamic_cast<IOrvaneFile *>(core);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(SUCCEEDED(file->IsLoaded(&loaded)));
    }
    user.releaseAll();
}
