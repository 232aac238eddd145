#include "RenderTestSupport.h"

#include "d3d9/D3DX.h"
#include "rendergolden/RenderGoldenReference.h"
#include "support/OvTsanQtSuppressions.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace RenderTest;

namespace {

TEST_F(RendererFixture, PictureFromFileKeepsTheAskedSizeAndKeysOutBlack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    ASSERT_TRUE(RenderGoldenReference::halfBlackHalfYellow().save(path));
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->CreateTextureFromFile(256, 128, path.toStdWString().c_str(), &id));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(renderer->GetTextureSize(id, &w, &h));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 128);
    EXPECT_EQ(renderer->GetTextureFormat(id), 1);
    const RenderObjectId target = makeTarget(16, 8, 0xFF0000FFu);
    ASSERT_TRUE(drawWith(id, rectQuad(0, 0, 16, 8), "main", "TextureColor_2D_Tech"));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[4 * 16 + 2], 0xFF0000FFu) << "opaque black became transparent";
    EXPECT_EQ(pixels[4 * 16 + 13], 0xFFFFFF00u);
    RenderObjectId missing = 0;
    EXPECT_FALSE(renderer->CreateTextureFromFile(8, 8, L"/nonexistent/picture.png", &missing));
    EXPECT_EQ(missing, 0u);
}

TEST_F(RendererFixture, PictureFromRegisteredResourceSurvivesDeviceReset)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(RenderGoldenReference::halfBlackHalfYellow().save(&buffer, "PNG"));
    static int module;
    D3DXRegisterPictureResource(&module, 7, png);
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->CreateTextureFromResource(32, 16, &module, 7, &id));
    EXPECT_FALSE(renderer->CreateTextureFromResource(32, 16, &module, 8, &id));
    renderer->device()->simulateLoss(true);
    ASSERT_TRUE(renderer->ResetDevice());
    const RenderObjectId target = makeTarget(32, 16, 0xFF0000FFu);
    ASSERT_TRUE(drawWith(id, rectQuad(0, 0, 32, 16), "main", "TextureColor_2D_Tech"));
    EXPECT_EQ(readPixels(target)[8 * 32 + 28], 0xFFFFFF00u);
}

}
