// The editor's default names and places of new outputs and screens, read
// from the records loaded from the output manager: the first free name, the
// outputs' reading order, a free default rectangle, a new output's corner
// and a new screen's rectangle.
#include "MonitorEditFixture.h"

using namespace MonitorTest;

namespace {

struct Placed
{
    const char *name;
    double x, y, w, h;
};

} // namespace

struct MonitorEditPlacementTest : MonitorEditTest
{
    void load(std::initializer_list<Placed> outputs, std::initializer_list<Placed> screens = {})
    {
        for (const Placed &p : outputs)
            addOutput(QString::fromUtf8(p.name), rect(p.x, p.y, p.w, p.h));
        for (const Placed &p : screens)
            addScreen(QString::fromUtf8(p.name), rect(p.x, p.y, p.w, p.h));
        open();
    }
    QStringList readingOrder() const
    {
        QStringList names;
        for (const OvMonitorEditWidget::Record &record : editor->outputsInRows())
            names.append(record->info.name);
        return names;
    }
};

TEST_F(MonitorEditPlacementTest, WithoutOutputsEverythingStartsAtTheOrigin)
{
    load({});
    EXPECT_EQ(editor->freePlacement(false), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(editor->newMonitorPosition(), QPointF(0, 0));
    EXPECT_EQ(editor->newScreenPlacement(), editor->freePlacement(true));
    EXPECT_TRUE(editor->outputsInRows().isEmpty());
}

TEST_F(MonitorEditPlacementTest, TheFreeRectangleTakesTheSmallestOutput)
{
    struct Case
    {
        std::initializer_list<Placed> outputs;
        QRectF free;
        QPointF nextOutput;
    };
    const Case cases[] = {
        {{{"Big", 0, 0, 3840, 2160}, {"Small", 3840, 0, 1280, 720}}, QRectF(0, 0, 1280, 720), QPointF(5120, 0)},
        {{{"A", 0, 0, 2560, 1440}, {"B", 2560, 0, 3840, 2160}}, QRectF(0, 0, 1920, 1080), QPointF(6400, 0)},
        // The rectangle starts at the first output in reading order.
        {{{"Lower", 0, 2000, 1000, 500}, {"Upper", 500, 100, 800, 600}}, QRectF(500, 100, 800, 600), QPointF(1300, 100)},
    };
    for (const Case &c : cases) {
        load(c.outputs);
        EXPECT_EQ(editor->freePlacement(true), c.free);
        EXPECT_EQ(editor->newMonitorPosition(), c.nextOutput);
        TearDown();
        SetUp();
    }
}

TEST_F(MonitorEditPlacementTest, ACandidateOnARectangleOfItsKindStepsFurtherEachTime)
{
    // Screens at the start and at the offsets 40 and 120: the next step lands at 240.
    load({}, {{"S1", 0, 0, 1920, 1080}, {"S2", 40, 40, 1920, 1080}, {"S3", 121, 119, 1921, 1081}});
    EXPECT_EQ(editor->freePlacement(true), QRectF(240, 240, 1920, 1080));
    EXPECT_EQ(editor->freePlacement(false), QRectF(0, 0, 1920, 1080)) << "outputs are compared with outputs only";
    TearDown();
    SetUp();
    load({{"O1", 0, 0, 1920, 1080}});
    EXPECT_EQ(editor->freePlacement(false), QRectF(40, 40, 1920, 1080));
    EXPECT_EQ(editor->freePlacement(true), QRectF(0, 0, 1920, 1080));
}

TEST_F(MonitorEditPlacementTest, ANewScreenFillsTheRoomRightOfTheScreensOrTheNextOutput)
{
    struct Case
    {
        double coveredWidth;
        QRectF expected;
    };
    const Case cases[] = {
        {960, QRectF(960, 0, 960, 1080)},     // the right half of the first output
        {1869, QRectF(1869, 0, 51, 1080)},    // 51 pixels are still room
        {1870, QRectF(1920, 0, 1920, 1080)},  // 50 are not: the whole second output
    };
    for (const Case &c : cases) {
        load({{"O1", 0, 0, 1920, 1080}, {"O2", 1920, 0, 1920, 1080}}, {{"S1", 0, 0, c.coveredWidth, 1080}});
        EXPECT_EQ(editor->newScreenPlacement(), c.expected) << c.coveredWidth;
        TearDown();
        SetUp();
    }
    load({{"O1", 0, 0, 1920, 1080}}, {{"S1", 0, 0, 1920, 1080}});
    EXPECT_EQ(editor->newScreenPlacement(), QRectF(40, 40, 1920, 1080)) << "no room: the free rectangle for screens";
}

TEST_F(MonitorEditPlacementTest, OutputsAreReadInBandsFromLeftToRight)
{
    load({{"D", 1920, 1080, 1920, 1080}, {"A", 0, 0, 1920, 1080}, {"C", 0, 1080, 1920, 1080}, {"B", 1920, 0, 1920, 1080}});
    EXPECT_EQ(readingOrder(), (QStringList{"A", "B", "C", "D"}));
    TearDown();
    SetUp();
    // Less than 50 high: no band height, read as one band.
    load({{"Right", 100, 0, 40, 20}, {"Left", 0, 0, 40, 20}});
    EXPECT_EQ(readingOrder(), (QStringList{"Left", "Right"}));
    EXPECT_EQ(editor->newScreenPlacement(), QRectF(0, 0, 40, 20));
}

TEST_F(MonitorEditPlacementTest, NamesTakeTheFirstFreeNumberAcrossOutputsAndScreens)
{
    load({{"Monitor1", 0, 0, 1920, 1080}, {"Monitor3", 1920, 0, 1920, 1080}}, {{"屏幕1", 0, 0, 960, 1080}});
    EXPECT_EQ(editor->nextMonitorName(), QStringLiteral("Monitor2"));
    EXPECT_EQ(editor->nextScreenName(), QStringLiteral("屏幕2"));
    TearDown();
    SetUp();
    load({{"Monitor1", 0, 0, 1920, 1080}}, {{"Monitor2", 0, 0, 960, 1080}, {"屏幕1", 960, 0, 960, 1080}});
    EXPECT_EQ(editor->nextMonitorName(), QStringLiteral("Monitor3")) << "screens take part in output names";
    editor->removeMonitorRecord(recordNamed(QStringLiteral("Monitor1")));
    EXPECT_EQ(editor->nextMonitorName(), QStringLiteral("Monitor1")) << "a removed record's name is free";
}

TEST_F(MonitorEditPlacementTest, WhenEveryNumberIsTakenTheLastComesWithTwoSpaces)
{
    for (int n = 1; n <= 1000; ++n)
        addScreen(QStringLiteral("Monitor%1").arg(n), rect(0, 0, 10, 10));
    open();
    EXPECT_EQ(editor->nextMonitorName(), QStringLiteral("  Monitor1000"));
    EXPECT_EQ(editor->nextScreenName(), QStringLiteral("屏幕1"));
}
