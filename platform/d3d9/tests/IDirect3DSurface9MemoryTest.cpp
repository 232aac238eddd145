// A surface's pixels come from zeroed memory: a big one starts black on a
// mapping of its own.
#include "d3d9/IDirect3DSurface9.h"
#include "memory/OvZeroedMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

TEST(IDirect3DSurface9Memory, AFullHdTextureSurfaceStartsBlackOnItsOwnMapping)
{
    IDirect3DSurface9* surface = IDirect3DSurface9::create(1920, 1080, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, 0);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(surface->rawBits()) % OvZeroedMemory::kHugePage, 0u);
    const uint8_t* bits = surface->rawBits();
    EXPECT_TRUE(std::all_of(bits, bits + size_t(surface->pitch()) * 1080, [](uint8_t b) { return b == 0; }));
    surface->Release();
}
