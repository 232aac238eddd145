// A table item placed on a program shows its table on the real player
// core's canvas: the canvas read back holds the picture of the stored bytes
// as the table editor draws it, and a table edited later through the
// table-setting command reaches the canvas too.
#include "../../media/tests/CanvasReadBack.h"
#include "CoreStage.h"
#include "support/OvImageCompare.h"

#include "media/OvMediaCommands.h"
#include "media/OvTableEditorPage.h"
#include "media/OvTableMediaItem.h"
#include "media/OvTableState.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <QApplication>

#include <algorithm>

#include <gtest/gtest.h>

namespace OvTablePlacementTesting {

QByteArray tableWith(const QString &text, const QColor &background)
{
    OvTableState state;
    state.rowCount = 3;
    state.columnCount = 4;
    state.rowHeights = {30, 40, 30};
    state.columnWidths = {80, 100, 80, 60};
    state.cells[qMakePair(1, 1)].insert(OvTableState::textRole, text);
    state.cells[qMakePair(1, 1)].insert(OvTableState::backgroundRole, QBrush(background));
    state.gridColor = QColor(255, 0, 0);
    return state.toBytes();
}

// The core resamples the picture onto its canvas: see the helper.
int differingPixels(const QImage &canvas, const QImage &picture)
{
    return OvTest::pixelsBeyondNeighbourhood(canvas, picture);
}

} // namespace OvTablePlacementTesting

struct TablePlacementTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        CoreReadBackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            GTEST_SKIP() << "the table picture needs a widget application";
        hearCoreReports();
    }
};

TEST_F(TablePlacementTest, TheCanvasShowsThePictureOfTheStoredTable)
{
    using namespace OvTablePlacementTesting;
    const QByteArray bytes = tableWith(QStringLiteral("表格"), QColor(0, 0, 200));
    const QImage expected = tablePictureOf(bytes);
    ASSERT_EQ(expected.size(), QSize(321, 101));
    OvTableMediaItem table(createGuid(), bytes);
    ProgramTest::CoreStage stage(player, expected.width(), expected.height());
    ASSERT_NE(stage.target(), nullptr);
    OvProgramItem program(createGuid(), QStringLiteral("table"));
    ASSERT_TRUE(program.createProgCoreObj(player));
    program.open(&stage, true);
    auto layer = program.addLayer(createGuid(), QStringLiteral("layer 1"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &table);
    record.position = OvPointRectGeometry::rectAt(0, 0, expected.width(), expected.height());
    auto file = OvProgramFileKinds::makeFile(record, &table, nullptr);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(program.addProgFile(layer.get(), file, true));
    auto *core = dynamic_cast<IOrvaneFile *>(file->coreObj());
    ASSERT_NE(core, nullptr);
    InvokerHelper::waitUntil(30000, [&] { return core->CheckReady() == S_OK; });
    ASSERT_EQ(program.play(0), S_OK);

    const QString shot = dir.filePath(QStringLiteral("canvas.png"));
    QImage canvas;
    InvokerHelper::waitUntil(30000, [&] {
        canvas = stage.readBack(shot);
        return !canvas.isNull() && differingPixels(canvas, expected) == 0;
    });
    if (qEnvironmentVariableIsSet("OV_KEEP_SHOTS")) {
        canvas.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/table-canvas.png"));
        expected.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/table-picture.png"));
    }
    ASSERT_EQ(canvas.size(), expected.size());
    EXPECT_EQ(differingPixels(canvas, expected), 0) << "the canvas shows the table's picture";

    // An edit through the table-setting command reaches the canvas.
    const QByteArray edited = tableWith(QStringLiteral("新"), QColor(0, 160, 0));
    const QImage next = tablePictureOf(edited);
    ASSERT_TRUE(OvMediaCommands::instance()->tableSetting(&table, edited, 0));
    InvokerHelper::waitUntil(30000, [&] {
        canvas = stage.readBack(shot);
        return !canvas.isNull() && differingPixels(canvas, next) == 0;
    });
    EXPECT_EQ(differingPixels(canvas, next), 0) << "the edited table shows";
    EXPECT_GT(differingPixels(next, expected), 100) << "the two pictures differ where the cell changed";
    program.close();
}
