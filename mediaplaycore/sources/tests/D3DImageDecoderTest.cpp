// The Direct3D picture decoder on the software device's renderer: pictures
// made by ffmpeg come back as surfaces of the renderer holding their colour,
// fitted to the largest texture, and are given back when the frame is freed;
// damaged, foreign and oversized files are refused with a reason.
#include "PictureTestSupport.h"

#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"
#include "sources/D3DImageDecoder.h"
#include "sources/ImageDecoderFactory.h"

#include "d3d9/IDirect3DSurface9.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

using PictureTest::makePicture;

namespace D3DImageTest {
struct SurfaceFrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, SurfaceFrameDeleter>;

IDirect3DSurface9* surfaceOf(const AVFrame* frame)
{
    return static_cast<IDirect3DSurface9*>(reinterpret_cast<D3D9Unknown*>(frame->data[3]));
}

uint32_t pixelAt(const IDirect3DSurface9* surface, uint32_t x, uint32_t y)
{
    return reinterpret_cast<const uint32_t*>(surface->bits() + size_t(y) * size_t(surface->pitch()))[x];
}

bool argbNear(uint32_t argb, uint32_t expected, int tolerance)
{
    for (int shift : {0, 8, 16, 24})
        if (std::abs(int((argb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

QByteArray bigEndian(uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// The checksum of PNG chunks.
uint32_t crc32(const QByteArray& data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char byte : data) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class D3DImageDecoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = std::make_shared<CD3DRenderEx>(1);
        ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
    }
    void TearDown() override { renderer.reset(); }

    QString picture(const char* name, const char* size, const char* pixelFormat)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(makePicture(path, size, pixelFormat, QStringLiteral("color=c=0x3366CC"))) << name;
        return path;
    }

    // Opens, loads and decodes through the factory, as the frame sequence does.
    FramePtr decode(const QString& path, int64_t pts = 0)
    {
        ImageDecoderPtr decoder = createImageDecoder(IMAGE_DECODER_DIRECT3D, renderer);
        AVFrame* frame = nullptr;
        decoder->SetPts(pts);
        const bool decoded = decoder->Open(path.toUtf8().constData()) && decoder->Load() && decoder->Decode(&frame);
        decoder->Close();
        EXPECT_EQ(decoded, frame != nullptr);
        return FramePtr(frame);
    }

    QTemporaryDir dir;
    std::shared_ptr<CD3DRenderEx> renderer;
};

TEST_F(D3DImageDecoderTest, PicturesBecomeSurfacesOfTheirColour)
{
    struct Case {
        const char* name;
        const char* pixelFormat;
        int tolerance;
    };
    // ffmpeg's colour source passes through YUV: the files hold the colour
    // within a few steps of each channel.
    for (const Case& c : {Case{"p.png", "rgb24", 4}, Case{"p.bmp", "bgr24", 4}, Case{"p.jpg", "yuvj444p", 8}}) {
        SCOPED_TRACE(c.name);
        const QString path = picture(c.name, "64x48", c.pixelFormat);
        D3DImageDecoder decoder;
        decoder.SetRender(renderer);
        ASSERT_TRUE(decoder.Open(path.toUtf8().constData()));
        int32_t width = 0, height = 0, format = 0;
        float aspect = 0;
        ASSERT_TRUE(decoder.GetInfo(&width, &height, &aspect, &format));
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 48);
        EXPECT_EQ(aspect, 1.0f);
        EXPECT_EQ(format, AV_PIX_FMT_DXVA2_VLD);
        decoder.Close();

        FramePtr frame = decode(path, 1234);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->format, AV_PIX_FMT_DXVA2_VLD);
        EXPECT_EQ(frame->width, 64);
        EXPECT_EQ(frame->height, 48);
        EXPECT_EQ(frame->linesize[0], 0);
        EXPECT_EQ(frame->pts, 1234);
        IDirect3DSurface9* surface = surfaceOf(frame.get());
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->width(), 64u);
        EXPECT_EQ(surface->height(), 48u);
        EXPECT_EQ(surface->format(), D3DFMT_A8R8G8B8);
        for (auto [x, y] : {std::pair<uint32_t, uint32_t>{0, 0}, {32, 24}, {63, 47}})
            EXPECT_PRED3(argbNear, pixelAt(surface, x, y), 0xFF3366CCu, c.tolerance) << std::hex << pixelAt(surface, x, y);

        // Freeing the frame gives the surface back to the renderer.
        surface->AddRef();
        EXPECT_EQ(surface->refCount(), 2);
        frame.reset();
        EXPECT_EQ(surface->refCount(), 1);
        surface->Release();
    }
}

TEST_F(D3DImageDecoderTest, SurfaceFitsTheLargestTextureWhileTheFrameKeepsTheStatedSize)
{
    PictureTest::MaxTextureScope limit(32, 32);
    FramePtr frame = decode(picture("wide.png", "64x48", "rgb24"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 64);
    EXPECT_EQ(frame->height, 48);
    IDirect3DSurface9* surface = surfaceOf(frame.get());
    EXPECT_EQ(surface->width(), 32u);
    EXPECT_EQ(surface->height(), 24u);
    EXPECT_PRED3(argbNear, pixelAt(surface, 16, 12), 0xFF3366CCu, 4);
}

// The picture ffmpeg reads from the file, as BGRA bytes.
QByteArray ffmpegBgra(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "bgra", "-"});
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return {};
    return ffmpeg.readAllStandardOutput();
}

// The texture's pixels as BGRA bytes; empty when it cannot be read.
QByteArray textureBgra(CD3DRenderEx& renderer, RenderObjectId texture, int width, int height)
{
    QByteArray pixels(width * height * 4, 0);
    int32_t size = pixels.size();
    if (!renderer.DownloadTexture(texture)
        || !renderer.ReadTexture(texture, nullptr, pixels.data(), COLOR_DATA_BGRA, &size))
        return {};
    return pixels;
}

// A decoded frame goes into a frame texture as the video render uploads
// every frame, and reads back as the picture ffmpeg reads from the file.
TEST_F(D3DImageDecoderTest, ItsFramesUploadIntoATextureAndReadBackAsThePicture)
{
    const QString path = dir.filePath("pattern.png");
    ASSERT_TRUE(makePicture(path, "64x48", "rgb24", "testsrc2"));
    FramePtr frame = decode(path);
    ASSERT_TRUE(frame);
    RenderObjectId texture = 0;
    ASSERT_TRUE(renderer->CreateTexture(frame->width, frame->height, 1, 0, &texture));
    EXPECT_EQ(renderer->UpdateTexture(frame.get(), 0, nullptr, texture), 0) << "the renderer takes format 53";
    const QByteArray expected = ffmpegBgra(path);
    ASSERT_EQ(expected.size(), 64 * 48 * 4);
    const QByteArray got = textureBgra(*renderer, texture, 64, 48);
    ASSERT_EQ(got.size(), expected.size());
    int worst = 0;
    for (int i = 0; i < got.size(); ++i) {
        if (i % 4 == 3)
            continue;  // alpha: the texture's own
        worst = std::max(worst, std::abs(int(uint8_t(got[i])) - int(uint8_t(expected[i]))));
    }
    EXPECT_LE(worst, 2) << "largest channel difference from ffmpeg's reading";
    renderer->ReleaseTexture(texture);

    // A frame without a surface of this device is a format the renderer cannot take.
    AVFrame* bare = av_frame_alloc();
    bare->format = AV_PIX_FMT_DXVA2_VLD;
    bare->width = 64;
    bare->height = 48;
    ASSERT_TRUE(renderer->CreateTexture(64, 48, 1, 0, &texture));
    EXPECT_EQ(renderer->UpdateTexture(bare, 0, nullptr, texture), 1);
    av_frame_free(&bare);
    renderer->ReleaseTexture(texture);
}

// A picture larger than the largest texture: the frame texture made at its
// stated size is fitted too, and the fitted surface fills all of it.
TEST_F(D3DImageDecoderTest, AFittedSurfaceFillsTheWholeFrameTexture)
{
    PictureTest::MaxTextureScope limit(32, 32);
    FramePtr frame = decode(picture("fitted.png", "64x48", "rgb24"));
    ASSERT_TRUE(frame);
    RenderObjectId texture = 0;
    ASSERT_TRUE(renderer->CreateTexture(frame->width, frame->height, 1, 0, &texture));
    ASSERT_EQ(renderer->UpdateTexture(frame.get(), 0, nullptr, texture), 0);
    int32_t width = 0, height = 0;
    renderer->GetTextureSize(texture, &width, &height);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    const QByteArray got = textureBgra(*renderer, texture, width, height);
    ASSERT_EQ(got.size(), width * height * 4);
    for (auto [x, y] : {std::pair<int, int>{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1},
                        {width / 2, height / 2}}) {
        uint32_t bgra = 0;
        std::memcpy(&bgra, got.constData() + (y * width + x) * 4, 4);
        EXPECT_PRED3(argbNear, bgra | 0xFF000000u, 0xFF3366CCu, 4) << x << "," << y << " " << std::hex << bgra;
    }
    renderer->ReleaseTexture(texture);
}

TEST_F(D3DImageDecoderTest, DamagedForeignAndOversizedFilesAreRefusedWithAReason)
{
    const QString png = picture("whole.png", "64x48", "rgb24");
    QFile whole(png);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();

    const QString truncated = dir.filePath("cut.png");
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();

    const QString text = dir.filePath("notes.png");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("these are notes, not a picture\n");
    notes.close();

    // A PNG header claiming 100000 x 100000 pixels in a file of a few bytes
    // (its header checksum mended, so that the claim is read).
    QByteArray claim = bytes;
    const QByteArray huge = bigEndian(100000);
    claim.replace(16, 4, huge);
    claim.replace(20, 4, huge);
    claim.replace(29, 4, bigEndian(crc32(claim.mid(12, 17))));
    const QString oversized = dir.filePath("huge.png");
    QFile hugeFile(oversized);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    hugeFile.write(claim);
    hugeFile.close();

    PictureTest::DebugLines lines;
    EXPECT_FALSE(decode(truncated));
    EXPECT_TRUE(lines.contains("D3DImageDecoder " + truncated.toStdString()
                               + ": the renderer could not make a surface of it"));
    EXPECT_FALSE(decode(text));
    EXPECT_TRUE(lines.contains("D3DImageDecoder " + text.toStdString() + ": not a picture"));
    EXPECT_FALSE(decode(oversized));
    EXPECT_TRUE(lines.contains("D3DImageDecoder " + oversized.toStdString() + ": 100000x100000 is more than"));
    EXPECT_FALSE(decode(dir.filePath("missing.png")));
}

} // namespace D3DImageTest
