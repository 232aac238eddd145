// The output and screen editor's state and canvases: its two private stages
// live as long as it does, loading copies every output and screen of the
// output manager into records with rectangles, rows and labels in the
// documented order, and adding, duplicating and removing records touch only
// the editor's own objects.
// Other test files of this program include the X headers, whose macros
// take names that Qt's headers use.
#undef KeyPress
#undef None

#include "MonitorEditFixture.h"

#include "displays/OvAddMonitorDialog.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvStageItem.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvRenderEditWidget.h"
#include "menus/OvDynamicMenu.h"
#include "smalldialogs/OvConnectionPasswords.h"
#include "support/OvDialogAutoAnswer.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QUndoStack>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>


using namespace MonitorTest;
using namespace OvPointRectGeometry;

namespace {

void loadTwoOutputsAndTwoScreens(MonitorManagerTest &test)
{
    test.addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    test.addOutput(QStringLiteral("O2"), rect(1920, 0, 1920, 1080));
    test.addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    test.addScreen(QStringLiteral("S2"), rect(960, 0, 960, 1080));
}

} // namespace

TEST_F(MonitorEditTest, ItsTwoPrivateStagesLiveAsLongAsTheEditor)
{
    OvStageManager *stages = OvStageManager::instance();
    open(false);
    OvStageItem *left = stages->stage(OvMonitorEditWidget::leftStageGuid);
    OvStageItem *right = stages->stage(OvMonitorEditWidget::rightStageGuid);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->name(), QStringLiteral("Monitor_Left"));
    EXPECT_EQ(right->name(), QStringLiteral("Monitor_Right"));
    EXPECT_EQ(left->background()->backColor(), QColor(QStringLiteral("#0b0b0b")));
    EXPECT_EQ(editor->mapCanvas()->stage(), left);
    EXPECT_EQ(editor->layoutCanvas()->stage(), right);
    EXPECT_EQ(editor->mapCanvas()->viewWindow()->name(), QStringLiteral("屏幕管理_左侧画布"));
    EXPECT_EQ(editor->layoutCanvas()->viewWindow()->name(), QStringLiteral("屏幕管理_右侧画布"));
    editor.reset();
    EXPECT_EQ(stages->stage(OvMonitorEditWidget::leftStageGuid), nullptr);
    EXPECT_EQ(stages->stage(OvMonitorEditWidget::rightStageGuid), nullptr);
}

TEST_F(MonitorEditTest, LoadingGivesRecordsRowsAndTheLastScreenCurrent)
{
    loadTwoOutputsAndTwoScreens(*this);
    open(false);
    EXPECT_TRUE(editor->itemRecords().isEmpty()) << "nothing loads before the first show";
    editor->show();
    const QList<OvMonitorEditWidget::Record> records = editor->itemRecords();
    ASSERT_EQ(records.size(), 4);
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(records.at(i)->id, i);
        EXPECT_EQ(records.at(i)->state, st_MonitorEditItem::Existing);
        names.append(records.at(i)->info.name);
    }
    EXPECT_EQ(names, (QStringList{"O1", "O2", "S1", "S2"}));
    const Ui::OvMonitorEditWidget &ui = editor->form();
    EXPECT_EQ(rowNames(ui.listWidget_monitor), (QStringList{"O1", "O2"}));
    EXPECT_EQ(rowNames(reinterpret_cast<QListWidget *>(ui.listWidget_screen)), (QStringList{"S2", "S1"}));
    EXPECT_FALSE(ui.listWidget_monitor->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(ui.listWidget_monitor->item(1)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(ui.listWidget_monitor->item(0)->sizeHint(), QSize(144, 32));
    ASSERT_TRUE(editor->currentRecord());
    EXPECT_EQ(editor->currentRecord()->info.name, QStringLiteral("S2"));
    EXPECT_TRUE(ui.frame_10->isEnabled()) << "a current record enables its panels";
    EXPECT_EQ(editor->recordCount(false), 2);
    EXPECT_EQ(editor->recordCount(true), 2);

    // A second show does not load again.
    editor->hide();
    editor->show();
    EXPECT_EQ(editor->itemRecords().size(), 4);
    EXPECT_EQ(editor->mapCanvas()->editRects().size(), 4);
}

TEST_F(MonitorEditTest, RectanglesCarryTheirNamesColoursFlagsAndLabels)
{
    if (!hasCore())
        GTEST_SKIP() << "no player core for the frames";
    OvMonitorItem *o1 = addOutput(QStringLiteral("Monitor1"), rect(0, 0, 1920, 1080));
    st_MonitorInfoStru bound = o1->getInfo();
    bound.iBindPort = 0;
    o1->setInfo(bound);
    st_MonitorInfoStru remote = record(QStringLiteral("Far"), rect(1920, 0, 1920, 1080));
    remote.guid = QStringLiteral("{far}");
    remote.address = QStringLiteral("10.0.0.5");
    manager()->addMonitor(remote);
    st_MonitorInfoStru corner = record(QStringLiteral("S1"), rect(0, 0, 960, 540));
    corner.guid = QStringLiteral("{s1}");
    corner.transform = 1;
    corner.angle = 30;
    manager()->addScreen(corner);
    open();

    const OvMonitorEditWidget::Record output = recordNamed(QStringLiteral("Monitor1"));
    ASSERT_TRUE(output && output->mapRect);
    EXPECT_EQ(output->layoutRect, nullptr);
    EXPECT_EQ(output->mapRect->name(), QStringLiteral("Frame[Monitor1]->Canvas[Monitor_Left#BackgroundCanvas]"));
    EXPECT_EQ(output->mapRect->info().group, 4);
    EXPECT_EQ(output->mapRect->info().owner, static_cast<OvRenderRectOwner *>(editor.get()));
    EXPECT_EQ(output->mapRect->info().destination, editor->mapCanvas()->stage()->background());
    EXPECT_EQ(editor->mapCanvas()->rectCategory(output->mapRect), 1);
    EXPECT_EQ(editor->mapCanvas()->editFlags(output->mapRect), 0xFFFB);
    OvRenderRectFrame *border = output->mapRect->subFrame(OvRenderRectBase::Border);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->frameProperty().borderColor, 0xFF8034DDu);
    EXPECT_EQ(border->info().destination, static_cast<OvAbstractRenderObject *>(editor->mapCanvas()->viewWindow()));
    EXPECT_EQ(border->frameText(0), QStringLiteral("Monitor1(本机:1)"));
    EXPECT_EQ(recordNamed(QStringLiteral("Far"))->mapRect->subFrame(OvRenderRectBase::Border)->frameText(0),
              QStringLiteral("Far(10.0.0.5:未绑定)"));

    const OvMonitorEditWidget::Record screen = recordNamed(QStringLiteral("S1"));
    ASSERT_TRUE(screen && screen->mapRect && screen->layoutRect);
    EXPECT_EQ(editor->mapCanvas()->rectCategory(screen->mapRect), 2);
    EXPECT_EQ(editor->mapCanvas()->editFlags(screen->mapRect), 0xFFFB);
    EXPECT_EQ(editor->layoutCanvas()->rectCategory(screen->layoutRect), 2);
    EXPECT_EQ(editor->layoutCanvas()->editFlags(screen->layoutRect), 0xFFFF);
    EXPECT_EQ(screen->layoutRect->info().group, 5);
    EXPECT_FLOAT_EQ(screen->layoutRect->angle(), 30);
    EXPECT_FLOAT_EQ(screen->mapRect->angle(), 0);
    EXPECT_TRUE(screen->layoutRect->isSpecialEdit()) << "transform 1 edits the four corners";
    for (OvRenderRectBase *r : {screen->mapRect, screen->layoutRect}) {
        ASSERT_NE(r->subFrame(OvRenderRectBase::Border), nullptr);
        EXPECT_EQ(r->subFrame(OvRenderRectBase::Border)->frameProperty().borderColor, 0xFFFF3838u);
        EXPECT_EQ(r->subFrame(OvRenderRectBase::Border)->frameText(0), QStringLiteral("S1"));
    }
    EXPECT_EQ(screen->layoutRect->name(), QStringLiteral("Frame[S1]->Canvas[Monitor_Right#BackgroundCanvas]"));
}

TEST_F(MonitorEditTest, AClosedOutputIsHiddenAndAScreenIsAlwaysShown)
{
    addOutput(QStringLiteral("Shut"), rect(0, 0, 1920, 1080), true);
    addOutput(QStringLiteral("Open"), rect(1920, 0, 1920, 1080));
    addScreen(QStringLiteral("ShutScreen"), rect(0, 0, 960, 1080), true);
    open();
    const OvMonitorEditWidget::Record shut = recordNamed(QStringLiteral("Shut"));
    const OvMonitorEditWidget::Record openOutput = recordNamed(QStringLiteral("Open"));
    EXPECT_FALSE(editor->mapCanvas()->isEditRectVisible(shut->mapRect));
    EXPECT_FALSE(shut->mapRect->isVisible());
    EXPECT_FALSE(rowShowsVisible(shut));
    EXPECT_TRUE(editor->mapCanvas()->isEditRectVisible(openOutput->mapRect));
    EXPECT_TRUE(rowShowsVisible(openOutput));
    const OvMonitorEditWidget::Record screen = recordNamed(QStringLiteral("ShutScreen"));
    EXPECT_TRUE(editor->mapCanvas()->isEditRectVisible(screen->mapRect));
    EXPECT_TRUE(editor->layoutCanvas()->isEditRectVisible(screen->layoutRect));

    // The visibility button opens the edited copy, and the live output stays closed.
    ASSERT_TRUE(clickRow(shut, OvMonitorRowDelegate::VisibilityButton));
    EXPECT_FALSE(shut->info.bClosed);
    EXPECT_TRUE(editor->mapCanvas()->isEditRectVisible(shut->mapRect));
    EXPECT_TRUE(shut->item->getInfo().bClosed);
    EXPECT_TRUE(rowShowsVisible(shut));
    QListWidget *outputs = editor->form().listWidget_monitor;
    const QModelIndex shutRow = outputs->model()->index(outputs->row(editor->listRow(shut)), 0);
    EXPECT_EQ(editor->rowDelegate(false)->partTip(shutRow, OvMonitorRowDelegate::VisibilityButton),
              QStringLiteral("显示口可视"));
    editor->onItemEnabledChanged(-1);
    EXPECT_FALSE(shut->info.bClosed) << "an id without a record changes nothing";
}

TEST_F(MonitorEditTest, LoadingNeverTouchesTheLiveOutputsNameFlag)
{
    OvMonitorItem *output = addOutput(QStringLiteral("Quiet"), rect(0, 0, 1920, 1080));
    st_MonitorInfoStru hidden = output->getInfo();
    hidden.bNameHidden = true;
    output->setInfo(hidden);
    open();
    EXPECT_FALSE(recordNamed(QStringLiteral("Quiet"))->info.bNameHidden) << "the edited copy shows the name";
    editor.reset();
    EXPECT_TRUE(output->getInfo().bNameHidden) << "Cancel leaves the output as it was";
}

TEST_F(MonitorEditTest, ANewOutputIsInsertedAfterTheOutputsOnTheMappingCanvas)
{
    loadTwoOutputsAndTwoScreens(*this);
    open();
    EXPECT_EQ(canvasNames(editor->mapCanvas()), (QStringList{"O1", "O2", "S1", "S2"}));
    st_MonitorInfoStru third = record(QStringLiteral("O3"), rect(3840, 0, 1920, 1080));
    third.guid = QStringLiteral("{o3}");
    auto *added = new OvMonitorItem(third.guid);
    added->setInfo(third);
    editor->addMonitorRecord(added, st_MonitorEditItem::Added);
    EXPECT_EQ(canvasNames(editor->mapCanvas()), (QStringList{"O1", "O2", "S1", "O3", "S2"}));
    EXPECT_EQ(recordNamed(QStringLiteral("O3"))->id, 4);
    EXPECT_EQ(editor->recordCount(false), 3);
}

TEST_F(MonitorEditTest, DuplicatingAScreenMovesItAndNamesItAfresh)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    OvMonitorItem *source = addScreen(QStringLiteral("屏幕1"), rect(100, 100, 800, 600));
    open();
    const QString sourceGuid = source->getInfo().guid;
    OvMonitorItem *copy = editor->duplicateItem(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isScreen());
    EXPECT_EQ(source->getInfo().guid, sourceGuid);
    EXPECT_NE(copy->getInfo().guid, sourceGuid);
    const OvMonitorEditWidget::Record record = recordNamed(QStringLiteral("屏幕2"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, st_MonitorEditItem::Added);
    EXPECT_EQ(record->item, copy);
    EXPECT_EQ(pointRectToQRectF(record->mapRect->dstRect()), QRectF(140, 140, 800, 600));
    EXPECT_EQ(pointRectToQRectF(record->layoutRect->dstRect()), QRectF(140, 140, 800, 600));
    EXPECT_EQ(editor->currentRecord(), record) << "a screen added after loading becomes current";
    EXPECT_EQ(editor->duplicateItem(nullptr), nullptr);
    OvMonitorItem stranger(QStringLiteral("{stranger}"));
    EXPECT_EQ(editor->duplicateItem(&stranger), nullptr);
}

TEST_F(MonitorEditTest, RemovingKeepsAnExistingItemsRecordAndDropsAnAddedOne)
{
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    OvMonitorItem *screen = addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    open();
    const int rectsBefore = OvRenderRectManager::instance()->getRenderRectList([](OvRenderRectBase *) { return true; }).size();
    const OvMonitorEditWidget::Record existing = recordNamed(QStringLiteral("O1"));
    ASSERT_TRUE(clickRow(existing, OvMonitorRowDelegate::DeleteButton));
    EXPECT_EQ(existing->state, st_MonitorEditItem::Removed);
    EXPECT_EQ(editor->listRow(existing), nullptr);
    EXPECT_EQ(existing->mapRect, nullptr);
    EXPECT_EQ(editor->form().listWidget_monitor->count(), 0);
    EXPECT_TRUE(editor->itemRecords().contains(existing));
    EXPECT_EQ(editor->recordCount(false), 0);
    EXPECT_EQ(editor->nextMonitorName(), QStringLiteral("Monitor1"));

    QPointer<OvMonitorItem> copy = editor->duplicateItem(screen);
    const OvMonitorEditWidget::Record added = recordNamed(copy->getInfo().name);
    ASSERT_TRUE(clickRow(added, OvMonitorRowDelegate::DeleteButton));
    EXPECT_TRUE(copy.isNull()) << "the editor's own item goes with its record";
    EXPECT_FALSE(editor->itemRecords().contains(added));
    EXPECT_EQ(editor->mapCanvas()->editRects().size(), 1);
    const int rectsAfter = OvRenderRectManager::instance()->getRenderRectList([](OvRenderRectBase *) { return true; }).size();
    EXPECT_LT(rectsAfter, rectsBefore);
    EXPECT_EQ(manager()->monitorCount(), 1) << "the output manager is not touched before apply";
}

TEST_F(MonitorEditTest, TheDeleteKeyRunsTheDeleteActionAndOtherKeysPass)
{
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    addScreen(QStringLiteral("S2"), rect(960, 0, 960, 1080));
    open();
    QWidget *list = reinterpret_cast<QWidget *>(editor->form().listWidget_screen);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(list, &other);
    EXPECT_EQ(editor->recordCount(true), 2);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(editor->mapCanvas(), &del);
    EXPECT_TRUE(del.isAccepted());
    EXPECT_EQ(editor->recordCount(true), 1);
    EXPECT_EQ(recordNamed(QStringLiteral("S2"))->state, st_MonitorEditItem::Removed);
    // The menu's delete action by the bus takes the next current record.
    editor->selectRecord(recordNamed(QStringLiteral("S1")));
    OvMsgEngine::instance()->sendMessage(1006, 1289, false);
    EXPECT_EQ(editor->recordCount(true), 0);
}

TEST_F(MonitorEditTest, RealStageCanvasesJoinTheLayoutCanvasOnlyWhileProgramsShow)
{
    OvStageManager::instance()->prepareStages();
    OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    ASSERT_NE(real, nullptr);
    open();
    OvStageItem *right = editor->layoutCanvas()->stage();
    const int before = right->canvasInStage(true).size();
    real->insertCanvas(QStringLiteral("{c1}"), QStringLiteral("Program"), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(right->canvasInStage(true).size(), before) << "ignored while the programs are hidden";
    OvMonitorEditWidget::s_showPrograms = true;
    OvCanvasItem *shown = real->insertCanvas(QStringLiteral("{c2}"), QStringLiteral("Shown"), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(right->canvasInStage(true).contains(shown));
    EXPECT_EQ(right->canvasInStage(true).value(1), shown);
    editor.reset();
    EXPECT_EQ(real->canvasInStage(true).size(), 3) << "the real stage keeps its canvases";
    OvMonitorEditWidget::s_showPrograms = false;
}

TEST_F(MonitorEditTest, ClosingTheEditorLeavesNoRectangleOfItsOwn)
{
    loadTwoOutputsAndTwoScreens(*this);
    const auto all = [] { return OvRenderRectManager::instance()->getRenderRectList([](OvRenderRectBase *) { return true; }).size(); };
    const int before = all();
    open();
    editor->duplicateItem(manager()->screens().first());
    EXPECT_GT(all(), before);
    editor.reset();
    EXPECT_EQ(all(), before);
    EXPECT_EQ(manager()->monitorCount() + manager()->screenCount(), 4);
}

TEST_F(MonitorEditTest, LinkedEditingMirrorsEveryScreensTwoRectangles)
{
    OvMonitorItem *screen = addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    OvMonitorEditWidget::s_linkedEdit = true;
    open();
    const OvMonitorEditWidget::Record loaded = recordNamed(QStringLiteral("S1"));
    EXPECT_TRUE(loaded->mapRect->mirrors().contains(loaded->layoutRect));
    editor->duplicateItem(screen);
    const OvMonitorEditWidget::Record copy = recordNamed(QStringLiteral("屏幕1"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->mapRect->mirrors().contains(copy->layoutRect)) << "a screen added while open is linked too";
    OvMonitorEditWidget::s_linkedEdit = false;
    editor.reset();
    open();
    EXPECT_TRUE(recordNamed(QStringLiteral("S1"))->mapRect->mirrors().isEmpty());
}

TEST_F(MonitorEditTest, BothCanvasesShareOneUndoStackWithItsShortcuts)
{
    open(false);
    ASSERT_NE(editor->undoStack(), nullptr);
    EXPECT_EQ(editor->undoStack()->undoLimit(), 50);
    EXPECT_EQ(editor->mapCanvas()->undoStack(), editor->undoStack());
    EXPECT_EQ(editor->layoutCanvas()->undoStack(), editor->undoStack());
    QList<QKeySequence> shortcuts;
    for (QAction *action : editor->actions())
        shortcuts << action->shortcut();
    EXPECT_TRUE(shortcuts.contains(QKeySequence(QKeySequence::Undo)));
    EXPECT_TRUE(shortcuts.contains(QKeySequence(QKeySequence::Redo)));
    EXPECT_FALSE(OvMonitorEditWidget::s_showPrograms) << "every editor starts without the programs";
}

TEST_F(MonitorEditTest, EachCanvasListsTheEditorsButtonsBeforeItsOwn)
{
    open(false);
    const auto tips = [](OvRenderEditWidget *canvas) {
        QStringList found;
        OvUILIB::OvPictureButtonFrame *column = canvas->toolColumn();
        for (const QString &name : column->buttonNames()) {
            EXPECT_EQ(column->buttonRect(name).size(), QSize(28, 28)) << qPrintable(name);
            // Buttons whose action is not there yet add a note after a dash.
            found << column->buttonToolTip(name).section(QStringLiteral(" — "), 0, 0);
        }
        return found;
    };
    const QStringList standard{QStringLiteral("回到画布原点[Ctrl+R]"), QStringLiteral("画布比例放大[Ctrl++]"),
                               QStringLiteral("画布比例缩小[Ctrl+-]")};
    EXPECT_EQ(tips(editor->mapCanvas()), QStringList({QStringLiteral("屏幕联动"), QStringLiteral("1:1分屏"),
                                                      QStringLiteral("1:2分屏"), QStringLiteral("1:3分屏")})
                                             + standard);
    EXPECT_EQ(tips(editor->layoutCanvas()), QStringList{QStringLiteral("实时画布预览")} + standard);
}

TEST_F(MonitorEditTest, DraggingAScreenOnTheLayoutCanvasMovesItAndUndoTakesItBack)
{
    loadTwoOutputsAndTwoScreens(*this);
    open();
    editor->resize(1322, 619);
    OvRenderEditWidget *canvas = editor->layoutCanvas();
    QApplication::processEvents();
    canvas->updateSceneRect();
    const OvMonitorEditWidget::Record screen = recordNamed(QStringLiteral("S2"));
    ASSERT_TRUE(screen && screen->layoutRect);
    OvRenderRectBase *moved = screen->layoutRect;
    const QRectF before = pointRectToQRectF(moved->dstRect());
    const QPoint from = pointRectToQRectF(canvas->mapToWidget(moved->dstRect())).center().toPoint();
    ASSERT_TRUE(canvas->rect().contains(from)) << "the screen is in view";
    const auto send = [canvas](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + QPoint(10 * step, 6 * step), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(40, 24), Qt::LeftButton, Qt::NoButton);

    EXPECT_EQ(canvas->currentRect(), moved) << "the pressed screen becomes current";
    const QRectF after = pointRectToQRectF(moved->dstRect());
    EXPECT_GT(after.left(), before.left());
    EXPECT_GT(after.top(), before.top());
    EXPECT_NEAR(after.width(), before.width(), 0.5) << "a move keeps the size";
    ASSERT_GT(editor->undoStack()->count(), 0) << "the move is one step on the editor's undo stack";
    while (editor->undoStack()->canUndo())
        editor->undoStack()->undo();
    EXPECT_EQ(pointRectToQRectF(moved->dstRect()), before);
}

TEST_F(MonitorEditTest, ARecordCarriesThePasswordOfItsDisplayMachine)
{
    FarMachine machine;
    machine.passwords.setPassword(QStringLiteral("10.0.0.5:abc"), QStringLiteral("s3cret"));
    addOutput(QStringLiteral("Near"), rect(1920, 0, 1920, 1080));
    open();
    EXPECT_EQ(recordNamed(QStringLiteral("Far"))->password, QStringLiteral("s3cret"));
    EXPECT_TRUE(recordNamed(QStringLiteral("Near"))->password.isEmpty());
    editor.reset();
}

// A delete request that arrives while another is handled (here from inside
// the first one's change of the current record) is dropped, not waited for.
TEST_F(MonitorEditTest, ADeleteRequestDuringAnotherIsDropped)
{
    addScreen(QStringLiteral("S1"), rect(0, 0, 960, 1080));
    addScreen(QStringLiteral("S2"), rect(960, 0, 960, 1080));
    open();
    const OvMonitorEditWidget::Record s1 = recordNamed(QStringLiteral("S1"));
    const OvMonitorEditWidget::Record s2 = recordNamed(QStringLiteral("S2"));
    ASSERT_EQ(editor->currentRecord(), s2);
    int nested = 0;
    QObject::connect(editor.get(), &OvMonitorEditWidget::currentRecordChanged, editor.get(), [&] {
        if (editor->listRow(s1) && nested++ == 0) {
            ASSERT_TRUE(clickRow(s1, OvMonitorRowDelegate::DeleteButton));
        }
    });
    ASSERT_TRUE(clickRow(s2, OvMonitorRowDelegate::DeleteButton));
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(s2->state, st_MonitorEditItem::Removed);
    EXPECT_EQ(s1->state, st_MonitorEditItem::Existing) << "the nested request was dropped";
    ASSERT_TRUE(clickRow(s1, OvMonitorRowDelegate::DeleteButton));
    EXPECT_EQ(s1->state, st_MonitorEditItem::Removed) << "a later request is handled";
}

TEST_F(MonitorEditTest, TheCanvasMenuDeletesAndCopiesTheCurrentItem)
{
    addScreen(QStringLiteral("屏幕1"), rect(0, 0, 960, 1080));
    open();
    std::unique_ptr<OvDynamicMenu> menu(editor->createContextMenu());
    menu->refreshItems();
    EXPECT_EQ(menu->title(), QStringLiteral("MonitorEdit"));
    ASSERT_NE(menu->actionOf(1289), nullptr);
    EXPECT_TRUE(editor->isMenuActionVisible(1289));
    EXPECT_TRUE(editor->isMenuActionVisible(1292));
    for (int split : {1281, 1282, 1288, 1293})
        EXPECT_FALSE(editor->isMenuActionVisible(split)) << "a screen is not split" << split;
    // "复制" by the bus, as the menu sends it.
    OvMsgEngine::instance()->sendMessage(1006, 1292, false);
    EXPECT_EQ(editor->recordCount(true), 2);
    EXPECT_EQ(editor->currentRecord()->info.name, QStringLiteral("屏幕2"));
    editor->onDeleteMonitor(-1);   // no such row: nothing
    OvMsgEngine::instance()->sendMessage(1006, 1289, false);
    EXPECT_EQ(editor->recordCount(true), 1);
    EXPECT_FALSE(editor->currentRecord()) << "deleting the current item leaves none current";
    OvMsgEngine::instance()->sendMessage(1006, 1289, false);
    EXPECT_EQ(editor->recordCount(true), 1) << "nothing to delete";
    EXPECT_FALSE(editor->isMenuActionVisible(1289)) << "nothing current to delete";
}
