#include "runner/OvSceneGraphChoice.h"

#include <gtest/gtest.h>

namespace scenegraphchoicetest {

TEST(OvSceneGraphChoice, SoftwareRasterisersAreToldFromGraphicsCards)
{
    const struct
    {
        const char *renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.software, OvSceneGraphChoice::isSoftwareRenderer(QString::fromLatin1(c.renderer))) << c.renderer;
}

} // namespace scenegraphchoicetest
