// The frame loop on the real Direct3D renderer (software device) presenting
// into an image window: the picture a person would see, saved into the build
// folder, and checked at the pixels the overlays put there.
#include "SoftwareWindowEngine.h"
#include "SyncPictureSupport.h"

#include "engine/OvBuiltInPictures.h"

class EndToEndPicture : public SoftwareWindowEngine {
protected:
    void SetUp() override { startEngine(SyncPicture::kWidth, SyncPicture::kHeight); }
};

TEST_F(EndToEndPicture, SyncTestPatternAndFrameRateDigitsOnAWindow)
{
    const int64_t clock = SyncPicture::run(*engine, *timing, hwnd, held);
    ASSERT_GT(image->presentCount(), 0);
    SyncPicture::check(image->picture(), clock, QStringLiteral("frameloop_sync_test.png"));
}

TEST(BuiltInPictures, EveryPictureHasItsSize)
{
    for (const OvBuiltInPictures::Entry& e : OvBuiltInPictures::Table()) {
        const QImage picture = OvBuiltInPictures::Draw(e.resource);
        EXPECT_EQ(picture.size(), QSize(e.width, e.height)) << e.resource;
    }
    EXPECT_EQ(OvBuiltInPictures::Table().size(), 38u);
    // The digit 8 lights every segment, the digit 1 only the right ones.
    const QImage eight = OvBuiltInPictures::Draw(235);
    const QImage one = OvBuiltInPictures::Draw(228);
    EXPECT_GT(qAlpha(eight.pixel(5, 2)), 0);
    EXPECT_EQ(qAlpha(one.pixel(5, 2)), 0);
    EXPECT_GT(qAlpha(one.pixel(9, 5)), 0);
}

// What the renderer reads back from each picture's PNG is the picture as
// drawn, pixel for pixel, transparency included.
TEST(BuiltInPictures, EveryPngReadsBackAsThePictureDrawn)
{
    for (const OvBuiltInPictures::Entry& e : OvBuiltInPictures::Table()) {
        const QByteArray png = OvBuiltInPictures::Png(e.resource);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << e.resource;
        QImage read;
        ASSERT_TRUE(read.loadFromData(png, "PNG")) << e.resource;
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), OvBuiltInPictures::Draw(e.resource)) << e.resource;
    }
    // The full-HD pictures are mostly flat: still far smaller than their pixels.
    EXPECT_LT(OvBuiltInPictures::Png(217).size(), 1920 * 1080 * 4 / 20);
}
