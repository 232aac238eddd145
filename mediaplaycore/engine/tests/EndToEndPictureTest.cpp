// The frame loop on the real Direct3D renderer (software device) presenting
// into an image window: the picture a person would see, saved into the build
// folder, and checked at the pixels the overlays put there.
#include "SoftwareWindowEngine.h"
#include "SyncPictureSupport.h"

#include "engine/OvBuiltInPictures.h"
#include "engine/OvPngWriter.h"

#include "d3d9/D3DX.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"

#include <QCryptographicHash>

#include <cstring>
#include <map>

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

namespace {
// The pixels of a texture's first level, rows packed.
QByteArray texturePixels(IDirect3DTexture9* texture)
{
    IDirect3DSurface9* level = texture->level0();
    QByteArray pixels;
    for (uint32_t y = 0; y < level->height(); ++y)
        pixels.append(reinterpret_cast<const char*>(level->bits() + size_t(y) * level->pitch()),
                      int(level->width() * 4));
    return pixels;
}

// What a texture of the picture held when each was decoded from its PNG anew:
// Qt's reading of the file, opaque black keyed out as the renderer asks.
QByteArray decodedFromPng(int32_t resource)
{
    QImage read = QImage::fromData(OvBuiltInPictures::Png(resource), "PNG").convertToFormat(QImage::Format_ARGB32);
    QByteArray pixels;
    for (int y = 0; y < read.height(); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(read.constScanLine(y));
        for (int x = 0; x < read.width(); ++x) {
            const uint32_t pixel = row[x] == 0xFF000000u ? 0u : row[x];
            pixels.append(reinterpret_cast<const char*>(&pixel), 4);
        }
    }
    return pixels;
}

// The first 16 hex digits of the SHA-1 of a texture's pixels for every
// built-in picture, taken when each texture was made from its decoded PNG.
const std::map<int32_t, QByteArray>& expectedTextureHashes()
{
    static const std::map<int32_t, QByteArray> hashes = {
        {213, "b0c95cb138ea802a"}, {214, "bb4bf8cf0d79be71"}, {215, "e52ddc006184c057"}, {216, "ee226d741220ee69"},
        {217, "ea1de72821c7f96a"}, {218, "b6ea9f00e736b482"}, {219, "6c7ce55cfef20d8f"}, {220, "e4dc6c6f9bdfa8d0"},
        {221, "2599fdfcd0153873"}, {222, "150105b241868d24"}, {223, "2290814999049f46"}, {224, "9741efca92062830"},
        {225, "3e8db03d394b4eea"}, {226, "57efa3da6c741b45"}, {227, "da1afd11210ccb77"}, {228, "9b3a91b6e4f0ad09"},
        {229, "a24bc88cb8a20203"}, {230, "223c699b3f853782"}, {231, "f6b5bd1314ea8c14"}, {232, "e3b2563d7c2a517a"},
        {233, "d62f0a66111f8248"}, {234, "1ae0b6178d0976cf"}, {235, "6fa7a0d0d5b59793"}, {236, "99b6f3d423df65eb"},
        {237, "a58af4db72189913"}, {238, "d5ce5dd04f259f9d"}, {239, "4af362357ca25cba"}, {240, "9ce3044218e16f50"},
        {241, "bea9ddec6f6047dc"}, {242, "24b61057de0e64fe"}, {243, "8bfecd1fae4cfc6a"}, {244, "d48a00c07c19dd6a"},
        {245, "d360ec7303101541"}, {246, "d710ab2df24b3b46"}, {247, "abd0f745606826fa"}, {248, "1d38d6b3eae7e414"},
        {249, "47276063fb23870c"}, {250, "2cd9dc46aa5e5019"},
    };
    return hashes;
}
} // namespace

// Every start of a player makes the built-in textures again from the
// registered pictures, whether registered as PNG files, as the pixels drawn
// or as drawings: each time, they hold what decoding the PNG gave, and the
// colour key of one texture leaves the next untouched. A drawing runs at the
// first texture made from it, once for every start.
TEST(BuiltInPictures, TexturesOfEveryStartHoldThePicturesAsDecoded)
{
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, 0, 0, &pp, &device), S_OK);
    static int asFiles, asPixels, asDrawings;
    std::map<int32_t, int> drawn;
    for (const OvBuiltInPictures::Entry& e : OvBuiltInPictures::Table()) {
        const int32_t resource = e.resource;
        D3DXRegisterPictureResource(&asFiles, resource, OvBuiltInPictures::Png(resource));
        D3DXRegisterPicturePixels(&asPixels, resource, OvBuiltInPictures::Draw(resource));
        D3DXRegisterPictureDrawing(&asDrawings, resource, [resource, &drawn] {
            ++drawn[resource];
            return OvBuiltInPictures::Draw(resource);
        });
    }
    EXPECT_TRUE(drawn.empty()) << "a drawing waits for its first texture";
    for (void* module : {static_cast<void*>(&asFiles), static_cast<void*>(&asPixels), static_cast<void*>(&asDrawings)}) {
        for (int start = 0; start < 2; ++start) {
            for (const OvBuiltInPictures::Entry& e : OvBuiltInPictures::Table()) {
                SCOPED_TRACE(testing::Message()
                             << (module == &asFiles ? "file" : module == &asPixels ? "pixels" : "drawing") << ", start "
                             << start << ", picture " << e.resource);
                IDirect3DTexture9* texture = nullptr;
                ASSERT_EQ(D3DXCreateTextureFromResourceEx(device, module, e.resource, uint32_t(e.width),
                                                          uint32_t(e.height), D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                                          D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0xFF000000u,
                                                          nullptr, &texture),
                          S_OK);
                const QByteArray pixels = texturePixels(texture);
                texture->Release();
                EXPECT_TRUE(pixels == decodedFromPng(e.resource));
                const QByteArray hash = QCryptographicHash::hash(pixels, QCryptographicHash::Sha1).toHex().left(16);
                auto expected = expectedTextureHashes().find(e.resource);
                EXPECT_TRUE(expected != expectedTextureHashes().end() && expected->second == hash)
                    << "{" << e.resource << ", \"" << hash.constData() << "\"},";
            }
        }
    }
    for (const OvBuiltInPictures::Entry& e : OvBuiltInPictures::Table())
        EXPECT_EQ(drawn[e.resource], 1) << "picture " << e.resource << ": later starts share the first drawing";
    // A texture of another size is made from the drawing again and leaves the
    // kept pixels of the starts' textures as they were.
    for (uint32_t side : {5u, 10u}) {
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(D3DXCreateTextureFromResourceEx(device, &asDrawings, 214, side, side, D3DX_DEFAULT, 0,
                                                  D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT,
                                                  0xFF000000u, nullptr, &texture),
                  S_OK);
        if (side == 10) {
            EXPECT_TRUE(texturePixels(texture) == decodedFromPng(214));
        }
        texture->Release();
    }
    EXPECT_EQ(drawn[214], 2);
    // A picture registered again replaces the pixels kept from the one before.
    QImage red(4, 2, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    D3DXRegisterPictureResource(&asPixels, 214, OvPngWriter::encode(red));
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromResourceEx(device, &asPixels, 214, 4, 2, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                              D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, &texture),
              S_OK);
    uint32_t first = 0;
    std::memcpy(&first, texture->level0()->bits(), 4);
    EXPECT_EQ(first, 0xFFFF0000u);
    texture->Release();
    device->Release();
    d3d->Release();
}
