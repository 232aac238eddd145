// How a W2 splits its input picture: the first rule that takes the size
// gives the regions, in order.
#include "w2/W2SplitRules.h"

#include <gtest/gtest.h>

TEST(W2SplitRules, EachSizeGetsTheRegionsOfTheFirstRuleThatTakesIt)
{
    using Regions = QList<std::pair<QString, QRect>>;
    const struct
    {
        QSize size;
        Regions regions;
    } cases[] = {
        {{3840, 2160},
         {{"1", {0, 0, 1920, 1080}}, {"3", {1920, 0, 1920, 1080}}, {"2", {0, 1080, 1920, 1080}},
          {"4", {1920, 1080, 1920, 1080}}}},
        {{1920, 1080}, {{"all", {0, 0, 1920, 1080}}}},
        {{1920, 1200},
         {{"1", {0, 0, 480, 1200}}, {"2", {480, 0, 480, 1200}}, {"3", {960, 0, 480, 1200}}, {"4", {1440, 0, 480, 1200}}}},
        {{3840, 1080}, {{"1/3", {0, 0, 1920, 1080}}, {"2/4", {1920, 0, 1920, 1080}}}},
        {{7680, 1080},
         {{"1", {0, 0, 1920, 1080}}, {"2", {1920, 0, 1920, 1080}}, {"3", {3840, 0, 1920, 1080}},
          {"4", {5760, 0, 1920, 1080}}}},
        {{1921, 1081},
         {{"1", {0, 0, 480, 1081}}, {"2", {480, 0, 480, 1081}}, {"3", {960, 0, 480, 1081}}, {"4", {1440, 0, 480, 1081}}}},
    };
    for (const auto &c : cases) {
        Regions seen;
        for (const W2SplitRules::Region &region : W2SplitRules::splitRects(c.size))
            seen.append({region.name, region.rect});
        EXPECT_EQ(seen, c.regions) << c.size.width() << "x" << c.size.height();
    }
}
