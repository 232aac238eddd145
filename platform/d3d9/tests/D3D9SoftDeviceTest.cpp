#include "SoftDeviceFixture.h"

#include "d3d9/D3D9PixelConvert.h"
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3DX.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"
#include "d3d9/ID3DXLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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
