// HAP clips played by the stream player and the video render on the
// renderer the player core chooses for render kind 3: where the OpenGL
// context takes S3TC textures, the decoder hands the compressed texture on
// and the renderer draws it as it is; on the software device the frames are
// decoded pictures. Every output frame is drawn and read back, and it must
// show FFmpeg's own decode of the frame it is timed for.
#include "DecodedVideoTestSupport.h"
#include "FileTestSupport.h"

#include "engine/CRenderItem.h"
#include "engine/OvGlPaintLibrary.h"
#include "engine/OvRendererChoice.h"
#include "engine/OvThreadId.h"
#include "playback/CVideoRender.h"
#include "render/CD3DRenderEx.h"
#include "sources/FFPlayer.h"
#include "support/OvTestPaths.h"

#include "d3d9/D3D9SoftConfig.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kHapFrames = 8;
constexpr int kHapWidth = 320;
constexpr int kHapHeight = 180;

using HapPicture = std::vector<uint8_t>;  // RGBA rows

// FFmpeg's own decode of every frame of the clip, in RGBA (or RGB and a padding byte).
std::vector<HapPicture> ffmpegHapPictures(const QString& path)
{
    std::vector<HapPicture> pictures;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return pictures;
    avformat_find_stream_info(input, nullptr);
    const AVCodecParameters* parameters = input->streams[0]->codecpar;
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
    avcodec_parameters_to_context(codec, parameters);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (avcodec_open2(codec, codec->codec, nullptr) == 0) {
        while (av_read_frame(input, packet) == 0) {
            if (avcodec_send_packet(codec, packet) == 0 && avcodec_receive_frame(codec, frame) == 0
                && (frame->format == AV_PIX_FMT_RGBA || frame->format == AV_PIX_FMT_RGB0)) {
                HapPicture p;
                for (int y = 0; y < frame->height; ++y)
                    p.insert(p.end(), frame->data[0] + y * frame->linesize[0],
                             frame->data[0] + y * frame->linesize[0] + frame->width * 4);
                pictures.push_back(std::move(p));
            }
            av_packet_unref(packet);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&input);
    return pictures;
}

// The largest difference of any channel of any pixel (BGRA read back against RGBA).
int largestHapDifference(const std::vector<uint32_t>& bgra, const HapPicture& rgba)
{
    if (bgra.size() * 4 != rgba.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < bgra.size(); ++i) {
        const int ours[3] = {int(bgra[i] >> 16 & 255), int(bgra[i] >> 8 & 255), int(bgra[i] & 255)};
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(ours[c] - rgba[4 * i + c]));
    }
    return worst;
}

class HapTexturePlayback : public ::testing::Test {
protected:
    void TearDown() override { OvGlPaintLibrary::instance().setPath(QString()); }

    static QString glPaintPath() { return QDir(OvTest::buildDir()).filePath(QStringLiteral("bin/libGlPaint.so")); }

    // The renderer of render kind 3, started on this thread; null (with the
    // reason) when GlPaint cannot draw here.
    std::shared_ptr<IVideoRender> openGlRenderer(QString* why)
    {
        OvGlPaintLibrary::instance().setPath(glPaintPath());
        if (!OvGlPaintLibrary::instance().available(why))
            return nullptr;
        auto renderer = OvRendererChoice::create(OvRendererChoice::kOpenGl, [](int32_t kind) {
            return std::shared_ptr<IVideoRender>(std::make_shared<CD3DRenderEx>(kind));
        });
        if (!renderer || dynamic_cast<CD3DRenderEx*>(renderer.get()) || renderer->Init(0, 0, OvCurrentThreadId()) != 0)
            return nullptr;
        return renderer;
    }

    struct Played {
        std::vector<int> shown;     // frame numbers, one per output frame
        std::vector<int> worst;     // largest channel difference against FFmpeg's frame, per output frame
        int firstFormat = -1;       // pixel format of the first frame the decoder gave
    };

    // Plays the clip at 25 output frames a second, every frame drawn into a
    // target and read back.
    static void play(const std::shared_ptr<IVideoRender>& renderer, const QString& clip,
                     const std::vector<HapPicture>& expected, Played* played)
    {
        RenderObjectId target = 0;
        ASSERT_TRUE(renderer->CreateTexture(kHapWidth, kHapHeight, 1, 1, &target));
        FileTest::DecodedVideo decoded;
        ASSERT_TRUE(decoded.open(renderer, clip));
        CVideoRender& video = decoded.video();
        {
            CQueue* queue = decoded.queue();
            for (int k = 0; k < kHapFrames; ++k) {
                ASSERT_TRUE(FileTest::waitUntil([&] {
                    CMediaSample* first = nullptr;
                    CMediaSample* second = nullptr;
                    return queue->Peek(&first, &second) && (second || first->endOfStream);
                })) << "output frame " << k;
                if (k == 0) {
                    CMediaSample* first = nullptr;
                    CMediaSample* second = nullptr;
                    queue->Peek(&first, &second);
                    played->firstFormat = first->frame() ? first->frame()->format : -1;
                }
                bool fresh = false;
                video.UpdateFrame(k * 40, ItemTimingRecord{}, 0, false, &fresh, 40);
                const VideoFrameSlot current = video.CurrentFrame();
                renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target);
                renderer->Clear(FileTest::kUndrawn);
                renderer->SetDrawMode(DRAW_MODE_2D);
                const PointRect whole = FileTest::wholeRect(kHapWidth, kHapHeight);
                DrawRequest request;
                request.technique = "TextureColor_2D_Tech";
                ASSERT_TRUE(renderer->DrawTexture(current.texture, nullptr, &whole, &request)) << "output frame " << k;
                std::vector<uint32_t> pixels(size_t(kHapWidth) * kHapHeight);
                int32_t size = int32_t(pixels.size() * 4);
                ASSERT_TRUE(renderer->DownloadTexture(target));
                ASSERT_TRUE(renderer->ReadTexture(target, nullptr, pixels.data(), COLOR_DATA_BGRA, &size));
                const int number = int(current.pts / 40);
                ASSERT_GE(number, 0);
                ASSERT_LT(number, int(expected.size()));
                played->shown.push_back(number);
                played->worst.push_back(largestHapDifference(pixels, expected[size_t(number)]));
            }
        }
        decoded.close();
        renderer->ReleaseTexture(target);
    }
};

struct HapVariant {
    const char* format;
    int texture;    // the pixel format of a handed-on frame
    int tolerance;  // DXT decoders round palettes differently; YCoCg adds a conversion
};
const HapVariant kHapVariants[] = {{"hap", 65734, 2}, {"hap_alpha", 65735, 2}, {"hap_q", 65736, 4}};

// FFmpeg's HAP decoder gives RGBA for textures with alpha and RGB0 for the others.
bool isDecodedPicture(int format)
{
    return format == AV_PIX_FMT_RGBA || format == AV_PIX_FMT_RGB0;
}

bool makeHapClip(const QString& path, const char* format)
{
    return MediaTest::makeMedia({"-f", "lavfi", "-i",
                                 QString("testsrc2=size=%1x%2:rate=25,format=rgba").arg(kHapWidth).arg(kHapHeight),
                                 "-frames:v", QString::number(kHapFrames), "-c:v", "hap", "-format", format,
                                 "-chunks", "2", path});
}

TEST_F(HapTexturePlayback, OpenGlDrawsTheHandedOnTextureOfEveryFrame)
{
    QString why;
    std::shared_ptr<IVideoRender> renderer = openGlRenderer(&why);
    if (!renderer)
        GTEST_SKIP() << "GlPaint cannot draw here: " << qPrintable(why);
    const bool s3tc = renderer->TakesTextureFormat(65734);
    QTemporaryDir dir;
    for (const HapVariant& v : kHapVariants) {
        SCOPED_TRACE(v.format);
        const QString clip = dir.filePath(QString("%1.mov").arg(v.format));
        ASSERT_TRUE(makeHapClip(clip, v.format));
        const std::vector<HapPicture> expected = ffmpegHapPictures(clip);
        ASSERT_EQ(int(expected.size()), kHapFrames);
        EXPECT_EQ(renderer->TakesTextureFormat(v.texture), s3tc);
        Played played;
        play(renderer, clip, expected, &played);
        // Where the context has no S3TC, the frames are FFmpeg's pictures.
        if (s3tc)
            EXPECT_EQ(played.firstFormat, v.texture);
        else
            EXPECT_TRUE(isDecodedPicture(played.firstFormat)) << played.firstFormat;
        std::vector<int> inOrder;
        for (int n = 0; n < kHapFrames; ++n)
            inOrder.push_back(n);
        EXPECT_EQ(played.shown, inOrder) << "one output frame a clip frame, from the first";
        for (size_t k = 0; k < played.worst.size(); ++k)
            EXPECT_LE(played.worst[k], v.tolerance) << "output frame " << k;
    }
    if (!s3tc)
        GTEST_SKIP() << "this GL context offers no S3TC: HAP was decoded in software";
}

TEST_F(HapTexturePlayback, TheSoftwareDeviceShowsDecodedPicturesOfEveryFrame)
{
    D3D9SoftConfig::reset();
    auto renderer = std::make_shared<CD3DRenderEx>(1);
    ASSERT_EQ(renderer->Init(0, 0, OvCurrentThreadId()), 0);
    EXPECT_FALSE(renderer->TakesTextureFormat(65734));
    QTemporaryDir dir;
    const QString clip = dir.filePath("hap.mov");
    ASSERT_TRUE(makeHapClip(clip, "hap"));
    const std::vector<HapPicture> expected = ffmpegHapPictures(clip);
    Played played;
    play(renderer, clip, expected, &played);
    EXPECT_TRUE(isDecodedPicture(played.firstFormat)) << played.firstFormat;
    ASSERT_EQ(int(played.shown.size()), kHapFrames);
    for (int k = 0; k < kHapFrames; ++k) {
        EXPECT_EQ(played.shown[size_t(k)], k);
        EXPECT_LE(played.worst[size_t(k)], 1) << "output frame " << k;
    }
}

}  // namespace
