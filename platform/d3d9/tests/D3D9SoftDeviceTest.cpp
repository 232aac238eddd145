#include "SoftDeviceFixture.h"

#include "d3d9/D3D9PixelConvert.h"
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3DX.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"
#include "d3d9/ID3DXEffect.h"
#include "d3d9/ID3DXLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Vertex2D {
    float x, y, z, rhw;
    uint32_t color;
    float u, v, u2, v2;
};

class SoftDevice : public SoftDeviceFixture {
protected:
    void SetUp() override { makeDevice(8, sizeof(Vertex2D)); }
    void drawQuad(float x0, float y0, float x1, float y1, uint32_t color)
    {
        Vertex2D* v = nullptr;
        ASSERT_EQ(vb->Lock(0, 0, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD), S_OK);
        v[0] = {x0, y0, 0, 1, color, 0, 0, 0, 0};
        v[1] = {x1, y0, 0, 1, color, 1, 0, 0, 0};
        v[2] = {x1, y1, 0, 1, color, 1, 1, 0, 0};
        v[3] = {x0, y1, 0, 1, color, 0, 1, 0, 0};
        device->SetStreamSource(0, vb, 0, 36);
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), S_OK);
    }
};

TEST_F(SoftDevice, QuadCoversExactlyThePixelCentresInside)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    // Corners at -0.5 offsets cover pixels 2..5 in both directions.
    drawQuad(1.5f, 1.5f, 5.5f, 5.5f, 0xFFFFFFFF);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 5;
            EXPECT_EQ(pixel(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(SoftDevice, SharedDiagonalIsBlendedOnce)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    drawQuad(-0.5f, -0.5f, 7.5f, 7.5f, 0x80FFFFFF);
    const uint32_t first = pixel(0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixel(x, y), first) << x << "," << y;
}

TEST_F(SoftDevice, Dxt1BlocksDecodeToTheirColours)
{
    // One block: colour 0 pure red (565 F800), colour 1 pure blue (001F), indices 0 / 1 alternating by row.
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0x00, 0x55};
    uint32_t out[16];
    D3D9PixelConvert::decodeDxt(D3DFMT_DXT1, block, 8, 4, 4, out, 4);
    EXPECT_EQ(out[0], 0xFFFF0000u);
    EXPECT_EQ(out[4], 0xFF0000FFu);
}

TEST_F(SoftDevice, StretchRectConvertsYv12WithTheStandardMatrix)
{
    IDirect3DSurface9* yv12 = nullptr;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(4, 2, D3DFMT_YV12, D3DPOOL_DEFAULT, &yv12, nullptr), S_OK);
    std::memset(yv12->planeBits(0), 128, 4);
    std::memset(yv12->planeBits(0) + yv12->pitch(), 128, 4);
    std::memset(yv12->planeBits(1), 200, 2);  // V
    std::memset(yv12->planeBits(2), 60, 2);   // U
    ASSERT_EQ(device->StretchRect(yv12, nullptr, target->level0(), nullptr, D3DTEXF_LINEAR), S_OK);
    const float u = (60 - 128) / 255.0f, v = (200 - 128) / 255.0f, y = 128 / 255.0f;
    const uint32_t c = pixel(3, 7);
    EXPECT_NEAR(int((c >> 16) & 255), std::lround(std::clamp(y + 1.140f * v, 0.f, 1.f) * 255), 1);
    EXPECT_NEAR(int((c >> 8) & 255), std::lround(std::clamp(y - 0.395f * u - 0.581f * v, 0.f, 1.f) * 255), 1);
    EXPECT_NEAR(int(c & 255), std::lround(std::clamp(y + 2.032f * u, 0.f, 1.f) * 255), 1);
    yv12->Release();
}

TEST_F(SoftDevice, LineIncludesBothEndPoints)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    ID3DXLine* line = nullptr;
    ASSERT_EQ(D3DXCreateLine(device, &line), S_OK);
    const D3DXVECTOR2 pts[2] = {{1, 3}, {6, 3}};
    line->Draw(pts, 2, 0xFF00FF00);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pixel(x, 3), (x >= 1 && x <= 6) ? 0xFF00FF00u : 0xFF000000u) << x;
    line->Release();
}

// Polylines waiting in the target's batch give the pixels of lines written
// at once: joints written twice, wide, dotted and slanted segments, a clip
// and blending over what a clear left.
TEST_F(SoftDevice, LinesWaitingInTheBatchGiveThePixelsOfLinesWrittenAtOnce)
{
    struct Case {
        const char* name;
        std::vector<D3DXVECTOR2> points;
        float width;
        uint32_t pattern;
        bool blend;
        bool clipped;
    };
    const std::vector<Case> cases = {
        {"closed outline, blended", {{2, 2}, {20, 2}, {20, 14}, {2, 14}, {2, 2}}, 1, 0xFFFFFFFFu, true, false},
        {"closed outline, replacing", {{2, 2}, {20, 2}, {20, 14}, {2, 14}, {2, 2}}, 1, 0xFFFFFFFFu, false, false},
        {"wide level and upright", {{1, 5}, {22, 5}, {22, 20}, {4, 20}}, 3, 0xFFFFFFFFu, true, false},
        {"even width", {{3, 8}, {18, 8}, {18, 22}}, 4, 0xFFFFFFFFu, true, false},
        {"dotted", {{0, 1}, {23, 1}, {23, 23}}, 1, 0xAAAAAAAAu, true, false},
        {"slanted", {{1, 1}, {22, 17}, {5, 23}}, 2, 0xFFFFFFFFu, true, false},
        {"back over itself", {{4, 4}, {19, 4}, {8, 4}, {8, 19}, {8, 10}}, 1, 0xFFFFFFFFu, true, false},
        {"one point", {{7, 7}, {7, 7}}, 1, 0xFFFFFFFFu, true, false},
        {"a staircase of many sides",
         {{1, 1}, {5, 1}, {5, 4}, {9, 4}, {9, 7}, {13, 7}, {13, 10}, {17, 10}, {17, 13}, {21, 13}, {21, 16}},
         1, 0xFFFFFFFFu, true, false},
        {"off the target and clipped", {{-5, 3}, {30, 3}, {30, 12}, {12, 12}, {12, -4}}, 3, 0xFFFFFFFFu, true, true},
    };
    constexpr int kSize = 24;
    IDirect3DTexture9* canvas = nullptr;
    ASSERT_EQ(device->CreateTexture(kSize, kSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &canvas,
                                    nullptr),
              S_OK);
    ID3DXLine* line = nullptr;
    ASSERT_EQ(D3DXCreateLine(device, &line), S_OK);
    auto draw = [&](const Case& c, bool batched) {
        D3D9SoftConfig::current().batchComposition = batched;
        EXPECT_EQ(device->SetRenderTarget(0, canvas->level0()), S_OK);
        D3DVIEWPORT9 all{0, 0, kSize, kSize, 0, 1}, part{3, 2, 15, 17, 0, 1};
        EXPECT_EQ(device->SetViewport(&all), S_OK);
        EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040u, 1, 0), S_OK);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, c.blend ? 1 : 0);
        device->SetRenderState(D3DRS_SRCBLEND, 5);
        device->SetRenderState(D3DRS_DESTBLEND, 6);
        if (c.clipped) {
            EXPECT_EQ(device->SetViewport(&part), S_OK);
        }
        line->SetWidth(c.width);
        line->SetPattern(c.pattern);
        // Two colours, the second over the first: the order must hold.
        EXPECT_EQ(line->Draw(c.points.data(), uint32_t(c.points.size()), 0x80FFC020u), S_OK);
        EXPECT_EQ(line->Draw(c.points.data(), uint32_t(std::max<size_t>(2, c.points.size() - 1)), 0x6020A0FFu), S_OK);
        EXPECT_EQ(device->SetViewport(&all), S_OK);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        const uint8_t* bits = canvas->level0()->bits();
        std::vector<uint32_t> pixels(size_t(kSize) * kSize);
        for (int y = 0; y < kSize; ++y)
            std::memcpy(&pixels[size_t(y) * kSize], bits + size_t(y) * canvas->level0()->pitch(), kSize * 4);
        return pixels;
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> atOnce = draw(c, false);
        const std::vector<uint32_t> batched = draw(c, true);
        ASSERT_NE(std::count(atOnce.begin(), atOnce.end(), 0xFF203040u), kSize * kSize) << c.name << ": drawn";
        for (size_t i = 0; i < atOnce.size(); ++i)
            ASSERT_EQ(batched[i], atOnce[i]) << c.name << ", pixel " << i % kSize << "," << i / kSize;
    }
    line->Release();
    canvas->Release();
}

// Draws waiting for a target that is let go before anyone looked at it let
// go of the pictures they read once the next target gets a batch, and that
// target's draws still give their pixels.
TEST_F(SoftDevice, DrawsIntoATargetLetGoReleaseWhatTheyRead)
{
    IDirect3DTexture9* picture = nullptr;
    IDirect3DTexture9* orphan = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &picture, nullptr), S_OK);
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &orphan,
                                    nullptr),
              S_OK);
    IDirect3DSurface9* read = picture->level0();
    const int32_t alone = read->refCount();
    ASSERT_EQ(device->SetRenderTarget(0, orphan->level0()), S_OK);
    device->SetTexture(0, picture);
    drawQuad(0.5f, 0.5f, 6.5f, 6.5f, 0xFFFFFFFF);
    device->SetTexture(0, nullptr);
    EXPECT_GT(read->refCount(), alone) << "the waiting draw holds the picture";
    ASSERT_EQ(device->SetRenderTarget(0, target->level0()), S_OK);
    orphan->Release();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u, 1, 0);
    drawQuad(1.5f, 1.5f, 3.5f, 3.5f, 0xFFFFFFFF);
    EXPECT_EQ(read->refCount(), alone);
    EXPECT_EQ(pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(6, 6), 0xFF102030u);
    picture->Release();
}

// A target cleared whole and drawn again before anyone looked at it waits
// with its last frame only: what the frames before read is let go, and the
// pixels are the last frame's.
TEST_F(SoftDevice, AFrameClearedWholeBeforeItWasLookedAtLetsGoOfTheFrameBefore)
{
    IDirect3DTexture9* pictures[2] = {};
    for (IDirect3DTexture9*& picture : pictures)
        ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &picture, nullptr), S_OK);
    const int32_t alone = pictures[0]->level0()->refCount();
    for (int frame = 0; frame < 2; ++frame) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, frame ? 0xFF405060u : 0xFF102030u, 1, 0);
        device->SetTexture(0, pictures[frame]);
        drawQuad(1.5f, 1.5f, 3.5f, 3.5f, 0xFFFFFFFF);
        device->SetTexture(0, nullptr);
        EXPECT_GT(pictures[frame]->level0()->refCount(), alone) << "frame " << frame << " waits";
    }
    EXPECT_EQ(pictures[0]->level0()->refCount(), alone) << "the frame before is let go";
    EXPECT_EQ(pixel(6, 6), 0xFF405060u);
    EXPECT_NE(pixel(2, 2), 0xFF405060u) << "the last frame's quad is drawn";
    for (IDirect3DTexture9* picture : pictures)
        picture->Release();
}

// The passes of an effect chain drawn again: a pass reads its source as the
// draws just made into it leave it (still waiting in the source's
// composition batch), also when the effect hands it the program it made for
// the same values before. The mirror's program read the pixels its source
// had when the program was made, so a chain drawn again flipped the picture
// of the time before.
TEST_F(SoftDevice, AnEffectPassDrawnAgainReadsWhatWasDrawnIntoItsSourceSince)
{
    constexpr uint32_t green = 0xFF00FF00u, red = 0xFFFF0000u, blue = 0xFF0000FFu;
    IDirect3DTexture9* source = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &source, nullptr),
              S_OK);
    // Left half green, right half red; and all blue.
    IDirect3DTexture9* pictures[2] = {};
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pictures[k], nullptr), S_OK);
        IDirect3DSurface9* surface = pictures[k]->level0();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint32_t c = k == 1 ? blue : (x < 4 ? green : red);
                std::memcpy(surface->bits() + y * surface->pitch() + x * 4, &c, 4);
            }
    }
    ID3DXEffect* mirror = nullptr;
    std::string errors;
    ASSERT_EQ(D3DXCreateEffectFromResource(device, nullptr, 322, 0, &mirror, &errors), S_OK) << errors;
    ASSERT_EQ(mirror->SetTexture(mirror->GetParameterByName(0, "g_Tex"), source), S_OK);
    ASSERT_EQ(mirror->SetBool(mirror->GetParameterByName(0, "bx"), true), S_OK);
    for (int round = 0; round < 3; ++round) {
        // The picture drawn into the pass source; the draw waits there.
        const int picture = round % 2;
        ASSERT_EQ(device->SetRenderTarget(0, source->level0()), S_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1, 0);
        device->SetTexture(0, pictures[picture]);
        drawQuad(-0.5f, -0.5f, 7.5f, 7.5f, 0xFFFFFFFF);
        device->SetTexture(0, nullptr);
        // The mirror's pass from the source into the target.
        ASSERT_EQ(device->SetRenderTarget(0, target->level0()), S_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1, 0);
        uint32_t passes = 0;
        ASSERT_EQ(mirror->Begin(&passes, 0), S_OK);
        ASSERT_EQ(passes, 1u);
        ASSERT_EQ(mirror->BeginPass(0), S_OK);
        drawQuad(-0.5f, -0.5f, 7.5f, 7.5f, 0xFFFFFFFF);
        mirror->EndPass();
        mirror->End();
        EXPECT_EQ(pixel(1, 4), picture == 1 ? blue : red) << "round " << round;
        EXPECT_EQ(pixel(6, 4), picture == 1 ? blue : green) << "round " << round;
    }
    mirror->Release();
    for (IDirect3DTexture9* texture : pictures)
        texture->Release();
    source->Release();
}

TEST_F(SoftDevice, UnknownEffectResourceReportsAnError)
{
    ID3DXEffect* effect = nullptr;
    std::string errors;
    EXPECT_NE(D3DXCreateEffectFromResource(device, nullptr, 999, 0, &effect, &errors), S_OK);
    EXPECT_EQ(effect, nullptr);
    EXPECT_FALSE(errors.empty());
    ASSERT_EQ(D3DXCreateEffectFromResource(device, nullptr, 301, 0, &effect, &errors), S_OK);
    EXPECT_NE(effect->GetTechniqueByName("TextureColor_2D_Tech"), 0u);
    EXPECT_EQ(effect->GetTechniqueByName("NoSuch_Tech"), 0u);
    effect->Release();
}

}
