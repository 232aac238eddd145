#include "RenderTestSupport.h"

#include "render/D3DItemGeometry.h"
#include "interfaces/RenderQuadFit.h"
#include "rendergolden/RenderGoldenReference.h"

#include "d3d9/D3DXMath.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace RenderTest;

namespace {

struct TechniqueCase {
    const char* name;
    void (*change)(DrawProperties&);
    const char* technique2D;
};

TEST(TechniqueChoice, CheapestStageThatCoversTheProperties)
{
    const TechniqueCase cases[] = {
        {"defaults", [](DrawProperties&) {}, "TextureColor_2D_Tech"},
        {"brightness", [](DrawProperties& p) { p.videoProperty.brightness = 0.1f; }, "EffectLow_2D_Tech"},
        {"alpha", [](DrawProperties& p) { p.videoProperty.alpha = 0.5f; }, "EffectLow_2D_Tech"},
        {"range", [](DrawProperties& p) { p.ycStretch = 1; }, "EffectLow_2D_Tech"},
        {"hdr", [](DrawProperties& p) { p.hdrToSdr = 1; }, "EffectLow_2D_Tech"},
        {"feather", [](DrawProperties& p) { p.videoProperty.feather = 0.2f; }, "EffectMiddle_2D_Tech"},
        {"no file alpha", [](DrawProperties& p) { p.alphaChannel = 0; }, "EffectMiddle_2D_Tech"},
        {"clip", [](DrawProperties& p) { p.videoProperty.clipLeft = 10; }, "EffectHigh_2D_Tech"},
        {"mirror", [](DrawProperties& p) { p.mirrorVertical = 1; }, "EffectHigh_2D_Tech"},
        {"corner", [](DrawProperties& p) { p.videoProperty.cornerRounding = 0.3f; }, "EffectHigh_2D_Tech"},
        {"matte", [](DrawProperties& p) { p.matteEnabled = 1; }, "EffectHigh_2D_Tech"},
        {"dark", [](DrawProperties& p) { p.darkCompensate = 1; }, "EffectHigh_2D_Tech"},
    };
    for (const TechniqueCase& c : cases) {
        DrawProperties p = defaultProperties();
        c.change(p);
        EXPECT_EQ(D3DItemGeometry::chooseTechnique(p, true), c.technique2D) << c.name;
        std::string threeD = c.technique2D;
        threeD.replace(threeD.find("_2D_"), 4, "_3D_");
        EXPECT_EQ(D3DItemGeometry::chooseTechnique(p, false), threeD) << c.name;
    }
}

TEST_F(RendererFixture, AutoTechniqueIsWhatTheDrawUses)
{
    const RenderObjectId picture = makePicture(4, 4, std::vector<uint32_t>(16, 0xFF808080u));
    makeTarget(4, 4);
    DrawProperties p = defaultProperties();
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 4, 4), "main", "auto", &p));
    EXPECT_EQ(renderer->lastTechnique(), "TextureColor_2D_Tech");
    p.videoProperty.clipLeft = 1;
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 4, 4), "main", "auto", &p));
    EXPECT_EQ(renderer->lastTechnique(), "EffectHigh_2D_Tech");
    EXPECT_FALSE(drawWith(picture, rectQuad(0, 0, 4, 4), "main", "auto", nullptr));
}

TEST(AspectFit, FitWithBarsNarrowsTheDestinationAboutItsCentre)
{
    PointRect dest = rectQuad(0, 0, 1000, 1000);
    const std::vector<PointRect> bars = RenderQuadFit::fitWithBars(&dest, 16.0f / 9.0f, 1.0);
    EXPECT_NEAR(dest.pt[2].y - dest.pt[0].y, 562.5, 1e-3);
    EXPECT_NEAR(dest.pt[0].y, 218.75, 1e-3);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NEAR(bars[0].pt[2].y, 219.75, 1e-3) << "the bar overlaps the picture by one pixel";
    EXPECT_NEAR(bars[1].pt[0].y, 1000 - 219.75, 1e-3);
}

TEST(AspectFit, OneToOneKeepsTheTextureUnscaledAndCentred)
{
    PointRect source{};
    PointRect dest = rectQuad(0, 0, 1920, 1080);
    RenderQuadFit::fitOneToOne(&source, &dest, 640, 360);
    EXPECT_DOUBLE_EQ(dest.pt[0].x, 640);
    EXPECT_DOUBLE_EQ(dest.pt[0].y, 360);
    EXPECT_DOUBLE_EQ(dest.pt[3].x, 1280);
    EXPECT_DOUBLE_EQ(dest.pt[3].y, 720);
    EXPECT_DOUBLE_EQ(source.pt[3].x, 640);
}

TEST_F(RendererFixture, MeshOfTheIdentityGridDrawsThePicture)
{
    const RenderObjectId picture = makePicture(4, 4, std::vector<uint32_t>(16, 0xFF30A050u));
    const RenderObjectId target = makeTarget(16, 16);
    std::vector<float> grid(size_t(kDeformMeshSize) * kDeformMeshSize * 2);
    for (int i = 0; i < kDeformMeshSize; ++i)
        for (int k = 0; k < kDeformMeshSize; ++k) {
            grid[(size_t(i) * kDeformMeshSize + k) * 2] = float(k) / 256.0f;
            grid[(size_t(i) * kDeformMeshSize + k) * 2 + 1] = float(i) / 256.0f;
        }
    DrawProperties p = defaultProperties();
    p.meshEnabled = 1;
    p.meshData = reinterpret_cast<const uint8_t*>(grid.data());
    p.meshWidth = 100;  // not a full grid: drawn as a plain quad
    p.meshHeight = 100;
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 16, 16), "main", "auto", &p));
    EXPECT_EQ(renderer->lastTechnique(), "TextureColor_2D_Tech");
    makeTarget(16, 16);
    p.meshWidth = p.meshHeight = kDeformMeshSize;
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 16, 16), "main", "auto", &p));
    EXPECT_EQ(renderer->lastTechnique(), "TextureColor_Projector_2D_Tech");
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[8 * 16 + 8], 0xFF30A050u);
    EXPECT_EQ(pixels[1 * 16 + 1], 0xFF30A050u);
}

// A picture warped through a mesh without a colour change is drawn through
// the 8-bit path: pixel for pixel what the float path gives, which dark
// compensation with black (a change that changes nothing) still takes.
TEST_F(RendererFixture, AMeshWarpWithoutColourChangeDrawsWhatTheFloatPathDraws)
{
    std::vector<uint32_t> texels(33 * 29);
    uint32_t seed = 12345;
    for (uint32_t& t : texels) {
        seed = seed * 1664525u + 1013904223u;
        t = 0xFF000000u | (seed >> 8);
    }
    const RenderObjectId picture = makePicture(33, 29, texels);
    std::vector<float> grid(size_t(kDeformMeshSize) * kDeformMeshSize * 2);
    for (int i = 0; i < kDeformMeshSize; ++i)
        for (int k = 0; k < kDeformMeshSize; ++k) {
            const float gx = float(k) / 256.0f, gy = float(i) / 256.0f;
            grid[(size_t(i) * kDeformMeshSize + k) * 2] = gx + 0.3f * gx * (1 - gx) * (0.5f - gy);
            grid[(size_t(i) * kDeformMeshSize + k) * 2 + 1] = gy + 0.2f * gy * (1 - gy);
        }
    auto drawn = [&](DrawProperties p) {
        p.meshEnabled = 1;
        p.meshData = reinterpret_cast<const uint8_t*>(grid.data());
        p.meshWidth = p.meshHeight = kDeformMeshSize;
        const RenderObjectId target = makeTarget(40, 40);
        EXPECT_TRUE(drawWith(picture, rectQuad(3, 2, 37, 38), "main", "auto", &p));
        EXPECT_EQ(renderer->lastTechnique(), "TextureColor_Projector_2D_Tech");
        return readPixels(target);
    };
    const std::vector<uint32_t> warped = drawn(defaultProperties());
    DrawProperties darkBlack = defaultProperties();
    darkBlack.darkCompensate = 1;
    darkBlack.darkColor = 0xFF000000u;
    EXPECT_EQ(drawn(darkBlack), warped);
    DrawProperties brighter = defaultProperties();
    brighter.videoProperty.brightness = 0.2f;
    EXPECT_NE(drawn(brighter), warped) << "a colour change takes the float path";
    EXPECT_NE(warped[20 * 40 + 20], 0xFF000000u) << "the picture is drawn";
}

TEST_F(RendererFixture, ThreeDimensionalDrawGoesThroughTheCamera)
{
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFC08040u));
    const RenderObjectId target = makeTarget(20, 20, 0xFF000000u);
    RenderCamera camera{{0, 0, -10}, {0, 0, 0}, {0, 1, 0}, 1.0f, 3.14159265f / 2, 1.0f, 100.0f};
    ASSERT_TRUE(renderer->SetCamera(&camera));
    RenderCamera back{};
    renderer->GetCamera(&back);
    EXPECT_EQ(back.eye[2], -10.0f);
    renderer->SetDrawMode(DRAW_MODE_3D);
    // Camera space: the visible half-width at z = 0 is 10; the quad covers the middle half.
    PointRect dest = rectQuad(-5, 5, 5, -5);
    ASSERT_TRUE(drawWith(picture, dest, "main", "TextureColor_3D_Tech"));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[10 * 20 + 10], 0xFFC08040u);
    EXPECT_EQ(pixels[1 * 20 + 1], 0xFF000000u);
    EXPECT_EQ(pixels[18 * 20 + 18], 0xFF000000u);
}

TEST_F(RendererFixture, FourCornerMappingPutsTheTextureCornersOnTheDestinationCorners)
{
    const RenderObjectId picture = makePicture(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u});
    const RenderObjectId target = makeTarget(40, 40, 0xFF000000u);
    DrawProperties p = defaultProperties();
    p.fourCorner = 1;
    PointRect dest;
    dest.pt[0] = {0, 0};
    dest.pt[1] = {40, 0};
    dest.pt[2] = {10, 40};
    dest.pt[3] = {30, 40};
    ASSERT_TRUE(drawWith(picture, dest, "main", "auto", &p));
    EXPECT_EQ(renderer->lastTechnique(), "EffectHigh_2D_Tech");
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[2 * 40 + 3], 0xFFFF0000u);
    EXPECT_EQ(pixels[2 * 40 + 36], 0xFF00FF00u);
    EXPECT_EQ(pixels[37 * 40 + 13], 0xFF0000FFu);
    EXPECT_EQ(pixels[37 * 40 + 27], 0xFFFFFF00u);
    EXPECT_EQ(pixels[37 * 40 + 3], 0xFF000000u) << "outside the trapezoid";
}

TEST_F(RendererFixture, TextIsPlacedByItsAlignment)
{
    RenderObjectId font = 0;
    ASSERT_TRUE(renderer->CreateFont(L"Arial", 20, 0, &font));
    const struct {
        int h, v;
    } placements[] = {{1, 4}, {2, 5}, {0, 0}};
    for (const auto& place : placements) {
        const RenderObjectId target = makeTarget(200, 100, 0xFF000000u);
        TextPlacement placement{0xFFFFFFFFu, place.h, place.v, rectQuad(10, 10, 190, 90)};
        ASSERT_TRUE(renderer->DrawText(font, L"Orvane", &placement));
        const QRect box = RenderGoldenReference::inkBox(readPixels(target), 200, 100, 0xFF000000u);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_TRUE(QRect(10, 10, 180, 80).contains(box)) << "text stays in its area";
        if (place.h == 1)
            EXPECT_LE(box.left(), 13);
        else if (place.h == 2)
            EXPECT_GE(box.right(), 186);
        else
            EXPECT_NEAR(box.center().x(), 100, 3);
        if (place.v == 4)
            EXPECT_LE(box.top(), 16);
        else if (place.v == 5)
            EXPECT_GE(box.bottom(), 80);
        else
            EXPECT_NEAR(box.center().y(), 50, 5);
    }
    EXPECT_FALSE(renderer->DrawText(0, L"x", nullptr));
    EXPECT_FALSE(renderer->DrawText(font + 5, L"x", nullptr));
    EXPECT_TRUE(renderer->ReleaseFont(font));
    EXPECT_FALSE(renderer->ReleaseFont(0));
    EXPECT_TRUE(renderer->ReleaseFont(font));
}

TEST_F(RendererFixture, ReadTextureLayoutsAndBufferSize)
{
    const RenderObjectId target = makeTarget(2, 2, 0xFFFF0000u);
    ASSERT_TRUE(renderer->DownloadTexture(target));
    uint8_t buffer[16] = {};
    int32_t size = sizeof buffer;
    ASSERT_TRUE(renderer->ReadTexture(target, nullptr, buffer, COLOR_DATA_RGB, &size));
    EXPECT_EQ(buffer[0], 0xFF);
    EXPECT_EQ(buffer[1], 0x00);
    EXPECT_EQ(buffer[2], 0x00);
    ASSERT_TRUE(renderer->ReadTexture(target, nullptr, buffer, COLOR_DATA_BGR, &size));
    EXPECT_EQ(buffer[0], 0x00);
    EXPECT_EQ(buffer[2], 0xFF);
    ASSERT_TRUE(renderer->ReadTexture(target, nullptr, buffer, COLOR_DATA_RGBA, &size));
    EXPECT_EQ(buffer[0], 0xFF);
    EXPECT_EQ(buffer[3], 0xFF);
    int32_t small = 15;
    EXPECT_FALSE(renderer->ReadTexture(target, nullptr, buffer, COLOR_DATA_RGBA, &small));
    EXPECT_FALSE(renderer->ReadTexture(target, nullptr, buffer, COLOR_DATA_RGBA, nullptr));
    EXPECT_FALSE(renderer->ReadTexture(target, nullptr, nullptr, COLOR_DATA_RGBA, &size));
    RenderObjectId fresh = 0;
    ASSERT_TRUE(renderer->CreateTexture(2, 2, 1, 1, &fresh));
    EXPECT_FALSE(renderer->ReadTexture(fresh, nullptr, buffer, COLOR_DATA_RGBA, &size)) << "not downloaded yet";
}

TEST_F(RendererFixture, SaveTextureToFileWritesPicturesAndRefusesUnknownFormats)
{
    QTemporaryDir dir;
    const RenderObjectId target = makeTarget(12, 6, 0xFF336699u);
    const QString bmp = dir.filePath("a.bmp"), jpg = dir.filePath("a.jpg"), other = dir.filePath("a.png");
    ASSERT_TRUE(renderer->SaveTextureToFile(target, 0, nullptr, bmp.toStdWString().c_str()));
    ASSERT_TRUE(renderer->SaveTextureToFile(target, 1, nullptr, jpg.toStdWString().c_str()));
    EXPECT_EQ(QImage(bmp).size(), QSize(12, 6));
    EXPECT_EQ(QImage(jpg).size(), QSize(12, 6));
    EXPECT_EQ(QImage(bmp).pixel(3, 3), 0xFF336699u);
    EXPECT_FALSE(renderer->SaveTextureToFile(target, 2, nullptr, other.toStdWString().c_str()));
    EXPECT_FALSE(QFile::exists(other));
    PointRect area = rectQuad(2, 1, 8, 5);
    ASSERT_TRUE(renderer->SaveTextureToFile(target, 0, &area, bmp.toStdWString().c_str()));
    EXPECT_EQ(QImage(bmp).size(), QSize(6, 4));
}

TEST_F(RendererFixture, CopyTextureTakesPictureAndContentCode)
{
    const RenderObjectId source = makePicture(4, 4, std::vector<uint32_t>(16, 0xFF112233u));
    RenderObjectId dest = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 1, 0, &dest));
    ASSERT_TRUE(renderer->CopyTexture(source, dest));
    EXPECT_EQ(renderer->GetTextureFormat(dest), 1);
    EXPECT_EQ(readPixels(dest)[9], 0xFF112233u);
    EXPECT_FALSE(renderer->CopyTexture(source, source));
    EXPECT_FALSE(renderer->CopyTexture(0, dest));
}

TEST_F(RendererFixture, LoadSurfaceFitsIntoTheMaximumTextureSize)
{
    QTemporaryDir dir;
    QImage picture(250, 125, QImage::Format_RGB32);
    picture.fill(0xFF00FF00u);
    const QString path = dir.filePath("p.png");
    ASSERT_TRUE(picture.save(path));
    D3DRenderModule::setMaxTextureSize(100, 100);
    IUnknown* surface = nullptr;
    ASSERT_TRUE(renderer->LoadSurfaceFromFile(path.toStdWString().c_str(), &surface));
    auto* s = static_cast<IDirect3DSurface9*>(static_cast<D3D9Unknown*>(surface));
    EXPECT_EQ(s->width(), 100u);
    EXPECT_EQ(s->height(), 50u);
    EXPECT_TRUE(renderer->ReleaseObject(surface));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(renderer->LoadSurfaceFromMemory(bytes.constData(), bytes.size(), &surface));
    EXPECT_TRUE(renderer->ReleaseObject(surface));
    EXPECT_FALSE(renderer->LoadSurfaceFromMemory("junk", 4, &surface));
    EXPECT_FALSE(renderer->ReleaseObject(nullptr));
    D3DRenderModule::setMaxTextureSize(8192, 8192);
}

TEST_F(RendererFixture, SurfaceFromPixelsAndRenderTargetConsumesItsReference)
{
    const uint32_t pixels[4] = {1, 2, 3, 4};
    IUnknown* surface = nullptr;
    EXPECT_FALSE(renderer->CreateSurfaceFromPixels(pixels, 0, 2, 0, &surface));
    ASSERT_TRUE(renderer->CreateSurfaceFromPixels(pixels, 2, 2, 0, &surface));
    auto* s = static_cast<IDirect3DSurface9*>(static_cast<D3D9Unknown*>(surface));
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(s->bits() + s->pitch())[1], 4u);
    s->AddRef();
    EXPECT_EQ(s->refCount(), 2);
    renderer->SetRenderTarget(RENDER_TARGET_SURFACE, RenderObjectId(reinterpret_cast<uintptr_t>(s)));
    EXPECT_EQ(s->refCount(), 1);
    renderer->ReleaseObject(surface);
}

}
