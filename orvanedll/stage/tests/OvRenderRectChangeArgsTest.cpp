// The rectangle-change command's argument pack: what a commit writes reads
// back entry by entry, and a pack that does not read whole gives nothing.
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectChangeArgs.h"

#include "command/OvCommandArgs.h"
#include "datapack/OvDataPack.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using OvPointRectGeometry::rectAt;

QList<OvRenderEditChangeItem> twoEntries()
{
    return {{QStringLiteral("{a}"), rectAt(100.5, 20, 300, 200), 0.0f},
            {QStringLiteral("{b}"), OvPointRectGeometry::makeRotatedPointRect({1000, 500}, 30, 640, 360), 30.0f}};
}

TEST(RenderRectChangeArgs, EntriesReadBackWithSixSignificantDigits)
{
    const OvDataPack pack = OvRenderRectChangeArgs::pack(twoEntries());
    bool listed = false;
    EXPECT_EQ(OvCommandArgs::textList(pack, 1, 10, &listed).value(0), QStringLiteral("100.5,20,400.5,20,100.5,220,400.5,220"));
    bool ok = false;
    const QList<OvRenderEditChangeItem> items = OvRenderRectChangeArgs::unpack(pack, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).fileGuid, QStringLiteral("{a}"));
    EXPECT_EQ(std::memcmp(&items.at(0).area, &twoEntries().at(0).area, sizeof(PointRect)), 0);
    EXPECT_EQ(items.at(1).angle, 30.0f);
    EXPECT_NEAR(items.at(1).area.pt[3].x, twoEntries().at(1).area.pt[3].x, 0.01);
}

TEST(RenderRectChangeArgs, APackThatDoesNotReadWholeGivesNothing)
{
    const auto withAreas = [](const QStringList &areas) {
        OvDataPack pack = OvRenderRectChangeArgs::pack(twoEntries());
        OvDataPack list = pack.childAt(1);
        for (int i = 0; i < areas.size(); ++i)
            list.childAt(i).setValue(OvDataPack::positionalKey(0), areas.at(i));
        return pack;
    };
    const struct { const char *name; OvDataPack pack; } cases[] = {
        {"not a number", withAreas({QStringLiteral("1,2,3,4,5,6,7,x"), QStringLiteral("1,2,3,4,5,6,7,8")})},
        {"seven numbers", withAreas({QStringLiteral("1,2,3,4,5,6,7"), QStringLiteral("1,2,3,4,5,6,7,8")})},
        {"infinite", withAreas({QStringLiteral("1,2,3,4,5,6,7,inf"), QStringLiteral("1,2,3,4,5,6,7,8")})},
        {"empty pack", OvDataPack()},
    };
    for (const auto &c : cases) {
        bool ok = true;
        EXPECT_TRUE(OvRenderRectChangeArgs::unpack(c.pack, &ok).isEmpty()) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
    // Lists of different lengths: one GUID for two areas.
    OvDataPack shorter = OvRenderRectChangeArgs::pack(twoEntries());
    OvCommandArgs::setTextList(shorter, 0, {QStringLiteral("{a}")});
    bool ok = true;
    OvRenderRectChangeArgs::unpack(shorter, &ok);
    EXPECT_FALSE(ok);
}

} // namespace
