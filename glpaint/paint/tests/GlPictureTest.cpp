// Pictures from files and registered resources, memory copies that follow
// the texture, and the smaller answers of the renderer.
#include "GlTestSupport.h"

#include "paint/GlPictureDecoder.h"
#include "paint/GlPictureResources.h"
#include "rendergolden/RenderGoldenReference.h"
#include "support/OvTestPaths.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <initializer_list>

using namespace GlTest;

namespace {

TEST_F(GlFixture, PictureFromAFileKeepsItsOwnSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    ASSERT_TRUE(RenderGoldenReference::halfBlackHalfYellow().save(path));
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->CreateTextureFromFile(256, 128, path.toStdWString().c_str(), &id));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(renderer->GetTextureSize(id, &w, &h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    const RenderObjectId target = makeTarget(16, 8, 0xFF0000FFu);
    ASSERT_TRUE(drawWith(id, rectQuad(0, 0, 16, 8), "main", "NoEffect"));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[4 * 16 + 2], 0xFF000000u);
    EXPECT_EQ(pixels[4 * 16 + 13], 0xFFFFFF00u);
}

TEST_F(GlFixture, MissingOrBrokenPictureFilesMakeNoTexture)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.png");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG not really");
    file.close();
    RenderObjectId id = 0;
    EXPECT_FALSE(renderer->CreateTextureFromFile(8, 8, L"/nonexistent/picture.png", &id));
    EXPECT_FALSE(renderer->CreateTextureFromFile(8, 8, junk.toStdWString().c_str(), &id));
    EXPECT_FALSE(renderer->CreateTextureFromFile(8, 8, nullptr, &id));
    EXPECT_EQ(id, 0u);
    RenderObjectId probe = 0;
    ASSERT_TRUE(renderer->CreateTexture(2, 2, 0, 0, &probe));
    EXPECT_EQ(probe, 1u) << "the failed pictures left no texture behind";
}

TEST_F(GlFixture, PictureFromARegisteredResource)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(RenderGoldenReference::halfBlackHalfYellow().save(&buffer, "PNG"));
    static int module;
    GlPictureResources::add(&module, 7, reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size()));
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->CreateTextureFromResource(32, 16, &module, 7, &id));
    EXPECT_FALSE(renderer->CreateTextureFromResource(32, 16, &module, 8, &id)) << "nothing under that number";
    const RenderObjectId target = makeTarget(32, 16, 0xFF0000FFu);
    ASSERT_TRUE(drawWith(id, rectQuad(0, 0, 32, 16), "main", "NoEffect"));
    EXPECT_EQ(readPixels(target)[8 * 32 + 28], 0xFFFFFF00u);
    // A second texture of the resource (the next player start) holds the same
    // pixels; one registered anew holds the new picture's.
    RenderObjectId again = 0;
    ASSERT_TRUE(renderer->CreateTextureFromResource(32, 16, &module, 7, &again));
    const RenderObjectId second = makeTarget(32, 16, 0xFF0000FFu);
    ASSERT_TRUE(drawWith(again, rectQuad(0, 0, 32, 16), "main", "NoEffect"));
    EXPECT_EQ(readPixels(second)[8 * 32 + 28], 0xFFFFFF00u);
    EXPECT_EQ(readPixels(second)[8 * 32 + 2], 0xFF000000u);
    QImage red(64, 32, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    QByteArray redPng;
    QBuffer redBuffer(&redPng);
    redBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&redBuffer, "PNG"));
    GlPictureResources::add(&module, 7, reinterpret_cast<const uint8_t*>(redPng.constData()), size_t(redPng.size()));
    RenderObjectId replaced = 0;
    ASSERT_TRUE(renderer->CreateTextureFromResource(32, 16, &module, 7, &replaced));
    const RenderObjectId third = makeTarget(32, 16, 0xFF0000FFu);
    ASSERT_TRUE(drawWith(replaced, rectQuad(0, 0, 32, 16), "main", "NoEffect"));
    EXPECT_EQ(readPixels(third)[8 * 32 + 28], 0xFFFF0000u);
    GlPictureResources::add(&module, 7, nullptr, 0);
    EXPECT_FALSE(renderer->CreateTextureFromResource(32, 16, &module, 7, &id)) << "removed";
}

// A picture registered as its pixels gives the rows its PNG decodes to,
// partial transparency included; sizes that cannot be rows remove the pair.
TEST(GlPictureResourcesTest, PixelsAndTheirPngGiveTheSameRows)
{
    QImage picture(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgba(40 * x, 90 * y, 200, 50 * x + 20 * y + 5));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    static int module;
    GlPictureResources::add(&module, 1, reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size()));
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    GlPictureResources::addPixels(&module, 2, rgba.constBits(), 5, 3, int32_t(rgba.bytesPerLine()));
    const auto fromPng = GlPictureResources::picture(&module, 1, 64);
    const auto fromPixels = GlPictureResources::picture(&module, 2, 64);
    ASSERT_TRUE(fromPng && fromPixels);
    EXPECT_EQ(fromPixels->width, 5);
    EXPECT_EQ(fromPixels->height, 3);
    EXPECT_EQ(fromPixels->rgba, fromPng->rgba);
    EXPECT_EQ(GlPictureResources::picture(&module, 2, 4), nullptr) << "wider than the renderer takes";
    EXPECT_EQ(GlPictureResources::picture(&module, 2, 64), fromPixels) << "still there for a larger renderer";
    struct Case { int32_t width, height, stride; };
    for (const Case& c : {Case{0, 3, 20}, Case{5, 0, 20}, Case{5, 3, 19}, Case{-5, 3, 20}}) {
        GlPictureResources::addPixels(&module, 2, rgba.constBits(), c.width, c.height, c.stride);
        EXPECT_EQ(GlPictureResources::picture(&module, 2, 64), nullptr) << c.width << "x" << c.height << " " << c.stride;
        GlPictureResources::addPixels(&module, 2, rgba.constBits(), 5, 3, int32_t(rgba.bytesPerLine()));
    }
    GlPictureResources::add(&module, 1, nullptr, 0);
    GlPictureResources::add(&module, 2, nullptr, 0);
    EXPECT_EQ(GlPictureResources::picture(&module, 1, 64), nullptr);
    EXPECT_EQ(GlPictureResources::picture(&module, 2, 64), nullptr);
}

TEST_F(GlFixture, AMemoryCopyIsDroppedWhenTheTextureChanges)
{
    const RenderObjectId target = makeTarget(2, 2, 0xFF112233u);
    ASSERT_TRUE(renderer->DownloadTexture(target));
    ASSERT_TRUE(renderer->Clear(0xFF445566u));
    uint32_t pixels[4] = {};
    int32_t size = sizeof pixels;
    ASSERT_TRUE(renderer->ReadTexture(target, nullptr, pixels, COLOR_DATA_BGRA, &size));
    EXPECT_EQ(pixels[0], 0xFF445566u) << "read from the texture, not a stale copy";
}

TEST_F(GlFixture, DottedOutlineLeavesEverySecondPixel)
{
    const RenderObjectId target = makeTarget(12, 6, 0xFF000000u);
    const PointRect quad = rectQuad(1, 1, 11, 5);
    const ShapeStyle dotted{0xFFFFFFFFu, 1, 2, 0};
    ASSERT_TRUE(renderer->DrawShape(&quad, &dotted));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[12 + 1], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[12 + 2], 0xFF000000u);
    EXPECT_EQ(pixels[12 + 3], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[3 * 12 + 5], 0xFF000000u) << "inside stays";
}

TEST_F(GlFixture, AspectFitOfAnEmptyDestinationDrawsNothingAndDoesNotFail)
{
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFFF0000u));
    const RenderObjectId target = makeTarget(4, 4, 0xFF000000u);
    DrawProperties p = RenderGoldenHarness::defaultProperties();
    p.aspectMode = 1;
    p.ratio = 0;
    EXPECT_TRUE(drawWith(picture, rectQuad(2, 2, 2, 2), "main", "auto", &p));
    p.aspectMode = 2;
    EXPECT_TRUE(drawWith(picture, rectQuad(0, 1, 4, 1), "main", "auto", &p));
    EXPECT_EQ(readPixels(target)[5], 0xFF000000u);
}

TEST_F(GlFixture, CameraViewportAndDrawModeAreKept)
{
    const RenderCamera camera{{1, 2, 3}, {0, 0, 0}, {0, 1, 0}, 1.5f, 1.0f, 0.5f, 50.0f};
    ASSERT_TRUE(renderer->SetCamera(&camera));
    RenderCamera back{};
    renderer->GetCamera(&back);
    EXPECT_EQ(back.eye[2], 3.0f);
    EXPECT_EQ(back.farPlane, 50.0f);
    EXPECT_FALSE(renderer->SetCamera(nullptr));
    const RenderViewport viewport{1, 2, 3, 4};
    ASSERT_TRUE(renderer->SetViewport(&viewport));
    RenderViewport kept{};
    renderer->GetViewport(&kept);
    EXPECT_EQ(kept.height, 4);
    int32_t mode = 0;
    ASSERT_TRUE(renderer->SetDrawMode(DRAW_MODE_3D));
    renderer->GetDrawMode(&mode);
    EXPECT_EQ(mode, DRAW_MODE_3D);
}

} // namespace

namespace {

QByteArray corpusFile(const char* name)
{
    QFile file(OvTest::sourceDir() + QStringLiteral("/tests/fuzz/corpus/gl_picture_decoder/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray seed(const char* name)
{
    return corpusFile((QByteArray("seed-") + name).constData());
}

// Each named corpus file is there and refused.
void expectRefused(std::initializer_list<const char*> names)
{
    GlPictureDecoder::Picture picture;
    for (const char* name : names) {
        const QByteArray lying = corpusFile(name);
        ASSERT_FALSE(lying.isEmpty()) << name;
        EXPECT_FALSE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(lying.constData()),
                                              size_t(lying.size()), 4096, &picture))
            << name;
    }
}

TEST(GlPictureDecoder, DecodesPicturesAndRefusesHugeOrBrokenOnes)
{
    GlPictureDecoder::Picture picture;
    const QByteArray red = seed("red-2x2.png");
    ASSERT_FALSE(red.isEmpty());
    ASSERT_TRUE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(red.constData()), size_t(red.size()), 16,
                                         &picture));
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.rgba.size(), 16u);
    EXPECT_EQ(picture.rgba[0], 255);
    EXPECT_FALSE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(red.constData()), size_t(red.size()), 1,
                                          &picture))
        << "larger than the largest side allowed";
    const QByteArray huge = seed("huge-header.png");
    ASSERT_FALSE(huge.isEmpty());
    EXPECT_FALSE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(huge.constData()), size_t(huge.size()),
                                          16384, &picture));
    const QByteArray text = seed("not-a-picture.txt");
    EXPECT_FALSE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size()),
                                          16384, &picture));
    EXPECT_FALSE(GlPictureDecoder::decode(nullptr, 0, 16384, &picture));
}

TEST(GlPictureDecoder, RefusesAPngWhoseChunkClaimsMoreThanTheFileHolds)
{
    // A 4x2 picture whose data chunk claims 1.9 GB: refused before the
    // decoder sizes a buffer by that length.
    GlPictureDecoder::Picture picture;
    const QByteArray lying = corpusFile("timeout-chunk-longer-than-file.png");
    ASSERT_FALSE(lying.isEmpty());
    EXPECT_FALSE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(lying.constData()), size_t(lying.size()),
                                          4096, &picture));
    const QByteArray red = seed("red-2x2.png");
    const QByteArray cutShort = red.left(red.size() - 12);  // the end chunk gone
    EXPECT_FALSE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(cutShort.constData()),
                                          size_t(cutShort.size()), 4096, &picture));
}

TEST(GlPictureDecoder, RefusesAPnmHeaderNumberPastTheIntRangeAndDecodesRealOnes)
{
    // A run of digits that overflows the decoder's int, a width of 2^32 + 2
    // that would wrap round to a 2x2 picture, and 16-bit samples the decoder
    // would read past its buffer: refused unread.
    expectRefused({"regress-pnm-header-digits-overflowing-int.pgm", "regress-pnm-width-wrapping-round-to-two.ppm",
                   "regress-pnm-sixteen-bit-samples.ppm"});
    GlPictureDecoder::Picture picture;
    struct Case { QByteArray header; int channels; };
    const Case cases[] = {
        {"P6\n# two by two\n2 2\n255\n", 3},
        {"P5 2\t2 00000000000255 ", 1},  // leading zeros keep a small number small
    };
    const uint8_t samples[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    for (const Case& c : cases) {
        const QByteArray file = c.header + QByteArray(reinterpret_cast<const char*>(samples), 4 * c.channels);
        ASSERT_TRUE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size()),
                                             4096, &picture))
            << c.header.constData();
        EXPECT_EQ(picture.width, 2);
        EXPECT_EQ(picture.height, 2);
        ASSERT_EQ(picture.rgba.size(), 16u);
        EXPECT_EQ(picture.rgba[0], 255) << c.header.constData();
        EXPECT_EQ(picture.rgba[3], 255);
        EXPECT_EQ(picture.rgba[4], 0) << "the second sample starts the second pixel";
    }
}

// A JPEG as Qt's writer makes it, one scan or progressive (tables between scans).
QByteArray jpegOf(const QImage& image, bool progressive)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? buffer.data() : QByteArray();
}

TEST(GlPictureDecoder, RefusesAJpegHuffmanTableOfMoreCodesThanItHoldsAndDecodesRealOnes)
{
    // Sixteen code counts that add up to 1062, at the file's start and after
    // fill bytes: refused before the decoder lays out the table's 257 places.
    expectRefused({"regress-jpeg-huffman-table-of-too-many-codes.jpg", "regress-jpeg-huffman-table-after-fill-bytes.jpg"});
    GlPictureDecoder::Picture picture;
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 5, y * 7, 128));
    for (const bool progressive : {false, true}) {
        const QByteArray jpeg = jpegOf(image, progressive);
        ASSERT_FALSE(jpeg.isEmpty()) << progressive;
        ASSERT_TRUE(GlPictureDecoder::decode(reinterpret_cast<const uint8_t*>(jpeg.constData()), size_t(jpeg.size()),
                                             4096, &picture))
            << progressive;
        EXPECT_EQ(picture.width, 48);
        EXPECT_EQ(picture.height, 32);
        const uint8_t* centre = picture.rgba.data() + (16 * 48 + 24) * 4;
        EXPECT_NEAR(centre[0], 120, 12) << progressive;
        EXPECT_NEAR(centre[1], 112, 12) << progressive;
        EXPECT_NEAR(centre[2], 128, 12) << progressive;
    }
}

} // namespace
