// The work page's default arrangement at the screen widths people use: the
// properties column is never narrower than the program-file page needs,
// the panels tile the page in both work modes (nothing overlaps, nothing is
// left bare), and a wide screen keeps the shares it always had.
#include "PlayPageColumns.h"

#include <gtest/gtest.h>

#include <vector>

namespace PlayPageColumnsTest {

constexpr double tolerance = 1e-9;

struct Mode
{
    const char *name;
    double right;
    std::vector<QRectF> panels;
    QRectF stage;
    QRectF output;
    QRectF properties;
};

std::vector<Mode> modesAt(int width)
{
    const PlayPageColumns c(width);
    return {{"real",
             c.realRight(),
             {c.realMediaLibrary(), c.realPrePlans(), c.realStage(), c.realOutput(), c.realProperties(),
              c.realProgramLibrary(), c.realTimeLine()},
             c.realStage(),
             c.realOutput(),
             c.realProperties()},
            {"pre-edit",
             c.preEditRight(),
             {c.preEditMediaLibrary(), c.preEditPrePlans(), c.preEditStage(), c.preEditOutput(),
              c.preEditProperties(), c.preEditProgramLibrary(), c.preEditTimeLine()},
             c.preEditStage(),
             c.preEditOutput(),
             c.preEditProperties()}};
}

double overlap(const QRectF &a, const QRectF &b)
{
    const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return w > 0 && h > 0 ? w * h : 0;
}

class Widths : public testing::TestWithParam<int>
{
};

TEST_P(Widths, ThePropertiesColumnHoldsTheProgramFilePageAndThePanelsTileThePage)
{
    const int width = GetParam();
    for (const Mode &mode : modesAt(width)) {
        SCOPED_TRACE(mode.name);
        EXPECT_GE(mode.properties.width() * width + tolerance, PlayPageColumns::rightColumnMinimum);
        // The output sits above the properties, in the same column, and the
        // stage reaches that column.
        EXPECT_NEAR(mode.output.left(), mode.properties.left(), tolerance);
        EXPECT_NEAR(mode.output.width(), mode.properties.width(), tolerance);
        EXPECT_NEAR(mode.output.bottom(), mode.properties.top(), tolerance);
        EXPECT_NEAR(mode.stage.right(), mode.properties.left(), tolerance);
        EXPECT_NEAR(mode.properties.right(), 1, tolerance);
        // No two panels share a pixel, and together they cover the page.
        double area = 0;
        for (size_t i = 0; i < mode.panels.size(); ++i) {
            const QRectF &panel = mode.panels[i];
            EXPECT_GT(panel.width(), 0) << i;
            EXPECT_GE(panel.left(), -tolerance) << i;
            EXPECT_LE(panel.right(), 1 + tolerance) << i;
            EXPECT_LE(panel.bottom(), 1 + tolerance) << i;
            area += panel.width() * panel.height();
            for (size_t j = i + 1; j < mode.panels.size(); ++j)
                EXPECT_LT(overlap(panel, mode.panels[j]), tolerance) << i << " over " << j;
        }
        EXPECT_NEAR(area, 1, tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Widths, testing::Values(800, 1024, 1280, 1366, 1600, 1920, 2560, 3840));

// Wide screens keep their shares; a narrow one takes the properties'
// width from the stage, and the left column keeps its quarter.
TEST(PlayPageColumns, OnlyANarrowScreenWidensThePropertiesColumn)
{
    const struct
    {
        int width;
        double realRight;
        double preEditRight;
    } cases[] = {
        {3840, 0.2, 0.25},
        {1920, 0.2, 0.25},
        {1760, 0.2, 0.25},
        {1408, double(PlayPageColumns::rightColumnMinimum) / 1408, 0.25},
        {1024, double(PlayPageColumns::rightColumnMinimum) / 1024, double(PlayPageColumns::rightColumnMinimum) / 1024},
        // An unknown screen takes the wide shares.
        {0, 0.2, 0.25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        const PlayPageColumns columns(c.width);
        EXPECT_NEAR(columns.realRight(), c.realRight, tolerance);
        EXPECT_NEAR(columns.preEditRight(), c.preEditRight, tolerance);
        EXPECT_NEAR(columns.realStage().left(), 0.25, tolerance);
        EXPECT_NEAR(columns.realStage().width(), 0.75 - c.realRight, tolerance);
        EXPECT_NEAR(columns.preEditStage().width(), 0.75 - c.preEditRight, tolerance);
        EXPECT_NEAR(columns.realMediaLibrary().width(), 0.25, tolerance);
    }
}

} // namespace PlayPageColumnsTest
