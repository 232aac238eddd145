// Fixed-function transforms and the depth test of the software device.
#include "SoftDeviceFixture.h"

#include "d3d9/D3DXMath.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

struct Vertex3D {
    float x, y, z;
    uint32_t color;
};

class FixedTransforms : public SoftDeviceFixture {
protected:
    static constexpr int kSize = 64;
    void SetUp() override
    {
        makeDevice(kSize, sizeof(Vertex3D));
        if (HasFatalFailure())
            return;
        // Looking from 10 units in front along +z, a 90 degree view: the
        // plane z = 0 shows from -10 to 10 in both directions.
        D3DXMATRIX view, projection;
        const D3DXVECTOR3 eye{0, 0, -10}, at{0, 0, 0}, up{0, 1, 0};
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, float(M_PI / 2), 1.0f, 1.0f, 100.0f);
        ASSERT_EQ(device->SetTransform(D3DTS_VIEW, &view), S_OK);
        ASSERT_EQ(device->SetTransform(D3DTS_PROJECTION, &projection), S_OK);
    }
    // A square of half-size h around (cx, cy) at depth z, drawn through the world transform.
    void drawSquare(float cx, float cy, float z, float h, uint32_t color, const D3DXMATRIX* world = nullptr)
    {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        ASSERT_EQ(device->SetTransform(D3DTS_WORLD, world ? world : &identity), S_OK);
        Vertex3D* v = nullptr;
        ASSERT_EQ(vb->Lock(0, 0, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD), S_OK);
        v[0] = {cx - h, cy + h, z, color};
        v[1] = {cx + h, cy + h, z, color};
        v[2] = {cx + h, cy - h, z, color};
        v[3] = {cx - h, cy - h, z, color};
        device->SetStreamSource(0, vb, 0, sizeof(Vertex3D));
        device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), S_OK);
    }
};

TEST_F(FixedTransforms, WorldViewProjectionPlaceTheSquare)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    drawSquare(0, 0, 0, 5, 0xFFFF0000);  // the middle half of the target
    EXPECT_EQ(pixel(32, 32), 0xFFFF0000u);
    EXPECT_EQ(pixel(17, 17), 0xFFFF0000u);
    EXPECT_EQ(pixel(46, 46), 0xFFFF0000u);
    EXPECT_EQ(pixel(14, 32), 0u);
    EXPECT_EQ(pixel(32, 49), 0u);

    // Moved right and up by 5 world units: a quarter of the target each way.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, 5, 5, 0);
    drawSquare(0, 0, 0, 2, 0xFF00FF00, &move);
    EXPECT_EQ(pixel(48, 16), 0xFF00FF00u);
    EXPECT_EQ(pixel(32, 32), 0u);
}

TEST_F(FixedTransforms, DepthTestKeepsTheNearerSurface)
{
    for (const bool depth : {true, false}) {
        SCOPED_TRACE(depth);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
        device->SetRenderState(D3DRS_ZENABLE, depth ? 1 : 0);
        drawSquare(0, 0, -2, 3, 0xFF0000FF);  // nearer, drawn first
        drawSquare(0, 0, 2, 6, 0xFFFF0000);   // farther, larger, drawn over it
        EXPECT_EQ(pixel(32, 32), depth ? 0xFF0000FFu : 0xFFFF0000u);
        EXPECT_EQ(pixel(17, 32), 0xFFFF0000u) << "the far square shows where the near one is not";
    }
    // A depth clear lets the far square through again.
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1, 0);
    device->SetRenderState(D3DRS_ZENABLE, 1);
    drawSquare(0, 0, 2, 6, 0xFF00FF00);
    EXPECT_EQ(pixel(32, 32), 0xFF00FF00u);
}

TEST(D3DXMath, RotationsTurnAxesTheDirect3DWay)
{
    D3DXMATRIX r;
    // Row vectors: (0, 1, 0) x RotationX(90 degrees) = (0, 0, 1).
    D3DXMatrixRotationX(&r, float(M_PI / 2));
    EXPECT_NEAR(r.m[1][2], 1.0f, 1e-6f);
    D3DXMatrixRotationY(&r, float(M_PI / 2));  // (0, 0, 1) -> (1, 0, 0)
    EXPECT_NEAR(r.m[2][0], 1.0f, 1e-6f);
    D3DXMatrixRotationZ(&r, float(M_PI / 2));  // (1, 0, 0) -> (0, 1, 0)
    EXPECT_NEAR(r.m[0][1], 1.0f, 1e-6f);
    D3DXMatrixScaling(&r, 2, 3, 4);
    EXPECT_EQ(r.m[2][2], 4.0f);
}

} // namespace
