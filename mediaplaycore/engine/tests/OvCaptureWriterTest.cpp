// A captured picture written to a file and read back with Qt's readers: as
// PNG every pixel comes back as it was, transparency and the order of red
// and blue included; as JPEG the colours come back near.
#include "engine/OvCaptureWriter.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 96 x 40 picture: red, green and blue thirds, the lowest rows half
// transparent, as four bytes a pixel (blue first when `blueFirst`).
std::vector<uint8_t> capturedPixels(bool blueFirst, QImage *expected)
{
    *expected = QImage(96, 40, QImage::Format_ARGB32);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 96; ++x) {
            const QColor colour = x < 32 ? QColor(220, 30, 40) : x < 64 ? QColor(20, 200, 60) : QColor(30, 50, 230);
            const int alpha = y < 30 ? 255 : 128;
            expected->setPixel(x, y, qRgba(colour.red(), colour.green(), colour.blue(), alpha));
            const uint8_t first = uint8_t(blueFirst ? colour.blue() : colour.red());
            const uint8_t third = uint8_t(blueFirst ? colour.red() : colour.blue());
            pixels.insert(pixels.end(), {first, uint8_t(colour.green()), third, uint8_t(alpha)});
        }
    return pixels;
}

struct WriteCase
{
    const char *name;
    int colorDataType;  // 0: blue first, 1: red first
};

class CaptureWriterFiles : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(CaptureWriterFiles, APngReadsBackPixelForPixelAndAJpegNear)
{
    const WriteCase c = GetParam();
    QTemporaryDir dir;
    QImage expected;
    const std::vector<uint8_t> pixels = capturedPixels(c.colorDataType == 0, &expected);

    const QString png = dir.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(OvCaptureWriter::Write(pixels, 96, 40, c.colorDataType, png.toStdWString()));
    const QImage read(png);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), expected);

    const QString jpeg = dir.filePath(QStringLiteral("shot.jpg"));
    ASSERT_TRUE(OvCaptureWriter::Write(pixels, 96, 40, c.colorDataType, jpeg.toStdWString()));
    const QImage lossy(jpeg);
    ASSERT_EQ(lossy.size(), QSize(96, 40));
    for (const QPoint at : {QPoint(16, 10), QPoint(48, 10), QPoint(80, 10)}) {
        const QRgb want = expected.pixel(at);
        const QRgb got = lossy.pixel(at);
        EXPECT_NEAR(qRed(got), qRed(want), 12) << at.x();
        EXPECT_NEAR(qGreen(got), qGreen(want), 12) << at.x();
        EXPECT_NEAR(qBlue(got), qBlue(want), 12) << at.x();
    }
}

INSTANTIATE_TEST_SUITE_P(PixelOrders, CaptureWriterFiles,
                         ::testing::Values(WriteCase{"blueFirst", 0}, WriteCase{"redFirst", 1}),
                         [](const ::testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

TEST(CaptureWriter, TooFewPixelsOrAFolderThatIsNoneWriteNothing)
{
    QTemporaryDir dir;
    const std::vector<uint8_t> few(16, 0);
    EXPECT_FALSE(OvCaptureWriter::Write(few, 96, 40, 0, dir.filePath(QStringLiteral("few.png")).toStdWString()));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("few.png"))));
    QImage expected;
    const std::vector<uint8_t> pixels = capturedPixels(true, &expected);
    EXPECT_FALSE(OvCaptureWriter::Write(pixels, 96, 40, 0, L"/proc/version/shot.png"));
}

} // namespace
