// Layer rows and their cells as the operator sees them: what a point of the
// time area hits, how overlapping files are marked, how cells are outlined,
// and how a cell's time changes are clamped and become commands.
#include "TimeLineTestRows.h"

#include "timeline/OvTimeCellTimeCommand.h"

#include "commands/ControlIds.h"
#include "commands/ProgramFileSetPlayProperty.h"
#include "timeline/OvTimeLine.h"

#include "support/OvRecordingStationNetwork.h"
#include "support/OvScopedSetting.h"

#include <QImage>

#include <gtest/gtest.h>

using TimeLineTest::Rows;

namespace {

QColor pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(TimeLayerRow, HitTestFindsControlsFirstThenFileEdgesAndBodies)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 1000, 2000);   // x 100 .. 300
    OvTimeFileItem *narrow = rows.place(0, QStringLiteral("n"), 5000, 60); // x 500 .. 506
    OvTimeControlItem *control = rows.instruct(0, OvTimeLineLayer::Play, 2000); // x 200 .. 220
    ASSERT_TRUE(a && narrow && control);
    const int mid = rows.middle(layer);
    struct Case
    {
        QPoint at;
        OvTimeCellItem *cell;
        int kind;
    };
    const Case cases[] = {
        {{94, 2}, nullptr, -1},  {{95, 2}, a, 0},      {{105, 2}, a, 0},          {{106, 2}, a, 1},
        {{294, 2}, a, 1},        {{295, 2}, a, 2},     {{305, 2}, a, 2},          {{306, 2}, nullptr, -1},
        {{210, mid}, control, 1}, {{210, mid + 10}, control, 1}, {{210, mid - 11}, a, 1},
        {{503, 2}, narrow, 0},   {{504, 2}, narrow, 0}, {{506, 2}, narrow, 2}, {{511, 2}, narrow, 2},
    };
    for (const Case &c : cases) {
        int kind = -1;
        EXPECT_EQ(layer->hitTest(c.at, &kind), c.cell) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(kind, c.kind) << c.at.x() << "," << c.at.y();
    }
}

TEST(TimeLayerRow, OfTwoFilesStartingTogetherTheShorterIsPaintedLastAndHitFirst)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvTimeFileItem *shorter = rows.place(0, QStringLiteral("short"), 8000, 500);
    OvTimeFileItem *longer = rows.place(0, QStringLiteral("long"), 8000, 2000);
    layer->timeArea()->grab();
    EXPECT_EQ(layer->fileCells().last(), shorter);
    EXPECT_EQ(layer->hitTest(QPoint(830, 2), nullptr), shorter);
    EXPECT_EQ(layer->hitTest(QPoint(900, 2), nullptr), longer);
}

TEST(TimeLayerRow, OverlapKindsAndRanges)
{
    struct Case
    {
        int a0, a1, b0, b1, kind, from, to;
    };
    const Case cases[] = {
        {0, 100, 20, 50, OvTimeLayerItem::Containment, 20, 50},
        {20, 50, 0, 100, OvTimeLayerItem::Containment, 20, 50},
        {0, 100, 0, 100, OvTimeLayerItem::Containment, 0, 100},
        {0, 100, 50, 150, OvTimeLayerItem::Partial, 50, 100},
        {50, 150, 0, 100, OvTimeLayerItem::Partial, 50, 100},
        {0, 100, 100, 200, OvTimeLayerItem::NoOverlap, -1, -1},
        {0, 100, 150, 200, OvTimeLayerItem::NoOverlap, -1, -1},
    };
    for (const Case &c : cases) {
        int from = -1;
        int to = -1;
        EXPECT_EQ(OvTimeLayerItem::overlapKind(c.a0, c.a1, c.b0, c.b1, &from, &to), c.kind) << c.a0 << " " << c.b0;
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

TEST(TimeLayerRow, PaintMarksOverlapsAndOutlinesSelectedAndDropTargetCells)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    rows.place(0, QStringLiteral("A"), 0, 4000);      // x 0 .. 400
    rows.place(0, QStringLiteral("B"), 500, 500);     // inside A: x 50 .. 100
    rows.place(0, QStringLiteral("C"), 1500, 500);    // inside A: x 150 .. 200
    rows.place(0, QStringLiteral("D"), 3500, 2500);   // partly over A: x 350 .. 600
    OvTimeFileItem *e = rows.place(0, QStringLiteral("E"), 6500, 1000); // x 650 .. 750
    OvTimeFileItem *f = rows.place(0, QStringLiteral("F"), 8000, 600);  // x 800 .. 860
    rows.place(0, QStringLiteral("Z"), 9000, 0);      // x 900, one pixel
    rows.row->selectCell(e, false);
    rows.row->selectCell(f, true);
    rows.row->setDropTargetCell(f);
    ASSERT_GE(layer->timeArea()->width(), 910);
    const QImage image = layer->timeArea()->grab().toImage();
    const int low = image.height() - 3;
    const QColor plain(QStringLiteral("#3c3d41"));
    EXPECT_GT(pixel(image, 75, low).red(), 150) << "B inside A is red";
    EXPECT_LT(pixel(image, 75, low).green(), 50);
    EXPECT_GT(pixel(image, 175, low).red(), 150) << "C inside A is red";
    EXPECT_TRUE(near(pixel(image, 125, low), plain)) << "between B and C only A lies";
    const QColor dark = pixel(image, 360, low);
    EXPECT_LT(dark.red(), 45) << "A and D overlap partly: darkened";
    EXPECT_LT(dark.blue(), 45);
    int brightest = 0;
    for (int x = 370; x <= 380; ++x)
        for (int y = image.height() / 2 - 3; y <= image.height() / 2 + 3; ++y)
            brightest = std::max(brightest, pixel(image, x, y).lightness());
    EXPECT_GT(brightest, 200) << "a white line crosses the partial overlap";
    EXPECT_TRUE(near(pixel(image, 450, low), plain)) << "D past A is not marked";
    EXPECT_TRUE(near(pixel(image, 651, image.height() / 2), QColor(QStringLiteral("#2687FE")), 30)) << "E is selected";
    EXPECT_TRUE(near(pixel(image, 801, image.height() / 2), QColor(QStringLiteral("#63B0FF")), 30))
        << "F is selected and the drop target";
    EXPECT_TRUE(near(pixel(image, 900, low), plain)) << "a cell of no length is one pixel wide";
    EXPECT_FALSE(near(pixel(image, 902, low), plain));
}

TEST(TimeLayerRow, FileCellTimesAreClamped)
{
    Rows rows(1);
    OvTimeFileItem *cell = rows.place(0, QStringLiteral("a"), 2000, 1000);
    cell->trimStart(5000, false);
    EXPECT_EQ(cell->startTime(), 2999);
    EXPECT_EQ(cell->duration(), 1);
    OvTimeFileItem *moved = rows.place(0, QStringLiteral("b"), 0, 1000);
    moved->setStartTime(86400000, false);
    EXPECT_EQ(moved->startTime(), 86399000);
    moved->setStartTime(-50, false);
    EXPECT_EQ(moved->startTime(), 0);
    OvTimeFileItem *trimmed = rows.place(0, QStringLiteral("c"), 2000, 1000);
    trimmed->trimEnd(500);
    EXPECT_EQ(trimmed->duration(), 1);
    trimmed->trimEnd(90000000);
    EXPECT_EQ(trimmed->endTime(), 86400000);
    trimmed->trimStart(-10, false);
    EXPECT_EQ(trimmed->startTime(), 0);
    EXPECT_EQ(trimmed->endTime(), 86400000);
}

TEST(TimeLayerRow, ADragWritesLocallyAndCommitsOneUndoableCommandThatReachesThePeers)
{
    Rows rows(1);
    OvScopedSetting follow(QStringLiteral("TimeLineFollow"), true);
    OvScopedSetting sync(QStringLiteral("SyncCommandEnable"), true);
    OvRecordingStationNetwork network;
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    OvTimeFileItem *cell = rows.place(0, QStringLiteral("a"), 1000, 1000);
    for (int step = 1; step <= 10; ++step) {
        cell->setStartTime(1000 + step * 100, true);
        EXPECT_EQ(cell->node()->playProperty().inPlaylist, 1) << "a drag step carries the follow setting";
    }
    const auto toPeers = [&network] {
        return std::count_if(network.sent.begin(), network.sent.end(),
                             [](const auto &sent) { return sent.forwardingFlags != 0; });
    };
    EXPECT_EQ(toPeers(), 0) << "the steps stay on this station";
    EXPECT_EQ(commands->historyCursor(), 0);
    cell->commitTime();
    EXPECT_EQ(toPeers(), 1);
    EXPECT_EQ(network.sent.back().typeId, CmdImpl::ProgramFile::SetPlayProperty::typeId);
    EXPECT_EQ(commands->historyCursor(), 1) << "one undoable command for the drag";
    EXPECT_EQ(cell->startTime(), 2000);
    EXPECT_EQ(cell->node()->playProperty().inPlaylist, 0) << "the commit clears the follow field";
    cell->commitTime();
    EXPECT_EQ(commands->historyCursor(), 1) << "a commit without a step writes nothing";
    commands->undo();
    EXPECT_EQ(cell->startTime(), 1000);
    EXPECT_EQ(toPeers(), 2) << "the undo tells the peers";
    commands->redo();
    EXPECT_EQ(cell->startTime(), 2000);
    EXPECT_EQ(toPeers(), 3);
    commands->setHistoryRecording(false);
    commands->clearHistory();
}

TEST(TimeLayerRow, AnInstructionIsTwentyPixelsWideOrFortyWiderThanItsName)
{
    Rows rows(1);
    OvTimeControlItem *cell = rows.instruct(0, OvTimeLineLayer::Stop, 3000);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->pixelWidth(), 20);
    cell->node()->control()->setName(QStringLiteral("cue"));
    EXPECT_EQ(cell->pixelWidth(), rows.layerRow(0)->fontMetrics().horizontalAdvance(QStringLiteral("cue")) + 40);
}

TEST(TimeLayerRow, DraggingAnInstructionMovesItStepByStepAndTellsThePeersOnceWhenItIsDropped)
{
    Rows rows(1);
    OvScopedSetting sync(QStringLiteral("SyncCommandEnable"), true);
    OvRecordingStationNetwork network;
    // A file makes the program long enough to drag in.
    rows.place(0, QStringLiteral("a"), 0, 20000);
    OvTimeControlItem *cell = rows.instruct(0, OvTimeLineLayer::Pause, 5000);
    ASSERT_TRUE(cell);
    network.sent.clear();
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvTimeLine *ruler = layer->ruler();
    ASSERT_TRUE(ruler);
    const int x = ruler->posOfTime(5000) + 5;
    const int y = rows.middle(layer);
    rows.press(layer, {x, y});
    for (int step = 1; step <= 6; ++step)
        rows.moveTo(layer, {x + step * 10, y});
    EXPECT_GT(cell->startTime(), 5000) << "each step moves the instruction here";
    EXPECT_TRUE(network.sent.empty()) << "no step goes to the peers";
    rows.release(layer, {x + 60, y});
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, CmdImpl::Control::ChangeControlId);
    EXPECT_FALSE(cell->node()->control()->isHeld());
}
