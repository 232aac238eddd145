// Media helpers: colour types, state texts, frame grid, fitting, quadrilaterals,
// frame allocation and the free-port finder.
#include "sources/MediaFrames.h"
#include "sources/MediaUtils.h"
#include "sources/QuadGeometry.h"

#include <gtest/gtest.h>

#include <cstring>

extern "C" {
#include <libavutil/frame.h>
}

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TEST(MediaUtils, ColourTypesMapToPixelFormatsAndSizes)
{
    struct Case {
        int32_t type;
        AVPixelFormat format;
        int32_t bytes;
    };
    const Case cases[] = {{0, AV_PIX_FMT_BGR0, 4}, {1, AV_PIX_FMT_BGRA, 4}, {2, AV_PIX_FMT_BGR24, 3},
                          {3, AV_PIX_FMT_NONE, 0}, {-1, AV_PIX_FMT_NONE, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(pixelFormatOfColourType(c.type), c.format) << c.type;
        EXPECT_EQ(bytesPerPixelOfColourType(c.type), c.bytes) << c.type;
    }
}

TEST(MediaUtils, StateTextsCoverEveryStateAndNothingElse)
{
    EXPECT_EQ(playerStateText(0), L"Ready");
    EXPECT_EQ(playerStateText(3), L"Open Failed");
    EXPECT_EQ(playerStateText(12), L"Stoping");
    EXPECT_EQ(playerStateText(15), L"Closed");
    EXPECT_EQ(playerStateText(16), L"Unknown");
    EXPECT_EQ(playerStateText(-1), L"Unknown");
}

TEST(MediaUtils, TimesSnapToTheFrameGrid)
{
    struct Case {
        int64_t base, current;
        float rate;
        int64_t snapped;
        bool within;
    };
    const Case cases[] = {
        {0, 1003, 30.0f, 1000, true},   // inside the 6 ms tolerance
        {0, 1017, 30.0f, 1033, false},  // the nearer grid point
        {0, 1008, 60.0f, 1016, false},  // halfway goes forward
        {0, 1033, 30.0f, 1033, true},
        {5, 1005, 60.0f, 1005, true},   // the grid starts at the base's phase
    };
    for (const Case& c : cases) {
        int64_t snapped = -1;
        EXPECT_EQ(snapToFrameGrid(c.base, c.current, &snapped, c.rate), c.within) << c.current;
        EXPECT_EQ(snapped, c.snapped) << c.current;
    }
}

TEST(MediaUtils, SizesFitTheirBoundKeepingTheAspect)
{
    struct Case {
        int32_t w, h, bw, bh, ow, oh;
    };
    const Case cases[] = {{1920, 1080, 1280, 1280, 1280, 720},
                          {1080, 1920, 1280, 720, 405, 720},
                          {640, 480, 1280, 720, 640, 480},
                          {4000, 1000, 1000, 1000, 1000, 250}};
    for (const Case& c : cases) {
        int32_t w = 0, h = 0;
        fitSize(c.w, c.h, c.bw, c.bh, &w, &h);
        EXPECT_EQ(w, c.ow) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.oh) << c.w << "x" << c.h;
    }
}

namespace {
PointRect square(double left, double top, double size)
{
    return PointRect{{{left, top}, {left + size, top}, {left, top + size}, {left + size, top + size}}};
}
}

TEST(MediaUtils, QuadrilateralTests)
{
    const PointRect a = square(0, 0, 10);
    EXPECT_TRUE(quadsOverlap(a, a));
    EXPECT_TRUE(quadsOverlap(a, square(10, 0, 10))) << "touching along an edge";
    EXPECT_TRUE(quadsOverlap(a, square(5, 5, 10)));
    EXPECT_FALSE(quadsOverlap(a, square(20, 0, 10)));
    EXPECT_TRUE(pointInQuad({5, 5}, a));
    EXPECT_FALSE(pointInQuad({15, 5}, a));
    EXPECT_TRUE(segmentsIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_FALSE(segmentsIntersect({0, 0}, {1, 1}, {5, 5}, {6, 7}));

    EXPECT_TRUE(quadIsRectangular(a));
    EXPECT_FALSE(quadIsSkewed(a));
    PointRect turned = a;
    DPOINT centre{5, 5};
    for (DPOINT& p : turned.pt)
        rotatePoint(&p, p, centre, 30);
    EXPECT_TRUE(quadIsRectangular(turned)) << "a turned rectangle is still one";
    EXPECT_TRUE(quadIsSkewed(turned));
    PointRect kite = a;
    kite.pt[3] = {20, 20};
    EXPECT_FALSE(quadIsRectangular(kite));
}

TEST(MediaUtils, RotationTurnsAroundTheCentre)
{
    DPOINT out{};
    rotatePoint(&out, {10, 0}, {0, 0}, 90);
    EXPECT_NEAR(out.x, 0, 1e-6);
    EXPECT_NEAR(out.y, 10, 1e-6);
}

TEST(MediaUtils, FramesAreAllocatedWrappedAndGivenZeroedBlocks)
{
    AVFrame* picture = allocVideoFrame(64, 32, 32, AV_PIX_FMT_YUV420P);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 64);
    EXPECT_NE(picture->data[2], nullptr);
    av_frame_free(&picture);

    AVFrame* block = allocFrameWithBuffer(100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->linesize[0], 100);
    EXPECT_EQ(block->data[0][99], 0);
    EXPECT_FALSE(av_buffer_is_writable(block->buf[0])) << "the block is handed out read-only";
    av_frame_free(&block);

    uint8_t pixels[4 * 4 * 4] = {};
    pixels[16] = 9;
    AVFrame* wrapped = wrapFrameArrays(pixels, 4, 4, AV_PIX_FMT_BGRA, 1, 77);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->data[0], pixels);
    EXPECT_EQ(wrapped->linesize[0], 16);
    EXPECT_EQ(wrapped->data[0][wrapped->linesize[0]], 9);
    EXPECT_EQ(wrapped->pts, 77);
    av_frame_free(&wrapped);
    EXPECT_EQ(wrapFrameArrays(nullptr, 4, 4, AV_PIX_FMT_BGRA, 1, 0), nullptr);
}

TEST(MediaUtils, FreePortCanBeBoundAgain)
{
    const int32_t port = findFreeTcpPort();
    ASSERT_GT(port, 0);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST(MediaUtils, UnixTimeIsMicrosecondsSinceNineteenSeventy)
{
    const int64_t now = unixTimeMicroseconds();
    EXPECT_GT(now, int64_t(1600000000) * 1000000);
    EXPECT_LT(now, int64_t(4000000000) * 1000000);
}
