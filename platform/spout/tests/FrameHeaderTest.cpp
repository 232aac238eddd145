// The checks on headers written by another process, before any pixel is read:
// the frame-sharing header and the slots of the mapped-picture exchange.
#include "spout/OvMapImageLayout.h"
#include "spout/OvSpoutFrameHeader.h"

#include <gtest/gtest.h>

#include <functional>

namespace Header = OvSpoutFrameHeader;
namespace Layout = OvMapImageLayout;

namespace {
Header::Fields goodFields()
{
    Header::Fields fields;
    fields.magic = Header::kMagic;
    fields.version = Header::kVersion;
    fields.pixelOffset = Header::kHeaderBytes;
    fields.width = 1280;
    fields.height = 720;
    fields.stride = 1280 * 4;
    fields.format = Header::kFormatBGRA;
    return fields;
}
constexpr size_t kBlock = Header::kHeaderBytes + 1280 * 4 * 720;
} // namespace

TEST(FrameHeader, OnlyAHeaderWhosePixelsLieWhollyInsideTheBlockIsUsable)
{
    EXPECT_EQ(Header::problem(goodFields(), kBlock, 8192, 8192), "");
    struct Case {
        const char* what;
        std::function<void(Header::Fields*)> change;
        size_t block;
    } cases[] = {
        {"wrong magic", [](Header::Fields* f) { f->magic = 0; }, kBlock},
        {"later version", [](Header::Fields* f) { f->version = 2; }, kBlock},
        {"unknown format", [](Header::Fields* f) { f->format = 0x1907; }, kBlock},
        {"zero width", [](Header::Fields* f) { f->width = 0; }, kBlock},
        {"wider than the largest texture", [](Header::Fields* f) { f->width = 8193, f->stride = 8193 * 4; }, kBlock * 8},
        {"rows shorter than four bytes a pixel", [](Header::Fields* f) { f->stride = 1280 * 4 - 1; }, kBlock},
        {"pixels inside the header", [](Header::Fields* f) { f->pixelOffset = 100; }, kBlock},
        {"one byte past the block", [](Header::Fields*) {}, kBlock - 1},
        {"a stride that wraps 32 bits", [](Header::Fields* f) { f->stride = 0xffffffff; }, kBlock},
        {"a block smaller than a header", [](Header::Fields*) {}, 64},
    };
    for (const Case& c : cases) {
        Header::Fields fields = goodFields();
        c.change(&fields);
        EXPECT_NE(Header::problem(fields, c.block, 8192, 8192), "") << c.what;
    }
}

TEST(MapImageSlot, OnlyASlotWhosePixelsLieWhollyInsideTheBlockIsUsable)
{
    const Layout::Slot good{1, 640, 360, 640 * 4, 128};
    const size_t block = 128 + 640 * 4 * 360;
    EXPECT_EQ(Layout::slotProblem(good, block, 8192, 8192), "");
    struct Case {
        const char* what;
        Layout::Slot slot;
        size_t block;
    } cases[] = {
        {"zero height", {1, 640, 0, 2560, 128}, block},
        {"taller than the largest texture", {1, 640, 9000, 2560, 128}, size_t(1) << 32},
        {"rows shorter than four bytes a pixel", {1, 640, 360, 2559, 128}, block},
        {"pixels inside the header", {1, 640, 360, 2560, 80}, block},
        {"one byte past the block", {1, 640, 360, 2560, 129}, block},
        {"an offset near 4 GiB", {1, 640, 360, 2560, 0xfffffff0u}, block},
        {"stride times height beyond 32 bits", {1, 8192, 8192, 0x80000000u, 128}, block},
    };
    for (const Case& c : cases)
        EXPECT_NE(Layout::slotProblem(c.slot, c.block, 8192, 8192), "") << c.what;
}
