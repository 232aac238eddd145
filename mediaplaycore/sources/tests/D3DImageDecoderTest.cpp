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
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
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
