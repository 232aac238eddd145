#pragma once
// The fixture of the software device's drawing tests: a device drawing into a
// square render-target texture through one dynamic vertex buffer, and the
// target's pixels read straight from its memory.
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DVertexBuffer9.h"

#include <gtest/gtest.h>

#include <cstring>

class SoftDeviceFixture : public ::testing::Test {
protected:
    // A device drawing into a size x size target, with room for four vertices of vertexBytes each.
    void makeDevice(int size, unsigned vertexBytes)
    {
        D3D9SoftConfig::reset();
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS pp;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, 0, 0, &pp, &device), S_OK);
        ASSERT_EQ(device->CreateTexture(size, size, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                        &target, nullptr),
                  S_OK);
        ASSERT_EQ(device->SetRenderTarget(0, target->level0()), S_OK);
        ASSERT_EQ(device->CreateVertexBuffer(vertexBytes * 4, D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &vb, nullptr),
                  S_OK);
    }
    void TearDown() override
    {
        if (vb)
            vb->Release();
        if (target)
            target->Release();
        if (device)
            device->Release();
        if (d3d)
            d3d->Release();
    }
    uint32_t pixel(int x, int y) const
    {
        uint32_t c;
        std::memcpy(&c, target->level0()->bits() + y * target->level0()->pitch() + x * 4, 4);
        return c;
    }

    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DTexture9* target = nullptr;
    IDirect3DVertexBuffer9* vb = nullptr;
};
