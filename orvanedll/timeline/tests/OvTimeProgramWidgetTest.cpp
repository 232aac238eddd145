// The program row and the panel as the operator meets them: zoom, scroll,
// the shared header column, collapse, the lone main row, pop-out, the layer
// buttons' commands and refusals, and the panel's keys, wheel and presses.
#include "TimeLineTestStage.h"

#include "timeline/OvRenderWidget.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimePointer.h"

#include "programs/OvControlItem.h"
#include "stage/OvCanvasItem.h"
#include "ui/OvFreeLayoutItem.h"
#include "ui/OvFreeLayoutWidget.h"

#include "dragline/OvDragLine.h"
#include "maskwidget/OvMaskWidget.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvScopedSetting.h"
#include "widgets/OvToolButton.h"
#include "menus/OvMenuServices.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using TimeLineTest::Stage;

namespace {

OvTimeProgramWidget *rowOf(const Stage &stage, const OvProgramItem *program)
{
    return stage.node(program)->row();
}

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(TimeProgramRow, ZoomHalvesAndDoublesTheSpacingAndTheScrollStepIsTenPixels)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 1, 0, 600000);
    stage.panel->show();
    OvTimeProgramWidget *row = rowOf(stage, program);
    OvTimeLine *ruler = row->timeLine();
    ruler->setSpacing(40);
    struct Case
    {
        const char *button;
        double spacing;
    };
    for (const Case &c : {Case{"large", 20}, Case{"large", 10}, Case{"little", 20}, Case{"large", 10},
                          Case{"large", 5}, Case{"large", 2.5}, Case{"large", 2.5}}) {
        row->button(QString::fromLatin1(c.button))->click();
        EXPECT_DOUBLE_EQ(ruler->spacing(), c.spacing) << c.button;
        EXPECT_EQ(row->scrollBar()->singleStep(), int(c.spacing * 10));
        EXPECT_EQ(row->scrollBar()->maximum(), 600000 - ruler->visibleSpan());
    }
    // The keys zoom the same way.
    QTest::keyClick(row, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(ruler->spacing(), 5);
    QTest::keyClick(row, Qt::Key_Equal);
    EXPECT_DOUBLE_EQ(ruler->spacing(), 2.5);
    // The scroll bar moves the visible start.
    row->scrollBar()->setValue(1234);
    EXPECT_EQ(ruler->currentTime(), 1234);
}

TEST(TimeProgramRow, TheHeaderColumnChangesEveryRowAndIsStoredOnceAtTheEndOfTheDrag)
{
    OvScopedSetting width(QStringLiteral("TimeLineWidth"), 260);
    Stage stage;
    OvProgramItem *first = stage.open(QStringLiteral("a"), 2);
    OvProgramItem *second = stage.open(QStringLiteral("b"), 1, 1);
    stage.panel->show();
    OvTimeProgramWidget *row = rowOf(stage, first);
    auto columnOfEveryRow = [&](int expected) {
        for (OvRenderWidget *layerRow : stage.panel->findChildren<OvRenderWidget *>())
            EXPECT_EQ(layerRow->header()->width(), expected - 2);
        for (OvProgramItem *program : {first, second}) {
            OvTimeProgramWidget *each = rowOf(stage, program);
            EXPECT_EQ(each->findChild<QWidget *>(QStringLiteral("timeLeft"))->width(), expected);
            EXPECT_EQ(each->findChild<QWidget *>(QStringLiteral("title"))->width(), expected);
            EXPECT_EQ(each->pointer()->margins().left(), expected);
            EXPECT_EQ(each->columnLine()->x(), expected - 2);
        }
    };
    struct Case
    {
        int delta;
        int width;
    };
    // The drag is kept between 60 and 400 pixels.
    for (const Case &c : {Case{40, 300}, Case{500, 400}, Case{-1000, 60}, Case{140, 200}}) {
        row->adjustTimeLineWidth(c.delta);
        EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("TimeLineWidth")), c.width) << c.delta;
        columnOfEveryRow(c.width);
    }

    // During a drag the column follows the mouse at once; the setting is
    // written only when the drag ends.
    OvDragLine *line = row->columnLine();
    const QPoint grip(1, 10);
    sendMouse(line, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    sendMouse(line, QEvent::MouseMove, grip + QPoint(30, 0), Qt::LeftButton);
    EXPECT_EQ(rowOf(stage, second)->findChild<QWidget *>(QStringLiteral("timeLeft"))->width(), 230);
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("TimeLineWidth")), 200);
    sendMouse(line, QEvent::MouseButtonRelease, grip + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("TimeLineWidth")), 230);

    // Rows made later take the stored width.
    OvProgramItem *third = stage.open(QStringLiteral("c"), 1, 1);
    EXPECT_EQ(rowOf(stage, third)->findChild<QWidget *>(QStringLiteral("timeLeft"))->width(), 230);
}

TEST(TimeProgramRow, ALoneMainRowFillsTheListAndCollapsingRestoresTheHeight)
{
    Stage stage;
    OvProgramItem *main = stage.open(QStringLiteral("main"));
    stage.panel->show();
    OvTimeProgramWidget *row = rowOf(stage, main);
    OvUILIB::OvToolButton *extend = row->button(QStringLiteral("extend"));
    EXPECT_TRUE(extend->isHidden());
    EXPECT_TRUE(row->bottomLine()->isHidden());
    EXPECT_EQ(row->listItem()->sizeHint().height(), stage.list()->height());

    OvProgramItem *insert = stage.open(QStringLiteral("insert"), 1, 1);
    EXPECT_FALSE(extend->isHidden());
    EXPECT_FALSE(row->bottomLine()->isHidden());

    OvTimeProgramWidget *insertRow = rowOf(stage, insert);
    insertRow->listItem()->setSizeHint(QSize(100, 300));
    insertRow->button(QStringLiteral("extend"))->click();
    EXPECT_TRUE(insertRow->isCollapsed());
    EXPECT_EQ(insertRow->listItem()->sizeHint().height(), OvTimeProgramWidget::headerHeight + 1);
    insertRow->button(QStringLiteral("extend"))->click();
    EXPECT_FALSE(insertRow->isCollapsed());
    EXPECT_EQ(insertRow->listItem()->sizeHint().height(), 300);
}

TEST(TimeProgramRow, PoppingOutNeedsTheFreeLayoutAndTakingBackRestoresTheEntry)
{
    Stage stage;
    stage.open(QStringLiteral("main"));
    OvProgramItem *insert = stage.open(QStringLiteral("insert"), 1, 1);
    OvTimeProgramWidget *row = rowOf(stage, insert);
    OvUILIB::OvToolButton *out = row->button(QStringLiteral("out"));

    // Outside the free layout the button is off and a click does nothing.
    stage.panel->show();
    EXPECT_FALSE(out->isEnabled());
    row->on_out_clicked();
    EXPECT_FALSE(row->isPoppedOut());

    QWidget window;
    window.resize(1200, 900);
    auto *layout = new OvFreeLayoutWidget(0, &window);
    layout->resize(1200, 900);
    stage.panel->setParent(layout);
    window.show();
    stage.panel->show();
    row->button(QStringLiteral("extend"))->click();  // collapsed first
    ASSERT_TRUE(out->isEnabled());
    out->click();
    ASSERT_TRUE(row->isPoppedOut());
    OvFreeLayoutItem *floating = row->popOutWindow();
    EXPECT_EQ(floating->objectName(), QStringLiteral("__out_timeLine"));
    EXPECT_EQ(floating->parentWidget(), &window);
    EXPECT_EQ(floating->title(), QStringLiteral("时间轴-insert"));
    EXPECT_FALSE(row->isCollapsed()) << "a collapsed row leaves expanded";
    EXPECT_TRUE(row->listItem()->isHidden());
    EXPECT_TRUE(row->button(QStringLiteral("extend"))->isHidden());

    out->click();
    EXPECT_FALSE(row->isPoppedOut());
    EXPECT_FALSE(row->listItem()->isHidden());
    EXPECT_FALSE(row->button(QStringLiteral("extend"))->isHidden());
    EXPECT_FALSE(row->bottomLine()->isHidden());
    EXPECT_EQ(row->parentWidget()->objectName(), QStringLiteral("programShell"));
    stage.panel->setParent(nullptr);
}

TEST(TimeProgramRow, LayerButtonsRunCommandsAndTheLastLayerIsRefusedInAWindow)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 1);
    stage.panel->show();
    OvTimeProgramWidget *row = rowOf(stage, program);
    row->button(QStringLiteral("addLayer"))->click();
    ASSERT_EQ(program->getLayers().size(), 2);
    EXPECT_EQ(row->layerList()->count(), 2);

    // The current row's layer index is where a layer is inserted.
    row->layerList()->setCurrentRow(1);
    EXPECT_EQ(program->getCurrentLayer(), program->getLayer(0));
    row->button(QStringLiteral("insertLayer"))->click();
    ASSERT_EQ(program->getLayers().size(), 3);

    OvDialogAutoAnswer answers;
    // A layer with content asks first; No keeps it.
    OvProgramLayerItem *current = program->getCurrentLayer();
    stage.node(program)->layerNode(current)->insertPauseControl(500);
    answers.clickButton(QStringLiteral("否"));
    row->button(QStringLiteral("removeLayer"))->click();
    EXPECT_EQ(program->getLayers().size(), 3);
    answers.clickButton(QStringLiteral("是"));
    row->button(QStringLiteral("removeLayer"))->click();
    EXPECT_EQ(program->getLayers().size(), 2);

    row->layerList()->setCurrentRow(0);
    row->button(QStringLiteral("removeLayer"))->click();
    ASSERT_EQ(program->getLayers().size(), 1);
    QString title;
    answers.run([&title](QWidget *dialog) {
        title = dialog->windowTitle();
        dialog->close();
    });
    row->layerList()->setCurrentRow(0);
    row->button(QStringLiteral("removeLayer"))->click();
    EXPECT_EQ(program->getLayers().size(), 1) << "a program keeps one layer";
    EXPECT_EQ(answers.answered(), 3);
    EXPECT_EQ(title, QStringLiteral("删除失败"));
}

TEST(TimeProgramRow, InsertingAnInstructionRunsTheControlCommandWithKindAndTime)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 1);
    OvTimeLineLayer *layer = stage.node(program)->layerNode(program->getLayer(0));
    struct Case
    {
        bool (OvTimeLineLayer::*insert)(int);
        int kind;
        int time;
    };
    const Case cases[] = {{&OvTimeLineLayer::insertJumpControl, 0, 100},
                          {&OvTimeLineLayer::insertPauseControl, 1, 200},
                          {&OvTimeLineLayer::insertStopControl, 2, 300},
                          {&OvTimeLineLayer::insertPlayControl, 3, 400}};
    for (const Case &c : cases) {
        EXPECT_TRUE((layer->*c.insert)(c.time));
        OvControlItem *made = program->getLayer(0)->controlItems().last();
        EXPECT_EQ(made->type(), c.kind);
        EXPECT_EQ(made->offsetTime(), c.time);
    }
    EXPECT_EQ(layer->controls().size(), 4);
    EXPECT_EQ(stage.node(program)->timeLine()->pointTime(), 0) << "follow is off: the pointer stays";
}

TEST(TimeProgramRow, SaveAsPostsTheProgramsGuidAndTheRemainingTimeUsesAColon)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 1, 0, 10000);
    OvBusRecorder bus{OvTimeLineProgram::MsgSaveProgramAs};
    stage.node(program)->saveProgramAs();
    QCoreApplication::processEvents();
    ASSERT_EQ(bus.ids, QList<int>{OvTimeLineProgram::MsgSaveProgramAs});
    EXPECT_EQ(bus.texts.first(), program->guid());

    OvTimeProgramWidget *row = rowOf(stage, program);
    row->timeLine()->setPointTime(1500);
    EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("beginTime"))->text(), QStringLiteral("00:00:01.500"));
    EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("endTime"))->text(), QStringLiteral("00:00:08:500"));
}

TEST(TimeLinePanel, RegistersTheFourteenKeyNames)
{
    Stage stage;
    EXPECT_EQ(stage.panel->shortcutNames(),
              QStringList({"Shift+I", "Alt+P", "Alt+S", "Alt+R", "Alt+N", "Alt+C", "Alt+H", "Alt+O", "Alt+Z", "Ctrl+J",
                           "Shift+Left", "Shift+Right", "Shift+Ctrl+P", "Shift+P"}));
}

TEST(TimeLinePanel, CtrlWheelMovesThePointerAHundredMillisecondsANotch)
{
    Stage stage;
    OvProgramItem *program = stage.open(QStringLiteral("p"), 1, 0, 10000);
    stage.manager()->setCurrentCanvas(stage.canvas());
    stage.panel->show();
    OvTimeLine *ruler = rowOf(stage, program)->timeLine();
    ruler->setPointTime(1000);
    OvTimeCanvasWidget *list = stage.list();
    const QPoint over = list->visualItemRect(list->item(0)).center();
    auto wheel = [&](const QPoint &at, int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent event(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(list->viewport(), &event);
    };
    struct Case
    {
        int delta;
        int time;
    };
    for (const Case &c : {Case{120, 900}, Case{-240, 1100}, Case{120 * 20, 0}}) {
        wheel(over, c.delta, Qt::ControlModifier);
        EXPECT_EQ(ruler->pointTime(), c.time) << c.delta;
    }
    ruler->setPointTime(9950);
    wheel(over, -120, Qt::ControlModifier);
    EXPECT_EQ(ruler->pointTime(), 10000) << "clamped at the duration";
    const int scrolled = list->verticalScrollBar()->value();
    wheel(QPoint(5, list->height() - 2), 120, Qt::ControlModifier);
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
}

TEST(TimeLinePanel, APressInsideARowBringsItsCanvasForwardButNotOnTheRowItself)
{
    Stage stage;
    OvProgramItem *first = stage.open(QStringLiteral("a"), 1);
    OvProgramItem *second = stage.open(QStringLiteral("b"), 1, 1);
    stage.panel->show();
    stage.stage->setCurrentCanvas(second->renderCanvas());
    ASSERT_EQ(stage.stage->currentCanvas(), second->renderCanvas());
    OvTimeProgramWidget *row = rowOf(stage, first);
    sendMouse(row, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(stage.stage->currentCanvas(), second->renderCanvas()) << "the row's own background";
    QLabel *name = row->findChild<QLabel *>(QStringLiteral("name"));
    sendMouse(name, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(stage.stage->currentCanvas(), first->renderCanvas());
    EXPECT_TRUE(row->isNameHighlighted()) << "the stage's current canvas marks its row";
    EXPECT_FALSE(rowOf(stage, second)->isNameHighlighted());
}

TEST(TimeLinePanel, TheMenusFollowSwitchRecoloursEveryPointerOfTheWindow)
{
    Stage stage;
    OvProgramItem *first = stage.open(QStringLiteral("a"), 1);
    OvProgramItem *second = stage.open(QStringLiteral("b"), 1, 1);
    stage.panel->show();
    QApplication::setActiveWindow(stage.panel.get());
    OvMenuServices services;
    for (bool follow : {true, false}) {
        services.setTimeLineFollow(follow);
        for (OvProgramItem *program : {first, second})
            EXPECT_EQ(rowOf(stage, program)->pointer()->color(),
                      follow ? OvTimePointer::followColor : OvTimePointer::freeColor)
                << follow;
    }
}

TEST(TimeLinePanel, MenuEntriesActOnTheCurrentRowThroughItsButtons)
{
    Stage stage;
    OvProgramItem *main = stage.open(QStringLiteral("main"), 1, 0, 600000);
    stage.panel->show();
    OvTimeLine *ruler = rowOf(stage, main)->timeLine();
    ruler->setSpacing(40);
    EXPECT_TRUE(stage.panel->isMenuVisible(OvTimeLineWidget::MenuZoomIn));
    EXPECT_FALSE(stage.panel->isMenuVisible(1));
    ASSERT_TRUE(stage.panel->isMenuEnabled(OvTimeLineWidget::MenuZoomIn));
    EXPECT_TRUE(stage.panel->runMenu(OvTimeLineWidget::MenuZoomIn));
    EXPECT_DOUBLE_EQ(ruler->spacing(), 20);
    // A lone main row can neither collapse nor pop out.
    EXPECT_FALSE(stage.panel->isMenuEnabled(OvTimeLineWidget::MenuCollapse));
    EXPECT_FALSE(stage.panel->runMenu(OvTimeLineWidget::MenuCollapse));
    EXPECT_FALSE(stage.panel->isMenuEnabled(OvTimeLineWidget::MenuPopOut));
    OvProgramItem *insert = stage.open(QStringLiteral("insert"), 1, 1);
    stage.stage->setCurrentCanvas(insert->renderCanvas());
    ASSERT_TRUE(stage.panel->isMenuEnabled(OvTimeLineWidget::MenuCollapse));
    EXPECT_TRUE(stage.panel->runMenu(OvTimeLineWidget::MenuCollapse));
    EXPECT_TRUE(rowOf(stage, insert)->isCollapsed());
    EXPECT_TRUE(stage.panel->isMenuChecked(OvTimeLineWidget::MenuCollapse));
}
