#include "RenderTestSupport.h"

#include "d3d9/D3D9PixelKernels.h"

#include <algorithm>
#include <random>
#include <string>

using namespace RenderTest;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 16;
// Colour bars in 8-bit Y, U, V.
const int kBars[8][3] = {{180, 128, 128}, {162, 44, 142}, {131, 156, 44}, {112, 72, 58},
                         {84, 184, 198},  {65, 100, 212}, {35, 212, 114}, {16, 128, 128}};

int barAt(int x) { return x / (kWidth / 8); }

Rgb expectedBar(int bar, bool bt709)
{
    const float y = kBars[bar][0] / 255.0f, u = (kBars[bar][1] - 128) / 255.0f, v = (kBars[bar][2] - 128) / 255.0f;
    float r, g, b;
    if (bt709) {
        r = y + 1.402f * v, g = y - 0.344f * u - 0.792f * v, b = y + 1.772f * u;
    } else {
        r = y + 1.140f * v, g = y - 0.395f * u - 0.581f * v, b = y + 2.032f * u;
    }
    auto to8 = [](float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    return {to8(r), to8(g), to8(b), 255};
}

const char* techniqueFor(int contentCode)
{
    switch (contentCode) {
    case 2: return "TextureColor_Abgr_2D_Tech";
    case 3: return "TextureColor_Yuv420_2D_Tech";
    case 5: return "TextureColor_Yuyv422_2D_Tech";
    case 6: return "TextureColor_Uyvy422_2D_Tech";
    case 7: return "TextureColor_NV12_2D_Tech";
    case 10: return "TextureColor_HapY_2D_Tech";
    case 12: return "TextureColor_Rgb24_2D_Tech";
    case 13: return "TextureColor_Bgr24_2D_Tech";
    case 14: return "TextureColor_Yuv444_2D_Tech";
    default: return "TextureColor_2D_Tech";
    }
}

void fillBars(AVFrame* f)
{
    const int format = f->format;
    for (int y = 0; y < f->height; ++y) {
        for (int x = 0; x < f->width; ++x) {
            const int* yuv = kBars[barAt(x)];
            const Rgb rgb = expectedBar(barAt(x), false);
            uint8_t* row0 = f->data[0] + y * f->linesize[0];
            switch (format) {
            case AV_PIX_FMT_YUV420P:
            case AV_PIX_FMT_YUVJ420P:
            case AV_PIX_FMT_YUV422P:
            case AV_PIX_FMT_YUVJ422P:
            case AV_PIX_FMT_YUV444P:
            case AV_PIX_FMT_YUVJ444P: {
                row0[x] = uint8_t(yuv[0]);
                const bool full = format == AV_PIX_FMT_YUV444P || format == AV_PIX_FMT_YUVJ444P;
                const bool halfRows = format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
                const int cx = full ? x : x / 2, cy = halfRows ? y / 2 : y;
                f->data[1][cy * f->linesize[1] + cx] = uint8_t(yuv[1]);
                f->data[2][cy * f->linesize[2] + cx] = uint8_t(yuv[2]);
                break;
            }
            case AV_PIX_FMT_YUYV422:
                row0[2 * x] = uint8_t(yuv[0]);
                row0[(x & ~1) * 2 + 1] = uint8_t(yuv[1]);
                row0[(x & ~1) * 2 + 3] = uint8_t(yuv[2]);
                break;
            case AV_PIX_FMT_UYVY422:
                row0[2 * x + 1] = uint8_t(yuv[0]);
                row0[(x & ~1) * 2] = uint8_t(yuv[1]);
                row0[(x & ~1) * 2 + 2] = uint8_t(yuv[2]);
                break;
            case AV_PIX_FMT_NV12:
                row0[x] = uint8_t(yuv[0]);
                f->data[1][(y / 2) * f->linesize[1] + (x & ~1)] = uint8_t(yuv[1]);
                f->data[1][(y / 2) * f->linesize[1] + (x & ~1) + 1] = uint8_t(yuv[2]);
                break;
            case AV_PIX_FMT_RGB24:
                row0[3 * x] = uint8_t(rgb.r), row0[3 * x + 1] = uint8_t(rgb.g), row0[3 * x + 2] = uint8_t(rgb.b);
                break;
            case AV_PIX_FMT_BGR24:
                row0[3 * x] = uint8_t(rgb.b), row0[3 * x + 1] = uint8_t(rgb.g), row0[3 * x + 2] = uint8_t(rgb.r);
                break;
            case AV_PIX_FMT_RGBA:
                row0[4 * x] = uint8_t(rgb.r), row0[4 * x + 1] = uint8_t(rgb.g), row0[4 * x + 2] = uint8_t(rgb.b);
                row0[4 * x + 3] = 255;
                break;
            case AV_PIX_FMT_BGRA:
                row0[4 * x] = uint8_t(rgb.b), row0[4 * x + 1] = uint8_t(rgb.g), row0[4 * x + 2] = uint8_t(rgb.r);
                row0[4 * x + 3] = 255;
                break;
            default:
                break;
            }
        }
    }
}

struct UploadCase {
    const char* name;
    int format;
    bool threePlanes;
    int contentCode;
    bool bt709;
};

void PrintTo(const UploadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColourBars : public RendererFixture, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(ColourBars, DrawnFrameMatchesTheConversionMatrix)
{
    const UploadCase& c = GetParam();
    D3DRenderModule::setThreePlaneUpload(c.threePlanes);
    const RenderObjectId target = makeTarget(kWidth, kHeight);
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(kWidth, kHeight, 0, 0, &picture));
    FramePtr frame = makeFrame(c.format, kWidth, kHeight);
    fillBars(frame.get());
    if (c.bt709)
        frame->colorspace = AVCOL_SPC_BT709;
    ASSERT_EQ(renderer->UpdateTexture(frame.get(), 0, nullptr, picture), 0);
    EXPECT_EQ(renderer->GetTextureFormat(picture), c.contentCode);
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target));
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, kWidth, kHeight), "main", techniqueFor(c.contentCode)));
    const std::vector<uint32_t> pixels = readPixels(target);
    for (int bar = 0; bar < 8; ++bar) {
        const Rgb want = expectedBar(bar, c.bt709);
        const Rgb got = unpack(pixels[size_t(kHeight / 2) * kWidth + bar * 8 + 4]);
        EXPECT_NEAR(got.r, want.r, 2) << c.name << " bar " << bar;
        EXPECT_NEAR(got.g, want.g, 2) << c.name << " bar " << bar;
        EXPECT_NEAR(got.b, want.b, 2) << c.name << " bar " << bar;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, ColourBars,
    ::testing::Values(UploadCase{"yuv420p", AV_PIX_FMT_YUV420P, false, 1, false},
                      UploadCase{"yuvj420p", AV_PIX_FMT_YUVJ420P, false, 1, false},
                      UploadCase{"yuv420p_planes", AV_PIX_FMT_YUV420P, true, 3, false},
                      UploadCase{"yuv422p", AV_PIX_FMT_YUV422P, false, 1, false},
                      UploadCase{"yuvj422p_planes", AV_PIX_FMT_YUVJ422P, true, 3, false},
                      UploadCase{"yuyv422", AV_PIX_FMT_YUYV422, false, 1, false},
                      UploadCase{"yuyv422_packed", AV_PIX_FMT_YUYV422, true, 5, false},
                      UploadCase{"uyvy422", AV_PIX_FMT_UYVY422, false, 1, false},
                      UploadCase{"uyvy422_packed", AV_PIX_FMT_UYVY422, true, 6, false},
                      UploadCase{"nv12", AV_PIX_FMT_NV12, false, 1, false},
                      UploadCase{"rgb24", AV_PIX_FMT_RGB24, false, 13, false},
                      UploadCase{"bgr24", AV_PIX_FMT_BGR24, false, 12, false},
                      UploadCase{"yuv444p", AV_PIX_FMT_YUV444P, false, 14, false},
                      UploadCase{"yuvj444p_bt709", AV_PIX_FMT_YUVJ444P, false, 14, true},
                      UploadCase{"rgba", AV_PIX_FMT_RGBA, false, 2, false},
                      UploadCase{"bgra", AV_PIX_FMT_BGRA, false, 1, false}),
    [](const ::testing::TestParamInfo<UploadCase>& info) { return std::string(info.param.name); });

// A frame of the texture's even size is converted straight from its planes,
// row by row over the device's threads: every pixel (row ends off the vector
// width, padded line sizes, each chroma layout) is the standard matrix of its
// own luma and chroma samples.
struct PlanesCase {
    const char* name;
    int format;
    int width, height;
};

TEST_F(RendererFixture, VideoFrameOfTheTextureSizeIsConvertedPixelForPixel)
{
    const PlanesCase cases[] = {{"yuv420p", AV_PIX_FMT_YUV420P, 70, 38},
                                {"yuv420p wide", AV_PIX_FMT_YUV420P, 1922, 6},
                                // Targets this large are written past the caches: rows on and off 32-byte lines.
                                {"yuv420p 4K", AV_PIX_FMT_YUV420P, 3840, 2160},
                                {"yuv420p large", AV_PIX_FMT_YUV420P, 2050, 2048},
                                {"yuv422p", AV_PIX_FMT_YUV422P, 46, 20},
                                {"nv12", AV_PIX_FMT_NV12, 102, 14}};
    for (const PlanesCase& c : cases) {
        FramePtr f = makeFrame(c.format, c.width, c.height);
        std::mt19937 random(uint32_t(c.width * 31 + c.height));
        const int chromaRows = c.format == AV_PIX_FMT_YUV422P ? c.height : c.height / 2;
        for (int plane = 0; plane < 3 && f->data[plane]; ++plane)
            for (int i = 0; i < f->linesize[plane] * (plane ? chromaRows : c.height); ++i)
                f->data[plane][i] = uint8_t(random());
        RenderObjectId picture = 0;
        ASSERT_TRUE(renderer->CreateTexture(c.width, c.height, 0, 0, &picture));
        // The renderer may keep the frame it is given: it gets a reference of its own.
        FramePtr uploaded(av_frame_clone(f.get()));
        ASSERT_EQ(renderer->UpdateTexture(uploaded.get(), 0, nullptr, picture), 0) << c.name;
        const RenderObjectId target = makeTarget(c.width, c.height);
        ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, c.width, c.height), "main", "TextureColor_2D_Tech"));
        const std::vector<uint32_t> pixels = readPixels(target);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint8_t luma = f->data[0][y * f->linesize[0] + x];
                // 4:2:2 goes the 4:2:0 way, with the chroma rows of even index.
                const int cy = c.format == AV_PIX_FMT_YUV422P ? y & ~1 : y / 2;
                int u, v;
                if (c.format == AV_PIX_FMT_NV12) {
                    u = f->data[1][cy * f->linesize[1] + (x & ~1)];
                    v = f->data[1][cy * f->linesize[1] + (x | 1)];
                } else {
                    u = f->data[1][cy * f->linesize[1] + x / 2];
                    v = f->data[2][cy * f->linesize[2] + x / 2];
                }
                ASSERT_EQ(pixels[size_t(y) * c.width + x], D3D9PixelKernels::yuvToBgra(luma, u, v))
                    << c.name << " pixel " << x << "," << y;
            }
    }
}

// DXT blocks of one colour each (565 colours that expand exactly).
std::vector<uint8_t> solidBlocks(int width, int height, bool dxt5, const std::vector<uint16_t>& colours,
                                 uint8_t alpha = 255)
{
    const int bw = (width + 3) / 4, bh = (height + 3) / 4;
    const int bytes = dxt5 ? 16 : 8;
    std::vector<uint8_t> data(size_t(bw) * bh * bytes, 0);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            uint8_t* b = data.data() + (size_t(by) * bw + bx) * bytes;
            const uint16_t c = colours[size_t(bx) % colours.size()];
            if (dxt5) {
                b[0] = alpha;
                b[1] = alpha;
                b += 8;
            }
            b[0] = uint8_t(c & 255);
            b[1] = uint8_t(c >> 8);
            b[2] = uint8_t(c & 255);
            b[3] = uint8_t(c >> 8);
        }
    return data;
}

FramePtr hapFrame(int code, int width, int height, const std::vector<uint8_t>& blocks)
{
    FramePtr f(av_frame_alloc());
    f->format = code;
    f->width = width;
    f->height = height;
    f->buf[0] = av_buffer_alloc(blocks.size());
    std::memcpy(f->buf[0]->data, blocks.data(), blocks.size());
    f->data[0] = f->buf[0]->data;
    f->linesize[0] = int((width + 3) / 4 * 8);
    return f;
}

TEST_F(RendererFixture, Dxt1FrameOfOddSizeIsPaddedAndDrawnWithoutThePadding)
{
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(30, 14, 0, 0, &picture));
    // Red, green and blue block columns.
    FramePtr f = hapFrame(65734, 30, 14, solidBlocks(30, 14, false, {0xF800, 0x07E0, 0x001F}));
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, picture), 0);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(renderer->GetTextureSize(picture, &w, &h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(renderer->GetTextureFormat(picture), 9);
    const RenderObjectId target = makeTarget(30, 14);
    DrawProperties p = defaultProperties();
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 30, 14), "main", "auto", &p));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[7 * 30 + 1], 0xFFFF0000u);
    EXPECT_EQ(pixels[7 * 30 + 5], 0xFF00FF00u);
    EXPECT_EQ(pixels[7 * 30 + 9], 0xFF0000FFu);
    // The last drawn column samples u up to 30/32: still inside the frame's blocks.
    EXPECT_NE(pixels[7 * 30 + 29], 0xFF000000u);
}

TEST_F(RendererFixture, HapYCoCgDecodesWithTheScaledFormula)
{
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 0, 0, &picture));
    // Co = 0x84 (r5 16), Cg = 0x82 (g6 32), scale bits 0, Y = 200.
    const uint16_t c = uint16_t(16 << 11 | 32 << 5 | 0);
    FramePtr f = hapFrame(65736, 8, 8, solidBlocks(8, 8, true, {c}, 200));
    f->linesize[0] = 2 * 16;
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, picture), 0);
    EXPECT_EQ(renderer->GetTextureFormat(picture), 10);
    const RenderObjectId target = makeTarget(8, 8);
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 8, 8), "main", "TextureColor_HapY_2D_Tech"));
    const float co = (132 / 255.0f - 0.50196078f), cg = (130 / 255.0f - 0.50196078f), y = 200 / 255.0f;
    const Rgb got = unpack(readPixels(target)[4 * 8 + 4]);
    EXPECT_NEAR(got.r, std::lround((y + co - cg) * 255), 2);
    EXPECT_NEAR(got.g, std::lround((y + cg) * 255), 2);
    EXPECT_NEAR(got.b, std::lround((y - co - cg) * 255), 2);
}

TEST_F(RendererFixture, UploadResultsForUnhandledAndBrokenFormats)
{
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(16, 16, 0, 0, &picture));
    FramePtr other = makeFrame(65737, 16, 16);
    other->data[0] = reinterpret_cast<uint8_t*>(other.get());  // never read
    EXPECT_EQ(renderer->UpdateTexture(other.get(), 0, nullptr, picture), -1);
    EXPECT_EQ(renderer->GetTextureFormat(picture), 9);
    FramePtr yuv410 = makeFrame(AV_PIX_FMT_YUV410P, 16, 16);
    EXPECT_EQ(renderer->UpdateTexture(yuv410.get(), 0, nullptr, picture), 1);
    EXPECT_EQ(renderer->UpdateTexture(nullptr, 0, nullptr, picture), -1);
    FramePtr bgra = makeFrame(AV_PIX_FMT_BGRA, 16, 16);
    EXPECT_EQ(renderer->UpdateTexture(bgra.get(), 0, nullptr, 0), -1);
    EXPECT_EQ(renderer->UpdateTexture(bgra.get(), 0, nullptr, 999), -1);
}

TEST_F(RendererFixture, DxtUploadRefusesAFrameWithFewerBlocksThanItsSize)
{
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(64, 64, 0, 0, &picture));
    FramePtr f = hapFrame(65734, 64, 64, solidBlocks(64, 8, false, {0xF800}));
    EXPECT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, picture), -1);
}

TEST_F(RendererFixture, ProgressiveFrameIsKeptAndInterlacedFrameIsHandedBack)
{
    D3DRenderModule::setThreePlaneUpload(true);
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 0, 0, &picture));
    FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, 8, 8);
    for (int y = 0; y < 8; ++y)
        std::memset(f->data[0] + y * f->linesize[0], y * 20, 8);
    std::memset(f->data[1], 128, size_t(f->linesize[1]) * 4);
    std::memset(f->data[2], 128, size_t(f->linesize[2]) * 4);
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, picture), 0);
    EXPECT_EQ(f->data[0], nullptr) << "a progressive frame stays with the texture";

    FramePtr i = makeFrame(AV_PIX_FMT_YUV420P, 8, 8);
    for (int y = 0; y < 8; ++y)
        std::memset(i->data[0] + y * i->linesize[0], y * 20, 8);
    std::memset(i->data[1], 128, size_t(i->linesize[1]) * 4);
    std::memset(i->data[2], 128, size_t(i->linesize[2]) * 4);
    i->interlaced_frame = 1;
    const RenderObjectId target = makeTarget(8, 8);
    for (int field : {1, 0}) {
        TextureUploadParams params{0, 40, field};
        ASSERT_EQ(renderer->UpdateTexture(i.get(), 0, &params, picture), 0);
        EXPECT_NE(i->data[0], nullptr) << "an interlaced frame comes back for its other field";
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target));
        ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 8, 8), "main", "TextureColor_Yuv420_2D_Tech"));
        const std::vector<uint32_t> pixels = readPixels(target);
        for (int y = 0; y < 8; ++y) {
            const int source = (y & ~1) + (field ? 1 : 0);
            EXPECT_NEAR(int((pixels[size_t(y) * 8 + 3] >> 8) & 255), source * 20, 2) << "field " << field << " row " << y;
        }
    }
}

TEST_F(RendererFixture, ModeSwitchesReleaseAndRebuildThePlanes)
{
    D3DRenderModule::setThreePlaneUpload(true);
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(16, 16, 0, 0, &picture));
    auto planes = static_cast<IDirect3DTexture9**>(renderer->GetNativeTexture(picture));
    FramePtr a = makeFrame(AV_PIX_FMT_YUV420P, 16, 16);
    ASSERT_EQ(renderer->UpdateTexture(a.get(), 0, nullptr, picture), 0);
    EXPECT_EQ(renderer->GetTextureFormat(picture), 3);
    EXPECT_NE(planes[2], nullptr);
    FramePtr b = makeFrame(AV_PIX_FMT_YUYV422, 16, 16);
    ASSERT_EQ(renderer->UpdateTexture(b.get(), 0, nullptr, picture), 0);
    EXPECT_EQ(renderer->GetTextureFormat(picture), 5);
    EXPECT_EQ(planes[1], nullptr);
    EXPECT_EQ(planes[2], nullptr);
    FramePtr c = makeFrame(AV_PIX_FMT_YUV422P, 16, 16);
    ASSERT_EQ(renderer->UpdateTexture(c.get(), 0, nullptr, picture), 0);
    EXPECT_EQ(renderer->GetTextureFormat(picture), 3);
    EXPECT_NE(planes[1], nullptr);
}

TEST_F(RendererFixture, UploadsAreCutToTheTextureAndPatchesToTheirPicture)
{
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 0, 0, &picture));
    // A frame larger than its texture writes only what fits.
    FramePtr big = makeFrame(AV_PIX_FMT_BGRA, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            reinterpret_cast<uint32_t*>(big->data[0] + y * big->linesize[0])[x] = 0xFF404040u;
    ASSERT_EQ(renderer->UpdateTexture(big.get(), 0, nullptr, picture), 0);
    // A patch that reaches past the texture is cut at its edge.
    FramePtr patch = makeFrame(AV_PIX_FMT_BGRA, 6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            reinterpret_cast<uint32_t*>(patch->data[0] + y * patch->linesize[0])[x] = 0xFFFF0000u;
    patch->crop_left = 5;
    patch->crop_top = 6;
    patch->crop_right = 8;
    patch->crop_bottom = 8;
    ASSERT_EQ(renderer->UpdateTexture(patch.get(), 0, nullptr, picture), 0);
    const RenderObjectId target = makeTarget(8, 8);
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 8, 8), "main", "TextureColor_2D_Tech"));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[7 * 8 + 7], 0xFFFF0000u);
    EXPECT_EQ(pixels[6 * 8 + 5], 0xFFFF0000u);
    EXPECT_EQ(pixels[5 * 8 + 5], 0xFF404040u);
    EXPECT_EQ(pixels[7 * 8 + 4], 0xFF404040u);
    // A patch that starts outside the texture is refused.
    patch->crop_left = 8;
    patch->crop_top = 0;
    EXPECT_EQ(renderer->UpdateTexture(patch.get(), 0, nullptr, picture), -1);
}

TEST_F(RendererFixture, FloatMapRedirectsSampling)
{
    // Picture: left half red, right half blue. Map: every texel points at (0.75, 0.5).
    std::vector<uint32_t> pixels(16 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[size_t(y) * 16 + x] = x < 8 ? 0xFFFF0000u : 0xFF0000FFu;
    const RenderObjectId picture = makePicture(16, 4, pixels);
    RenderObjectId map = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &map));
    FramePtr f(av_frame_alloc());
    f->format = AV_PIX_FMT_NONE;
    f->width = 4;
    f->height = 4;
    std::vector<float> coords(4 * 4 * 2);
    for (size_t i = 0; i < coords.size(); i += 2)
        coords[i] = 0.75f, coords[i + 1] = 0.5f;
    f->data[0] = reinterpret_cast<uint8_t*>(coords.data());
    f->linesize[0] = 4 * 8;
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, map), 0);
    EXPECT_EQ(renderer->GetTextureFormat(map), 11);
    const RenderObjectId target = makeTarget(16, 4);
    DrawProperties p = defaultProperties();
    p.mapEnabled = 1;
    p.mapTexture = map;
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 16, 4), "main", "auto", &p));
    EXPECT_EQ(renderer->lastTechnique(), "EffectHigh_2D_Tech");
    EXPECT_EQ(readPixels(target)[1 * 16 + 2], 0xFF0000FFu);
}

}

namespace {

TEST_F(RendererFixture, VideoProcessorShowsOneFieldOfAnInterlacedFrame)
{
    RenderObjectId processor = 0;
    VideoProcessorDesc bad{8, 8, 5};
    EXPECT_FALSE(renderer->CreateVideoProcessor(&bad, &processor));
    VideoProcessorDesc desc{8, 8, 3};
    ASSERT_TRUE(renderer->CreateVideoProcessor(&desc, &processor));
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 0, 0, &picture));
    FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, 8, 8);
    for (int y = 0; y < 8; ++y)
        std::memset(f->data[0] + y * f->linesize[0], 40 + y * 20, 8);
    std::memset(f->data[1], 128, size_t(f->linesize[1]) * 4);
    std::memset(f->data[2], 128, size_t(f->linesize[2]) * 4);
    f->interlaced_frame = 1;
    EXPECT_EQ(renderer->UpdateTexture(f.get(), 77, nullptr, picture), -1) << "unknown processor";
    const RenderObjectId target = makeTarget(8, 8);
    for (int field : {1, 0}) {
        TextureUploadParams params{1000, 40, field};
        ASSERT_EQ(renderer->UpdateTexture(f.get(), processor, &params, picture), 0);
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target));
        ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 8, 8), "main", "TextureColor_2D_Tech"));
        const std::vector<uint32_t> pixels = readPixels(target);
        for (int y = 0; y < 8; ++y) {
            const int source = (y & ~1) + (field ? 1 : 0);
            EXPECT_NEAR(int((pixels[size_t(y) * 8 + 4] >> 8) & 255), 40 + source * 20, 2) << "field " << field << " row " << y;
        }
    }
    EXPECT_TRUE(renderer->ReleaseVideoProcessor(processor));
    EXPECT_TRUE(renderer->ReleaseVideoProcessor(processor));
}

}
