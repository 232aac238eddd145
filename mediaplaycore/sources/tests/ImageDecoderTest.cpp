// The picture decoders: the fit to the largest texture, the frame formats each
// decoder hands out, the file-size bounds, and the pictures each refuses so
// that another decoder takes them.
#include "PictureTestSupport.h"

#include "sources/CGdiDecoder.h"
#include "sources/CLibJpegTurbo.h"
#include "sources/ImageDecoderFactory.h"
#include "sources/LibpngDecoder.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using PictureTest::makePicture;

namespace {
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

// Opens, loads and decodes; null when any step fails.
FramePtr decode(IImageDecoder& decoder, const QString& path)
{
    AVFrame* frame = nullptr;
    const bool ok = decoder.Open(path.toUtf8().constData()) && decoder.Load() && decoder.Decode(&frame);
    decoder.Close();
    return FramePtr(ok ? frame : nullptr);
}

int32_t infoFormat(IImageDecoder& decoder, const QString& path, int32_t* width = nullptr, int32_t* height = nullptr)
{
    int32_t format = -2;
    if (!decoder.Open(path.toUtf8().constData()) || !decoder.GetInfo(width, height, nullptr, &format))
        format = -2;
    decoder.Close();
    return format;
}

const uint8_t* pixelAt(const AVFrame* frame, int x, int y, int bytesPerPixel)
{
    return frame->data[0] + size_t(y) * size_t(frame->linesize[0]) + size_t(x) * size_t(bytesPerPixel);
}

// A JPEG whose later scans are broken: the header reads, the decompression fails.
bool writeBrokenProgressiveJpeg(const QString& path)
{
    QImage picture(96, 64, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    QImageWriter writer(path, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(picture))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    int scans = 0;
    for (int i = 0; i + 5 < bytes.size(); ++i) {
        if (uint8_t(bytes[i]) == 0xff && uint8_t(bytes[i + 1]) == 0xda && ++scans == 3) {
            bytes[i + 5] = char(0x09);  // the third scan names a component the picture lacks
            file.seek(0);
            return file.write(bytes) == bytes.size();
        }
    }
    return false;
}
} // namespace

struct FitCase {
    int64_t width, height;
    int32_t maxWidth, maxHeight;
    int32_t fittedWidth, fittedHeight;
};

TEST(ImageFit, PicturesShrinkToTheLargestTextureKeepingTheirShape)
{
    const FitCase cases[] = {
        {10000, 5000, 8192, 8192, 8192, 4096},
        {3000, 9000, 8192, 8192, 2731, 8192},
        {1920, 1080, 8192, 8192, 1920, 1080},
        {8192, 8192, 8192, 8192, 8192, 8192},
        {320, 240, 160, 160, 160, 120},
        {320, 240, 190, 190, 190, 143},
        {100000, 1, 8192, 8192, 8192, 1},
        {0, 100, 8192, 8192, 0, 0},
    };
    for (const FitCase& c : cases) {
        const PictureSize fitted = fitPictureSize(c.width, c.height, c.maxWidth, c.maxHeight);
        EXPECT_EQ(fitted.width, c.fittedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(fitted.height, c.fittedHeight) << c.width << "x" << c.height;
    }
}

struct JpegCase {
    const char* pixelFormat;
    int32_t maxSide;
    AVPixelFormat expected;
    int expectedWidth, expectedHeight;
};

TEST(LibJpegTurbo, KeepsYuvPlanesWhenThePictureFitsElseDecodesScaledRgb)
{
    QTemporaryDir dir;
    const JpegCase cases[] = {
        {"yuvj420p", 8192, AV_PIX_FMT_YUV420P, 320, 240},
        {"yuvj422p", 8192, AV_PIX_FMT_YUV422P, 320, 240},
        {"yuvj444p", 8192, AV_PIX_FMT_YUV444P, 320, 240},
        {"gray", 8192, AV_PIX_FMT_RGB24, 320, 240},  // written by Qt: the JPEG encoder of ffmpeg has no grey
        {"yuvj420p", 160, AV_PIX_FMT_RGB24, 160, 120},  // exactly one scaling factor
        {"yuvj420p", 190, AV_PIX_FMT_RGB24, 190, 143},  // a factor above, then resized
    };
    for (const JpegCase& c : cases) {
        const QString path = dir.filePath(QStringLiteral("%1-%2.jpg").arg(c.pixelFormat).arg(c.maxSide));
        if (QByteArray(c.pixelFormat) == "gray") {
            QImage grey(320, 240, QImage::Format_Grayscale8);
            grey.fill(90);
            ASSERT_TRUE(grey.save(path, "jpeg"));
        } else {
            ASSERT_TRUE(makePicture(path, "320x240", c.pixelFormat));
        }
        PictureTest::MaxTextureScope limit(c.maxSide, c.maxSide);
        CLibJpegTurbo decoder;
        int32_t width = 0, height = 0;
        EXPECT_EQ(infoFormat(decoder, path, &width, &height), AV_PIX_FMT_YUV420P);
        EXPECT_EQ(width, 320) << "the size the file states";
        EXPECT_EQ(height, 240);
        decoder.SetPts(1234);
        FramePtr frame = decode(decoder, path);
        ASSERT_TRUE(frame) << path.toStdString();
        EXPECT_EQ(frame->format, c.expected) << c.pixelFormat << " " << av_get_pix_fmt_name(AVPixelFormat(frame->format));
        EXPECT_EQ(frame->width, c.expectedWidth) << c.pixelFormat;
        EXPECT_EQ(frame->height, c.expectedHeight) << c.pixelFormat;
        EXPECT_EQ(frame->pts, 1234);
    }
}

TEST(LibJpegTurbo, ColoursSurviveTheScaledPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("solid.jpg");
    ASSERT_TRUE(makePicture(path, "320x240", "yuvj444p", "color=c=0x3060C0"));
    PictureTest::MaxTextureScope limit(190, 190);
    CLibJpegTurbo decoder;
    FramePtr frame = decode(decoder, path);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->format, AV_PIX_FMT_RGB24);
    for (auto [x, y] : {std::pair{0, 0}, {95, 71}, {189, 142}}) {
        const uint8_t* rgb = pixelAt(frame.get(), x, y, 3);
        EXPECT_NEAR(rgb[0], 0x30, 6) << x << "," << y;
        EXPECT_NEAR(rgb[1], 0x60, 6);
        EXPECT_NEAR(rgb[2], 0xC0, 6);
    }
}

// A picture shown smaller is decoded at the TurboJPEG scaling factor that
// covers the size asked for, its planes kept, with the colours of the whole
// picture: each quadrant's middle within 2 of the full decode on every plane.
TEST(LibJpegTurbo, ASmallerTargetIsDecodedAtTheCoveringScalingFactor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("quadrants.jpg");
    QImage picture(1600, 1200, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(200, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 200), qRgb(220, 220, 60)};
    for (int q = 0; q < 4; ++q)
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                picture.setPixel((q % 2) * 800 + x, (q / 2) * 600 + y, colours[q]);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    ASSERT_TRUE(writer.write(picture));
    CLibJpegTurbo whole;
    FramePtr full = decode(whole, path);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->format, AV_PIX_FMT_YUV420P);
    struct Case {
        int targetWidth, targetHeight;
        int width, height;
    } cases[] = {
        {0, 0, 1600, 1200},      // nothing asked
        {400, 300, 400, 300},    // one quarter exactly
        {500, 300, 600, 450},    // 3/8: the smallest factor that is wide enough
        {201, 10, 400, 300},     // 1/8 would be a pixel too narrow
        {2000, 2000, 1600, 1200}, // larger than the picture
    };
    for (const Case& c : cases) {
        CLibJpegTurbo decoder;
        decoder.SetTargetSize(c.targetWidth, c.targetHeight);
        FramePtr frame = decode(decoder, path);
        ASSERT_TRUE(frame) << c.targetWidth;
        EXPECT_EQ(frame->format, AV_PIX_FMT_YUV420P) << c.targetWidth;
        ASSERT_EQ(frame->width, c.width) << c.targetWidth << "x" << c.targetHeight;
        ASSERT_EQ(frame->height, c.height) << c.targetWidth << "x" << c.targetHeight;
        for (int q = 0; q < 4; ++q) {
            const int fx = (q % 2) * 800 + 400, fy = (q / 2) * 600 + 300;
            const int sx = fx * c.width / 1600, sy = fy * c.height / 1200;
            for (int plane = 0; plane < 3; ++plane) {
                const int shift = plane == 0 ? 0 : 1;
                const int wanted = full->data[plane][(fy >> shift) * full->linesize[plane] + (fx >> shift)];
                const int got = frame->data[plane][(sy >> shift) * frame->linesize[plane] + (sx >> shift)];
                EXPECT_NEAR(got, wanted, 2) << c.width << " quadrant " << q << " plane " << plane;
            }
        }
    }
}

TEST(LibJpegTurbo, AFailedDecompressionHandsOutNoFrame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.jpg");
    ASSERT_TRUE(writeBrokenProgressiveJpeg(path));
    PictureTest::DebugLines lines;
    CLibJpegTurbo decoder;
    ASSERT_TRUE(decoder.Open(path.toUtf8().constData())) << "the header is intact";
    ASSERT_TRUE(decoder.Load());
    AVFrame* frame = nullptr;
    EXPECT_FALSE(decoder.Decode(&frame));
    EXPECT_EQ(frame, nullptr);
    EXPECT_TRUE(lines.contains("failed"));
    decoder.Close();
}

TEST(LibJpegTurbo, ATruncatedPictureStillDecodesWhatItHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.jpg");
    ASSERT_TRUE(makePicture(path, "320x240", "yuvj420p"));
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() * 2 / 3));
    // A warning from the library, not an error: the rows it lacks come out grey.
    CLibJpegTurbo decoder;
    FramePtr frame = decode(decoder, path);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 320);
}

struct PngCase {
    const char* pixelFormat;
    AVPixelFormat expected;
    int bytesPerPixel;
};

TEST(LibpngDecoder, DecodesEachColourTypeIntoItsOwnFormatAtFullSize)
{
    QTemporaryDir dir;
    const PngCase cases[] = {
        {"gray", AV_PIX_FMT_GRAY8, 1},
        {"rgb24", AV_PIX_FMT_RGB24, 3},
        {"ya8", AV_PIX_FMT_YA8, 2},
        {"rgba", AV_PIX_FMT_RGBA, 4},
    };
    // A limit below the picture: libpng keeps the full size.
    for (const PngCase& c : cases) {
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(c.pixelFormat));
        ASSERT_TRUE(makePicture(path, "64x48", c.pixelFormat, "color=c=0x3060C0"));
        LibpngDecoder decoder;
        EXPECT_EQ(infoFormat(decoder, path), c.expected) << c.pixelFormat;
        FramePtr frame = decode(decoder, path);
        ASSERT_TRUE(frame) << c.pixelFormat;
        EXPECT_EQ(frame->format, c.expected);
        EXPECT_EQ(frame->width, 64);
        EXPECT_EQ(frame->height, 48);
        if (c.expected == AV_PIX_FMT_RGB24 || c.expected == AV_PIX_FMT_RGBA) {
            const uint8_t* pixel = pixelAt(frame.get(), 63, 47, c.bytesPerPixel);
            EXPECT_NEAR(pixel[0], 0x30, 2) << c.pixelFormat;
            EXPECT_NEAR(pixel[1], 0x60, 2);
            EXPECT_NEAR(pixel[2], 0xC0, 2);
        }
    }
}

TEST(LibpngDecoder, PicturesItCannotHoldAreRefusedAtOpenAndTheGeneralDecoderTakesThem)
{
    QTemporaryDir dir;
    struct Refused {
        const char* name;
        const char* pixelFormat;
        const char* message;
    } cases[] = {
        {"palette.png", "pal8", "unsupport pixel type 3"},
        {"deep.png", "rgb48be", "16-bit samples"},
    };
    for (const Refused& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(makePicture(path, "64x48", c.pixelFormat));
        PictureTest::DebugLines lines;
        LibpngDecoder png;
        EXPECT_FALSE(png.Open(path.toUtf8().constData())) << c.name;
        EXPECT_TRUE(lines.contains(std::string("libpng error: ") + c.message)) << c.name;
        CGdiDecoder general;
        FramePtr frame = decode(general, path);
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(frame->width, 64);
    }
}

TEST(LibpngDecoder, ATruncatedPictureFailsItsDecodeWithReadError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.png");
    ASSERT_TRUE(makePicture(path, "320x240", "rgb24"));
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() / 2));
    PictureTest::DebugLines lines;
    LibpngDecoder decoder;
    ASSERT_TRUE(decoder.Open(path.toUtf8().constData()));
    ASSERT_TRUE(decoder.Load());
    AVFrame* frame = nullptr;
    EXPECT_FALSE(decoder.Decode(&frame));
    EXPECT_EQ(frame, nullptr);
    EXPECT_TRUE(lines.contains("libpng error: Read Error"));
    EXPECT_TRUE(lines.contains("libpng decode " + path.toStdString() + " failed"));
    decoder.Close();
}

// Damage anywhere in the stored picture fails its decode rather than showing
// wrong pixels: inside the rows it breaks the rows, and in the stream's
// closing checksum (which is not worked out) the chunk's CRC catches it.
TEST(LibpngDecoder, AByteDamagedInThePictureDataFailsItsDecode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    ASSERT_TRUE(makePicture(path, "320x240", "rgb24"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray intact = file.readAll();
    file.close();
    const int chunk = intact.lastIndexOf("IDAT");
    ASSERT_GT(chunk, 4);
    const auto length = int(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(intact.constData()) + chunk - 4));
    ASSERT_GT(length, 16);
    struct Damage {
        const char* where;
        int offset;  // into the last IDAT chunk's data
        const char* error;
    } cases[] = {
        {"rows", length / 2, nullptr},
        {"checksum", length - 1, "libpng error: IDAT: CRC error"},
    };
    for (const Damage& c : cases) {
        QByteArray bytes = intact;
        bytes[chunk + 4 + c.offset] = char(bytes[chunk + 4 + c.offset] ^ 0x10);
        const QString damaged = dir.filePath(QStringLiteral("%1.png").arg(c.where));
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();

        PictureTest::DebugLines lines;
        LibpngDecoder decoder;
        ASSERT_TRUE(decoder.Open(damaged.toUtf8().constData())) << c.where;
        ASSERT_TRUE(decoder.Load());
        AVFrame* frame = nullptr;
        EXPECT_FALSE(decoder.Decode(&frame)) << c.where;
        EXPECT_EQ(frame, nullptr);
        EXPECT_TRUE(lines.contains("libpng decode " + damaged.toStdString() + " failed")) << c.where;
        if (c.error) {
            EXPECT_TRUE(lines.contains(c.error)) << ::testing::PrintToString(lines.lines());
        }
        decoder.Close();
    }
}

TEST(LibpngDecoder, APictureLargerThanTheLargestTextureIsLeftToTheGeneralDecoder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.png");
    ASSERT_TRUE(makePicture(path, "320x240", "rgb24"));
    PictureTest::MaxTextureScope limit(160, 160);
    LibpngDecoder png;
    EXPECT_FALSE(png.Open(path.toUtf8().constData()));
    CGdiDecoder general;
    FramePtr frame = decode(general, path);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 160);
    EXPECT_EQ(frame->height, 120);
}

TEST(GeneralDecoder, AlphaPicturesDecodeToBgraOthersToBgr24ScaledToFit)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* pixelFormat;
        AVPixelFormat expected;
    } cases[] = {
        {"alpha.png", "rgba", AV_PIX_FMT_BGRA},
        {"opaque.png", "rgb24", AV_PIX_FMT_BGR24},
        {"opaque.bmp", "bgr24", AV_PIX_FMT_BGR24},
        {"opaque.tif", "rgb24", AV_PIX_FMT_BGR24},
        {"photo.jpg", "yuvj420p", AV_PIX_FMT_BGR24},
    };
    PictureTest::MaxTextureScope limit(160, 160);
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(makePicture(path, "320x240", c.pixelFormat, "color=c=0x3060C0"));
        CGdiDecoder decoder;
        int32_t width = 0, height = 0;
        EXPECT_EQ(infoFormat(decoder, path, &width, &height), c.expected) << c.name;
        EXPECT_EQ(width, 320) << c.name;
        FramePtr frame = decode(decoder, path);
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(frame->format, c.expected) << c.name;
        EXPECT_EQ(frame->width, 160) << c.name;
        EXPECT_EQ(frame->height, 120) << c.name;
        const uint8_t* bgr = pixelAt(frame.get(), 80, 60, c.expected == AV_PIX_FMT_BGRA ? 4 : 3);
        EXPECT_NEAR(bgr[0], 0xC0, 6) << c.name;
        EXPECT_NEAR(bgr[1], 0x60, 6) << c.name;
        EXPECT_NEAR(bgr[2], 0x30, 6) << c.name;
    }
}

TEST(ImageDecoders, FilesOutsideTheSizeBoundsAreRefusedBeforeAnythingIsRead)
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("small.jpg");
    const QString png = dir.filePath("small.png");
    ASSERT_TRUE(makePicture(jpeg, "64x48", "yuvj420p"));
    ASSERT_TRUE(makePicture(png, "64x48", "rgb24"));
    // A valid picture at the front of a sparse file of that size.
    auto sized = [&](const QString& source, const QString& name, qint64 size) {
        const QString path = dir.filePath(name);
        QFile::copy(source, path);
        QFile file(path);
        EXPECT_TRUE(file.resize(size));
        return path;
    };
    const qint64 gib = qint64(1) << 30;
    const QString tenBytes = dir.filePath("ten.jpg");
    QFile ten(tenBytes);
    ASSERT_TRUE(ten.open(QIODevice::WriteOnly));
    ten.write("\xff\xd8\xff\xe0" "123456", 10);
    ten.close();
    const QString jpegAtLimit = sized(jpeg, "limit.jpg", gib);
    const QString jpegOver = sized(jpeg, "over.jpg", gib + 1);
    const QString pngOver = sized(png, "over.png", gib + 1);

    CLibJpegTurbo turbo;
    CGdiDecoder general;
    LibpngDecoder libpng;
    EXPECT_FALSE(turbo.Open(tenBytes.toUtf8().constData()));
    EXPECT_FALSE(general.Open(tenBytes.toUtf8().constData()));
    EXPECT_TRUE(turbo.Open(jpegAtLimit.toUtf8().constData())) << "1 GiB itself is still taken";
    turbo.Close();
    EXPECT_FALSE(turbo.Open(jpegOver.toUtf8().constData()));
    EXPECT_FALSE(general.Open(jpegOver.toUtf8().constData()));
    EXPECT_FALSE(libpng.Open(pngOver.toUtf8().constData()));
}

TEST(ImageDecoders, FoldersAndPipesNamedLikePicturesAreNotOpened)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("folder.png");
    const QString pipe = dir.filePath("pipe.jpg");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(mkfifo(pipe.toUtf8().constData(), 0600), 0);
    for (int type : {IMAGE_DECODER_GENERAL, IMAGE_DECODER_LIBPNG, IMAGE_DECODER_TURBOJPEG}) {
        ImageDecoderPtr decoder = createImageDecoder(type, nullptr);
        EXPECT_FALSE(decoder->Open(folder.toUtf8().constData())) << type;
        // A pipe without a writer would block a plain open for ever.
        EXPECT_FALSE(decoder->Open(pipe.toUtf8().constData())) << type;
    }
}

TEST(ImageDecoderFactory, GpuDecodersExistButOpenNothingAndUnknownTypesGiveNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.jpg");
    ASSERT_TRUE(makePicture(path, "64x48", "yuvj420p"));
    PictureTest::DebugLines lines;
    // The Direct3D decoder needs a renderer to decode on (its own tests give it one).
    for (int type : {IMAGE_DECODER_DIRECT3D, IMAGE_DECODER_NVJPEG}) {
        ImageDecoderPtr decoder = createImageDecoder(type, nullptr);
        ASSERT_TRUE(decoder);
        EXPECT_FALSE(decoder->Open(path.toUtf8().constData()));
        EXPECT_FALSE(decoder->GetInfo(nullptr, nullptr, nullptr, nullptr));
    }
    EXPECT_TRUE(lines.contains("D3DImageDecoder " + path.toStdString() + ": no renderer to decode on"));
    EXPECT_TRUE(lines.contains("CnvJPEGDecoder is not available"));
    EXPECT_FALSE(createImageDecoder(5, nullptr));
    EXPECT_FALSE(createImageDecoder(-1, nullptr));
}
