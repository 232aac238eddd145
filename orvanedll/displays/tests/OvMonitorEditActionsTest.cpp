// The output and screen editor's actions on its own records: splitting
// outputs into screens, the canvas menu, the screens' stacking order, the
// resets of a layout rect as undo steps, names, the binding to a graphics
// output with its physical area, and the display machine and view
// switches. Everything runs through the editor's controls and slots on the
// process's output manager.
#undef KeyPress
#undef None

#include "MonitorEditFixture.h"

#include "displays/OvMonitorCustomSplitWidget.h"
#include "displays/OvMonitorMarker.h"
#include "displays/OvW2PortCells.h"
#include "screen/OvScreenDetector.h"
#include "kit/OvOrderListWidget.h"
#include "smalldialogs/OvPasswordWidget.h"
#include "stage/OvCanvasItem.h"
#include "programs/OvStageItem.h"
#include "stage/RenderEditResize.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvPictureButtonFrame.h"
#include "widgets/OvToolButton.h"

#include <QDialog>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>
#include <QUuid>
#include <QPushButton>

using namespace MonitorTest;
using namespace OvPointRectGeometry;

namespace {


// The canvas's painted tool whose tip starts so, by its name.
QString canvasTool(OvRenderEditWidget *canvas, const QString &tip)
{
    OvUILIB::OvPictureButtonFrame *column = canvas->toolColumn();
    for (const QString &name : column ? column->buttonNames() : QStringList())
        if (column->buttonToolTip(name).startsWith(tip))
            return name;
    return {};
}

QRectF area(OvRenderRectBase *rect)
{
    return pointRectToQRectF(rect->dstRect());
}

struct EditActionsTest : MonitorEditTest
{
    // The screens the editor added, in id order.
    QList<OvMonitorEditWidget::Record> addedScreens() const
    {
        QList<OvMonitorEditWidget::Record> found;
        for (const OvMonitorEditWidget::Record &record : editor->itemRecords())
            if (record->screen && record->state == st_MonitorEditItem::Added)
                found << record;
        return found;
    }
    void makeCurrent(const QString &name) { editor->selectRecord(recordNamed(name)); }
};

} // namespace

// ------------------------------------------------------------ splits

TEST_F(EditActionsTest, TheSplitButtonsCutTheCurrentOutput)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    makeCurrent(QStringLiteral("O1"));
    OvUILIB::OvPictureButtonFrame *tools = editor->mapCanvas()->toolColumn();
    const QString thirds = canvasTool(editor->mapCanvas(), QStringLiteral("1:3分屏"));
    ASSERT_TRUE(!thirds.isEmpty() && tools->isEnabled());
    tools->click(thirds);
    QList<OvMonitorEditWidget::Record> cells = addedScreens();
    ASSERT_EQ(cells.size(), 3);
    const double widths[3] = {480, 960, 480};
    const double lefts[3] = {0, 480, 1440};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(area(cells[i]->mapRect).width(), widths[i], 0.01) << i;
        EXPECT_NEAR(area(cells[i]->mapRect).left(), lefts[i], 0.01) << i;
        EXPECT_NEAR(area(cells[i]->mapRect).height(), 1080, 0.01) << i;
        EXPECT_EQ(area(cells[i]->layoutRect), area(cells[i]->mapRect)) << "both rects start alike";
    }
    // The menu's 1x3 gives equal thirds.
    makeCurrent(QStringLiteral("O1"));
    editor->onMenuAction(1284);
    cells = addedScreens().mid(3);
    ASSERT_EQ(cells.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(area(cells[i]->mapRect).width(), 640, 0.01);
}

TEST_F(EditActionsTest, ATwoByFourSplitRunsRowByRowFromTheBottomLeftOfTheRowAbove)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    makeCurrent(QStringLiteral("O1"));
    editor->onMenuAction(1286);
    const QList<OvMonitorEditWidget::Record> cells = addedScreens();
    ASSERT_EQ(cells.size(), 8);
    for (int k = 0; k < 8; ++k) {
        const QRectF r = area(cells[k]->mapRect);
        EXPECT_NEAR(r.width(), 480, 0.01);
        EXPECT_NEAR(r.height(), 540, 0.01);
        EXPECT_NEAR(r.left(), 480 * (k % 4), 0.01) << k;
        EXPECT_NEAR(r.top(), 540 * (k / 4), 0.01) << k;
        EXPECT_FLOAT_EQ(cells[k]->info.width, 480);
    }
    const QStringList names{cells[0]->info.name, cells[7]->info.name};
    EXPECT_NE(names[0], names[1]) << "each screen gets the next free name";
}

TEST_F(EditActionsTest, ARotatedOutputSplitsAtItsAngleButTheThirdsButtonStaysUpright)
{
    const PointRect turned = makeRotatedPointRect({100, 100}, 30, 1920, 1080);
    addOutput(QStringLiteral("O1"), turned);
    open();
    makeCurrent(QStringLiteral("O1"));
    editor->onMenuAction(1283);
    QList<OvMonitorEditWidget::Record> cells = addedScreens();
    ASSERT_EQ(cells.size(), 2);
    for (const OvMonitorEditWidget::Record &cell : cells)
        EXPECT_NEAR(cell->info.angle, 30, 0.01);
    // Together the two halves cover the output: the second ends where the
    // output's top-right corner is.
    EXPECT_NEAR(cells[1]->info.posInSrceenMangeDlg.pt[TopRight].x, turned.pt[TopRight].x, 0.05);
    EXPECT_NEAR(cells[1]->info.posInSrceenMangeDlg.pt[TopRight].y, turned.pt[TopRight].y, 0.05);
    makeCurrent(QStringLiteral("O1"));
    editor->onSplitterScreen1X3();
    cells = addedScreens().mid(2);
    ASSERT_EQ(cells.size(), 3);
    EXPECT_NEAR(cells[0]->info.posInSrceenMangeDlg.pt[TopLeft].x, 100, 0.01);
    for (const OvMonitorEditWidget::Record &cell : cells)
        EXPECT_NEAR(cell->info.angle, 0, 0.01);
}

TEST_F(EditActionsTest, SplittingWithAScreenCurrentSaysSoAndAddsNothing)
{
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    OvDialogAutoAnswer answers;
    QStringList texts;
    recordBox(answers, texts);
    editor->mapCanvas()->toolColumn()->click(canvasTool(editor->mapCanvas(), QStringLiteral("1:1分屏")));
    EXPECT_TRUE(texts.contains(QStringLiteral("请选中显示口再分屏!"))) << texts.join('|').toStdString();
    EXPECT_TRUE(addedScreens().isEmpty());
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(EditActionsTest, TheCustomSplitRunsOnOkAndCancelAddsNothing)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    makeCurrent(QStringLiteral("O1"));
    OvDialogAutoAnswer answers;
    answers.pressKey(Qt::Key_Escape);
    editor->onMenuAction(1293);
    EXPECT_TRUE(addedScreens().isEmpty());
    answers.run([](QWidget *dialog) {
        auto *body = dialog->findChild<OvMonitorCustomSplitWidget *>();
        ASSERT_TRUE(body);
        body->spinBox_row->setValue(3);
        body->spinBox_col->setValue(5);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    editor->onMenuAction(1293);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(addedScreens().size(), 15);
}

// ------------------------------------------------------------ menu

TEST_F(EditActionsTest, TheMenuOffersSplitsOnlyForOneSelectedOutputAndCopyOnlyForScreens)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    addOutput(QStringLiteral("O2"), rect(1920, 0, 1920, 1080));
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    makeCurrent(QStringLiteral("O1"));
    struct Row { int id; bool visible; };
    for (const Row row : {Row{1281, true}, Row{1282, true}, Row{1293, true}, Row{1289, true}, Row{1292, false},
                          Row{1280, false}, Row{1299, false}})
        EXPECT_EQ(editor->isMenuActionVisible(row.id), row.visible) << row.id;
    editor->mapCanvas()->setRectSelected(recordNamed(QStringLiteral("O2"))->mapRect, true, true);
    EXPECT_FALSE(editor->isMenuActionVisible(1281)) << "two selected rects never split";
    makeCurrent(QStringLiteral("S1"));
    EXPECT_TRUE(editor->isMenuActionVisible(1292));
    EXPECT_FALSE(editor->isMenuActionVisible(1281));
    // A hidden current output hides the whole menu.
    makeCurrent(QStringLiteral("O1"));
    ASSERT_TRUE(clickRow(recordNamed(QStringLiteral("O1")), OvMonitorRowDelegate::VisibilityButton));
    EXPECT_FALSE(editor->isMenuActionVisible(1289));
    EXPECT_TRUE(editor->onMenuAction(1280)) << "every id is handled";
}

TEST_F(EditActionsTest, TheMenuDeletesEverySelectedRecord)
{
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    addScreen(QStringLiteral("S2"), rect(960, 0, 960, 1080));
    open();
    makeCurrent(QStringLiteral("S1"));
    editor->mapCanvas()->setRectSelected(recordNamed(QStringLiteral("S2"))->mapRect, true, true);
    editor->onMenuAction(1289);
    EXPECT_EQ(editor->recordCount(true), 0);
}

// ------------------------------------------------------------ stacking order

TEST_F(EditActionsTest, MovingTheTopScreenDownPutsItsRectsBelowTheNextOnBothCanvases)
{
    for (const char *name : {"A", "B", "C"})
        addScreen(QLatin1String(name), rect(0, 0, 100, 100));
    open();
    QListWidget *rows = editor->form().listWidget_screen;
    EXPECT_EQ(rowNames(rows), (QStringList{"C", "B", "A"}));
    makeCurrent(QStringLiteral("C"));
    ASSERT_EQ(rows->currentRow(), 0);
    editor->form().frame_screen->click(QStringLiteral("btnMoveDown"));
    EXPECT_EQ(rowNames(rows), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(rows->currentRow(), 1) << "the moved row stays current";
    EXPECT_EQ(canvasNames(editor->mapCanvas()), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(canvasNames(editor->layoutCanvas()), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(editor->currentRecord(), recordNamed(QStringLiteral("C")));
    editor->form().frame_screen->click(QStringLiteral("btnMoveUp"));
    editor->form().frame_screen->click(QStringLiteral("btnMoveUp"));   // past the top: nothing
    EXPECT_EQ(rowNames(rows), (QStringList{"C", "B", "A"}));
    editor->onApply();
    QStringList live;
    QList<OvMonitorItem *> screens = manager()->screens();
    std::sort(screens.begin(), screens.end(),
              [](OvMonitorItem *a, OvMonitorItem *b) { return manager()->screenLayer(a) < manager()->screenLayer(b); });
    for (OvMonitorItem *screen : screens)
        live << screen->getInfo().name;
    EXPECT_EQ(live, (QStringList{"A", "B", "C"}));
}

// ------------------------------------------------------------ resets

TEST_F(EditActionsTest, ResetFromTheLeftIsOneUndoStepOfAngleAndSize)
{
    st_MonitorInfoStru screen = record(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    screen.guid = QStringLiteral("{s1}");
    screen.position = makeRotatedPointRect({300, 200}, 30, 500, 300);
    screen.angle = 30;
    manager()->addScreen(screen);
    open();
    const OvMonitorEditWidget::Record s1 = recordNamed(QStringLiteral("S1"));
    const QRectF before = area(s1->layoutRect);
    editor->form().frame_size->click(QStringLiteral("pBtnRestoreFromLeft"));
    EXPECT_NEAR(s1->layoutRect->angle(), 0, 0.01);
    EXPECT_EQ(area(s1->layoutRect), QRectF(0, 0, 960, 1080));
    EXPECT_EQ(editor->undoStack()->count(), 1);
    EXPECT_EQ(editor->undoStack()->text(0), QStringLiteral("RestoreSpecialEdit"));
    editor->undoStack()->undo();
    EXPECT_NEAR(s1->layoutRect->angle(), 30, 0.5);
    EXPECT_NEAR(area(s1->layoutRect).left(), before.left(), 1);
    EXPECT_NEAR(area(s1->layoutRect).width(), before.width(), 1);

    editor->form().frame_rotate->click(QStringLiteral("pBtnResetAngle"));
    EXPECT_NEAR(s1->layoutRect->angle(), 0, 0.01);
    editor->form().frame_size->click(QStringLiteral("pBtnResize"));
    float w = 0, h = 0;
    sideLengths(s1->layoutRect->dstRect(), w, h);
    EXPECT_NEAR(w, 960, 0.5);
    EXPECT_NEAR(h, 1080, 0.5);
    EXPECT_EQ(editor->undoStack()->count(), 2) << "each reset is one step";
}

TEST_F(EditActionsTest, TheUndoStackKeepsFiftySteps)
{
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    const OvMonitorEditWidget::Record s1 = recordNamed(QStringLiteral("S1"));
    for (int i = 0; i < 60; ++i) {
        PointRect moved = s1->layoutRect->dstRect();
        translate(moved, 1, 0);
        editor->undoStack()->push(new _RenderEditUndo_::Resize(QUuid::createUuid(), s1->layoutRect, moved));
    }
    EXPECT_EQ(editor->undoStack()->count(), 50);
    while (editor->undoStack()->canUndo())
        editor->undoStack()->undo();
    EXPECT_NEAR(area(s1->layoutRect).left(), 10, 0.01) << "the ten oldest steps were dropped";
}

// ------------------------------------------------------------ names

TEST_F(EditActionsTest, ATakenOrEmptyNameIsWarnedAboutAndTheOldNameComesBack)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    makeCurrent(QStringLiteral("S1"));
    QLineEdit *name = editor->form().lineEdit_name;
    OvDialogAutoAnswer answers;
    QStringList texts;
    recordBox(answers, texts);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("O1"));
    EXPECT_EQ(editor->currentRecord()->info.name, QStringLiteral("O1")) << "the edit reaches the record at once";
    emit name->editingFinished();
    EXPECT_TRUE(texts.contains(QStringLiteral("屏幕名称重复")));
    EXPECT_FALSE(texts.contains(QStringLiteral("设备名称为空"))) << "no empty-name message follows";
    EXPECT_EQ(editor->currentRecord()->info.name, QStringLiteral("S1"));
    EXPECT_EQ(name->text(), QStringLiteral("S1"));

    texts.clear();
    recordBox(answers, texts);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, QStringLiteral("  "));
    emit name->editingFinished();
    EXPECT_TRUE(texts.contains(QStringLiteral("修改后的设备名称为空,系统已置为原名称")));
    EXPECT_EQ(editor->currentRecord()->info.name, QStringLiteral("S1"));
    EXPECT_EQ(answers.timedOut(), 0);

    QTest::keyClicks(name, QStringLiteral("X"));
    emit name->editingFinished();
    EXPECT_EQ(editor->currentRecord()->info.name, QStringLiteral("S1X"));
    EXPECT_EQ(editor->listRow(editor->currentRecord())->toolTip(), QStringLiteral("S1X"));
}

// ------------------------------------------------------------ binding

TEST_F(EditActionsTest, TheOutputListMarksBoundOutputsAndNoneClearsTheBinding)
{
    registry->useDisplays({display(0, 0, 1920, 1080), display(1920, 0, 1280, 720)});
    st_MonitorInfoStru bound = record(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    bound.guid = QStringLiteral("{o1}");
    bound.iBindPort = 0;
    manager()->addMonitor(bound);
    open();
    makeCurrent(QStringLiteral("O1"));
    QComboBox *outputs = editor->form().comboBox_output;
    ASSERT_EQ(outputs->count(), 3);
    EXPECT_EQ(outputs->itemText(0), QStringLiteral("无"));
    EXPECT_EQ(outputs->itemText(1), QStringLiteral("1,1920*1080-已绑定,主屏,不推荐"));
    EXPECT_EQ(outputs->itemText(2), QStringLiteral("2,1280*720"));
    EXPECT_EQ(outputs->currentIndex(), 1);

    outputs->setCurrentIndex(2);
    const OvMonitorEditWidget::Record o1 = recordNamed(QStringLiteral("O1"));
    EXPECT_EQ(o1->info.iBindPort, 1);
    EXPECT_EQ(o1->info.sysrect, QRect(1920, 0, 1280, 720));
    EXPECT_EQ(o1->info.outputrect, QRect(0, 0, 1280, 720));
    EXPECT_EQ(outputs->itemText(2), QStringLiteral("2,1280*720-已绑定"));
    outputs->setCurrentIndex(0);
    EXPECT_EQ(o1->info.iBindPort, -1);
    EXPECT_EQ(o1->info.iW2Output, -1);
    EXPECT_TRUE(o1->info.sysrect.isNull());
    EXPECT_TRUE(o1->info.outputrect.isNull());
    EXPECT_FALSE(editor->form().frame_physicDisplay->isEnabled());
}

// The marks count the outputs still in the editor, whatever its screens.
TEST_F(EditActionsTest, AnOutputRemovedInTheEditorNoLongerMarksItsBinding)
{
    registry->useDisplays({display(0, 0, 1920, 1080), display(1920, 0, 1280, 720)});
    for (int port : {0, 1}) {
        st_MonitorInfoStru bound = record(QStringLiteral("O%1").arg(port + 1), rect(1920 * port, 0, 1920, 1080));
        bound.guid = QStringLiteral("{o%1}").arg(port + 1);
        bound.iBindPort = port;
        manager()->addMonitor(bound);
    }
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    makeCurrent(QStringLiteral("O1"));
    QComboBox *outputs = editor->form().comboBox_output;
    ASSERT_EQ(outputs->count(), 3);
    EXPECT_EQ(outputs->itemText(2), QStringLiteral("2,1280*720-已绑定"));
    editor->removeMonitorRecord(recordNamed(QStringLiteral("O2")));
    makeCurrent(QStringLiteral("S1"));
    makeCurrent(QStringLiteral("O1"));
    EXPECT_EQ(outputs->itemText(1), QStringLiteral("1,1920*1080-已绑定,主屏,不推荐"));
    EXPECT_EQ(outputs->itemText(2), QStringLiteral("2,1280*720"));
}

TEST_F(EditActionsTest, ThePhysicalAreaIsClippedToTheBoundOutput)
{
    registry->useDisplays({display(0, 0, 1920, 1080)});
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    makeCurrent(QStringLiteral("O1"));
    const Ui::OvMonitorEditWidget &ui = editor->form();
    ui.comboBox_output->setCurrentIndex(1);
    ui.chk_physical->click();
    const OvMonitorEditWidget::Record o1 = recordNamed(QStringLiteral("O1"));
    EXPECT_TRUE(o1->info.bPartOutput);
    ASSERT_TRUE(ui.spinBox_phy_w->isEnabled());
    EXPECT_EQ(ui.spinBox_phy_w->minimum(), 100);
    ui.spinBox_phy_x->setValue(1000);
    ui.spinBox_phy_w->setValue(1500);
    EXPECT_EQ(ui.spinBox_phy_w->value(), 920);
    EXPECT_EQ(o1->info.outputrect, QRect(1000, 0, 920, 1080));
}

namespace {

struct TwoPortCells : OvW2PortCells
{
    QList<Cell> portRects(int width, int height) const override
    {
        return {{QRect(0, 0, width / 2, height), QStringLiteral("1")},
                {QRect(width / 2, 0, width / 2, height), QStringLiteral("2")}};
    }
};

} // namespace

TEST_F(EditActionsTest, AW2OutputGetsOneLabelledCellPerPortAndATinyRecordNone)
{
    TwoPortCells cells;
    OvW2PortCells::install(&cells);
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    const OvMonitorEditWidget::Record o1 = recordNamed(QStringLiteral("O1"));
    o1->info.iBindPort = 0;
    o1->info.iW2Output = 2;
    editor->updateRecordGrid(o1);
    ASSERT_EQ(o1->mapRect->gridItems().size(), 2);
    o1->info.iW2Output = 0;
    o1->info.width = 0.5f;
    editor->updateRecordGrid(o1);
    EXPECT_TRUE(o1->mapRect->gridItems().isEmpty()) << "a record under one pixel gets no cells";
    OvW2PortCells::install(nullptr);
}

TEST_F(EditActionsTest, HidingAnOutputTakesItOutOfSnappingAndShowingBringsItBack)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    const OvMonitorEditWidget::Record o1 = recordNamed(QStringLiteral("O1"));
    OvRenderEditWidget *canvas = editor->mapCanvas();
    ASSERT_TRUE(canvas->hasEditFlag(o1->mapRect, OvRenderEditWidget::Snaps));
    ASSERT_TRUE(clickRow(o1, OvMonitorRowDelegate::VisibilityButton));
    EXPECT_TRUE(o1->info.bClosed);
    EXPECT_FALSE(canvas->isEditRectVisible(o1->mapRect));
    EXPECT_FALSE(canvas->hasEditFlag(o1->mapRect, OvRenderEditWidget::Snaps));
    ASSERT_TRUE(clickRow(o1, OvMonitorRowDelegate::VisibilityButton));
    EXPECT_TRUE(canvas->isEditRectVisible(o1->mapRect));
    EXPECT_TRUE(canvas->hasEditFlag(o1->mapRect, OvRenderEditWidget::Snaps));
}

TEST_F(EditActionsTest, SelectingAScreensLayoutRectSelectsItsMapRectAndNoOutput)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    makeCurrent(QStringLiteral("O1"));
    const OvMonitorEditWidget::Record s1 = recordNamed(QStringLiteral("S1"));
    editor->layoutCanvas()->setRectSelected(s1->layoutRect, true, true);
    EXPECT_TRUE(editor->mapCanvas()->isRectSelected(s1->mapRect));
    EXPECT_FALSE(editor->mapCanvas()->isRectSelected(recordNamed(QStringLiteral("O1"))->mapRect));
}

// ------------------------------------------------------------ machine switches

TEST_F(EditActionsTest, TheLocalSwitchAndTheAddressSetTheMachineOfTheOutput)
{
    FarMachine machine;
    machine.stations.self = {QStringLiteral("10.0.0.1:me"), QStringLiteral("10.0.0.1"), QStringLiteral("Desk"), 1, {}};
    machine.passwords.setPassword(QStringLiteral("10.0.0.5:abc"), QStringLiteral("pw"));
    open();
    makeCurrent(QStringLiteral("Far"));
    const Ui::OvMonitorEditWidget &ui = editor->form();
    const OvMonitorEditWidget::Record far = recordNamed(QStringLiteral("Far"));
    EXPECT_FALSE(ui.chkLocal->isChecked());
    EXPECT_FALSE(ui.frame_msMap_Display->isHidden());
    EXPECT_EQ(ui.lineEdit_ip->text(), QStringLiteral("10.0.0.5"));
    ui.chkLocal->click();
    EXPECT_TRUE(far->info.address.isEmpty());
    EXPECT_EQ(far->info.userName, QStringLiteral("Desk"));
    EXPECT_TRUE(ui.frame_msMap_Display->isHidden());
    ui.chkLocal->click();
    EXPECT_EQ(far->info.address, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(far->password, QStringLiteral("pw")) << "the switch keeps the password";
    ui.lineEdit_ip->setText(QStringLiteral("10.0.0.9"));
    EXPECT_EQ(far->info.address, QStringLiteral("10.0.0.9"));
    EXPECT_TRUE(far->info.userName.isEmpty());
    EXPECT_TRUE(far->password.isEmpty()) << "an unknown machine has no password";
    ui.frmPwd->lineEdit()->setText(QStringLiteral(" typed "));
    EXPECT_EQ(far->password, QStringLiteral("typed"));
    EXPECT_FALSE(machine.passwords.table.contains(QString())) << "nothing stored before apply";
    editor.reset();
}

TEST_F(EditActionsTest, TheMarksButtonOpensTheMarksAndClosesThemWhenAlreadyOpen)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    QPushButton *marks = editor->form().btnDisplayMark;
    OvMonitorMarker *marker = OvMonitorMarker::instance();
    marks->click();
    EXPECT_TRUE(marker->isShowing());
    EXPECT_EQ(marks->text(), QStringLiteral("关闭标识"));
    marks->click();
    EXPECT_FALSE(marker->isShowing());
    EXPECT_EQ(marks->text(), QStringLiteral("显示标识"));
    marker->showMarks();
    marks->click();
    EXPECT_FALSE(marker->isShowing()) << "on while marks are open closes them";
    EXPECT_EQ(marks->text(), QStringLiteral("显示标识"));
    marker->hideMarks();
}

TEST_F(EditActionsTest, LinkedEditingSnapsEveryLayoutRectToItsMapRect)
{
    st_MonitorInfoStru screen = record(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    screen.guid = QStringLiteral("{s1}");
    screen.position = rect(500, 500, 300, 200);
    manager()->addScreen(screen);
    open();
    const OvMonitorEditWidget::Record s1 = recordNamed(QStringLiteral("S1"));
    OvUILIB::OvPictureButtonFrame *tools = editor->mapCanvas()->toolColumn();
    const QString link = canvasTool(editor->mapCanvas(), QStringLiteral("屏幕联动"));
    ASSERT_FALSE(link.isEmpty());
    tools->click(link);
    EXPECT_TRUE(OvMonitorEditWidget::s_linkedEdit);
    EXPECT_TRUE(tools->isButtonChecked(link));
    EXPECT_EQ(area(s1->layoutRect), QRectF(0, 0, 960, 1080));
    tools->click(link);
    EXPECT_FALSE(OvMonitorEditWidget::s_linkedEdit);
    EXPECT_FALSE(tools->isButtonChecked(link));
    EXPECT_TRUE(s1->mapRect->mirrors().isEmpty());
    EXPECT_EQ(area(s1->layoutRect), QRectF(0, 0, 960, 1080)) << "unlinking moves nothing";
}

TEST_F(EditActionsTest, AChangeOfTheScreenCountRefillsTheOutputList)
{
    registry->useDisplays({display(0, 0, 1920, 1080)});
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    makeCurrent(QStringLiteral("O1"));
    ASSERT_EQ(editor->form().comboBox_output->count(), 2);
    registry->useDisplays({display(0, 0, 1920, 1080), display(1920, 0, 1920, 1080)});
    emit OvScreenDetector::instance()->screenCountChanged(2);
    EXPECT_EQ(editor->form().comboBox_output->count(), 3);
}

TEST_F(EditActionsTest, TheProgramsSwitchShowsAndHidesTheRealCanvasesWithoutInsertingThemTwice)
{
    OvStageManager::instance()->prepareStages();
    OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    ASSERT_NE(real, nullptr);
    OvCanvasItem *program = real->insertCanvas(QStringLiteral("{p1}"), QStringLiteral("Program"), 1);
    open();
    OvStageItem *right = editor->layoutCanvas()->stage();
    EXPECT_FALSE(right->canvasInStage(true).contains(program)) << "every editor starts with the programs hidden";
    OvUILIB::OvPictureButtonFrame *tools = editor->layoutCanvas()->toolColumn();
    const QString preview = canvasTool(editor->layoutCanvas(), QStringLiteral("实时画布预览"));
    ASSERT_FALSE(preview.isEmpty());
    EXPECT_FALSE(tools->isButtonChecked(preview));
    tools->click(preview);
    EXPECT_TRUE(OvMonitorEditWidget::s_showPrograms);
    const int shown = right->canvasInStage(true).count(program);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(right->canvasInStage(true).last(), program) << "after every other canvas";
    tools->click(preview);
    EXPECT_EQ(right->canvasInStage(true).count(program), 1) << "hidden, not removed";
    EXPECT_FALSE(program->isVisibleIn(editor->layoutCanvas()->viewWindow()));
    tools->click(preview);
    EXPECT_EQ(right->canvasInStage(true).count(program), 1) << "shown again without a second insert";
    EXPECT_TRUE(program->isVisibleIn(editor->layoutCanvas()->viewWindow()));
    editor.reset();
    OvMonitorEditWidget::s_showPrograms = false;
}

TEST_F(EditActionsTest, ACancelledMergeFileChooserKeepsTheScreensCorrection)
{
    addScreen(QStringLiteral("A"), rect(0, 0, 100, 100));
    open();
    makeCurrent(QStringLiteral("A"));
    const OvMonitorEditWidget::Record record = recordNamed(QStringLiteral("A"));
    // The merge-file chooser shows for a screen of that correction.
    QComboBox *kinds = editor->form().cmb_Correct;
    kinds->setCurrentIndex(kinds->findData(4));
    ASSERT_NE(editor->form().btn_MergeFile, nullptr);
    const int transform = record->item->getInfo().transform;
    const QString scalable = record->item->getInfo().scalable;
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    editor->form().btn_MergeFile->click();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(record->item->getInfo().transform, transform);
    EXPECT_EQ(record->item->getInfo().scalable, scalable);
    EXPECT_EQ(record->info.scalable, scalable);
}

// The screen list's header buttons answer the mouse as push buttons do: a
// press and release on one acts, a press dragged off it does nothing, and
// the header's picture and title act on no click.
TEST_F(EditActionsTest, TheScreenHeaderButtonsActOnAReleaseOverThePressedButton)
{
    for (const char *name : {"A", "B"})
        addScreen(QLatin1String(name), rect(0, 0, 100, 100));
    open();
    QListWidget *rows = editor->form().listWidget_screen;
    OvListHeaderBar *header = editor->form().frame_screen;
    makeCurrent(QStringLiteral("B"));
    ASSERT_EQ(rowNames(rows), (QStringList{"B", "A"}));
    const QPoint down = header->buttonRect(QStringLiteral("btnMoveDown")).center();
    const QPoint up = header->buttonRect(QStringLiteral("btnMoveUp")).center();
    const QPoint title = editor->form().label_screen->geometry().center();
    struct Case
    {
        QPoint press, release;
        QStringList rows;
    };
    const Case cases[] = {
        {down, up, {"B", "A"}},                       // dragged off: nothing
        {QPoint(16, 16), QPoint(16, 16), {"B", "A"}}, // the picture
        {title, title, {"B", "A"}},
        {down, down, {"A", "B"}},
        {up, up, {"B", "A"}},
    };
    for (const Case &c : cases) {
        QTest::mousePress(header, Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(header, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(rowNames(rows), c.rows) << c.press.x() << " to " << c.release.x();
    }
}
