// The program row's selection as the gestures of its layer rows drive it:
// clicks and Ctrl-clicks, the band across rows, snapping, group moves in
// time and across rows, trims at the edges, duplicating, the clipboard and
// the menus.
#include "TimeLineTestRows.h"

#include "ui/medialibrary/tests/MediaLibraryWidgetsTestSupport.h"

#include "timeline/OvTimeClipboardPack.h"

#include "OvHostProgramRegistry.h"
#include "programs/OvProgramManager.h"

#include "support/OvRecordingStationNetwork.h"
#include "support/OvScopedSetting.h"
#include "smallwidgets/OvMenu.h"

#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

using TimeLineTest::Rows;

namespace {

QList<OvTimeCellItem *> cells(std::initializer_list<OvTimeCellItem *> list) { return QList<OvTimeCellItem *>(list); }

bool sameCells(QList<OvTimeCellItem *> a, QList<OvTimeCellItem *> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The texts and enabled states of the popup menu that opens next, which is
// then closed.
struct MenuSeen
{
    QStringList texts;
    QStringList disabled;
    bool opened = false;
};

void watchNextMenu(MenuSeen *seen)
{
    QTimer::singleShot(0, [seen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        seen->opened = true;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            seen->texts << action->text();
            if (!action->isEnabled())
                seen->disabled << action->text();
        }
        menu->close();
    });
}

struct TimeSelectionTest : MediaLibraryWidgetsTest::LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        registry = std::make_shared<OvHostProgramRegistry>(OvProgramManager::instance()->classMaker());
        OvProgramManager::instance()->setRegistry(registry);
        OvCMD::OvCommandManager::instance()->clearHistory();
    }
    void TearDown() override
    {
        OvProgramManager::instance()->setCurrentFile(nullptr);
        OvProgramManager::instance()->setCurrentControl(nullptr);
        OvProgramManager::instance()->setRegistry(nullptr);
        QApplication::clipboard()->clear();
        LibraryTest::TearDown();
    }
    std::shared_ptr<OvHostProgramRegistry> registry;
};

} // namespace

TEST_F(TimeSelectionTest, ClicksSelectAndCtrlClicksToggle)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 1000, 1000); // x 100 .. 200
    OvTimeFileItem *b = rows.place(0, QStringLiteral("b"), 4000, 1000); // x 400 .. 500
    rows.click(layer, {150, 5});
    EXPECT_EQ(rows.row->currentCell(), a);
    EXPECT_TRUE(sameCells(rows.row->selectedCells(), cells({a})));
    rows.click(layer, {450, 5}, Qt::ControlModifier);
    EXPECT_TRUE(sameCells(rows.row->selectedCells(), cells({a, b})));
    EXPECT_EQ(rows.row->currentCell(), b);
    rows.click(layer, {150, 5}, Qt::ControlModifier);
    EXPECT_TRUE(sameCells(rows.row->selectedCells(), cells({b})));
    EXPECT_EQ(rows.row->currentCell(), b);
    // A click on empty time area clears the selection.
    rows.click(layer, {700, 5});
    EXPECT_TRUE(rows.row->selectedCells().isEmpty());
    EXPECT_EQ(rows.row->currentCell(), nullptr);
    EXPECT_FALSE(rows.row->isBanding()) << "a click ends the band its press began";
}

TEST_F(TimeSelectionTest, AMoveOfThreePixelsIsAClickAndFourPixelsADrag)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 1000, 1000);
    rows.press(layer, {150, 5});
    rows.moveTo(layer, {153, 5});
    rows.release(layer, {153, 5});
    EXPECT_EQ(a->startTime(), 1000) << "3 px moves nothing";
    EXPECT_TRUE(rows.row->isCellSelected(a));
    rows.press(layer, {150, 5});
    rows.moveTo(layer, {152, 7});
    rows.moveTo(layer, {170, 7});
    rows.release(layer, {170, 7});
    // The grab is taken where the drag began (x 152), 520 ms into the cell.
    EXPECT_EQ(a->startTime(), 1180) << "2 + 2 px starts a drag";
}

TEST_F(TimeSelectionTest, TheBandUnionsWithoutCtrlAndTogglesWithIt)
{
    Rows rows(2);
    OvTimeLayerItem *top = rows.layerRow(1);
    OvTimeLayerItem *bottom = rows.layerRow(0);
    OvTimeFileItem *a = rows.place(1, QStringLiteral("a"), 1000, 1000); // top, x 100 .. 200
    OvTimeFileItem *b = rows.place(0, QStringLiteral("b"), 3000, 1000); // bottom, x 300 .. 400
    OvTimeFileItem *c = rows.place(0, QStringLiteral("c"), 6000, 1000); // bottom, x 600 .. 700
    rows.press(top, {50, 5});
    rows.moveTo(top, {60, 8});
    rows.moveTo(top, Rows::onRow(top, bottom, {350, 5}));
    EXPECT_TRUE(sameCells(rows.row->selectedCells(), cells({a, b})));
    rows.moveTo(top, Rows::onRow(top, bottom, {250, 5}));
    EXPECT_TRUE(sameCells(rows.row->selectedCells(), cells({a}))) << "swept back off b";
    rows.release(top, Rows::onRow(top, bottom, {250, 5}));
    EXPECT_FALSE(rows.row->isBanding());
    // With Ctrl the band toggles what it sweeps: a goes, c comes.
    rows.press(bottom, Rows::onRow(bottom, top, {50, 5}), Qt::ControlModifier);
    rows.moveTo(bottom, Rows::onRow(bottom, top, {60, 8}), Qt::ControlModifier);
    rows.moveTo(bottom, {650, 5}, Qt::ControlModifier);
    EXPECT_TRUE(sameCells(rows.row->selectedCells(), cells({b, c})));
    rows.moveTo(bottom, {350, 5}, Qt::ControlModifier);
    EXPECT_TRUE(sameCells(rows.row->selectedCells(), cells({b}))) << "sweeping back off c toggles it back";
    rows.release(bottom, {350, 5}, Qt::ControlModifier);
}

TEST_F(TimeSelectionTest, SnappingTakesTheEarliestEdgeWithinFivePixels)
{
    Rows rows(1);
    rows.place(0, QStringLiteral("a"), 0, 1020);   // ends at x 102
    rows.place(0, QStringLiteral("b"), 1070, 500); // starts at x 107
    int time = 1060;                                // x 106
    EXPECT_TRUE(rows.row->snapTime(time, true));
    EXPECT_EQ(time, 1020) << "the earliest, not the nearest";
    time = 3000;
    EXPECT_FALSE(rows.row->snapTime(time, true));
    EXPECT_EQ(time, 3000);
}

TEST_F(TimeSelectionTest, AGroupMoveStaysInsideTheProgramAndKeepsTheDistances)
{
    Rows rows(1, 10000);
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 1000, 1000);
    OvTimeFileItem *b = rows.place(0, QStringLiteral("b"), 5000, 1000);
    rows.row->selectCell(b, false);
    rows.row->selectCell(a, true);
    ASSERT_EQ(rows.row->currentCell(), a);
    rows.row->moveSelection(-500);
    EXPECT_EQ(a->startTime(), 0);
    EXPECT_EQ(b->startTime(), 4000);
    rows.row->moveSelection(9000);
    EXPECT_EQ(b->endTime(), 10000);
    EXPECT_EQ(a->startTime(), 5000);
}

TEST_F(TimeSelectionTest, MovingToAnotherRowIsAllOrNothing)
{
    Rows rows(3);
    OvTimeFileItem *top = rows.place(2, QStringLiteral("top"), 1000, 1000);
    OvTimeFileItem *middle = rows.place(1, QStringLiteral("middle"), 3000, 1000);
    rows.row->selectCell(middle, false);
    rows.row->selectCell(top, true);
    ASSERT_EQ(rows.row->currentCell(), top);
    // top to the bottom row would put middle below the last row.
    rows.row->moveSelectionToRow(rows.layerRow(0));
    EXPECT_EQ(top->row(), rows.layerRow(2));
    EXPECT_EQ(middle->row(), rows.layerRow(1));
    rows.row->moveSelectionToRow(rows.layerRow(1));
    EXPECT_EQ(top->row(), rows.layerRow(1));
    EXPECT_EQ(middle->row(), rows.layerRow(0));
    EXPECT_EQ(rows.program->getLayer(0)->fileList().size(), 1);
}

TEST_F(TimeSelectionTest, EdgeDragsTrimAndSnapToOtherCellsOnly)
{
    Rows rows(1, 20000);
    OvTimeLayerItem *layer = rows.layerRow(0);
    rows.place(0, QStringLiteral("guide"), 0, 1500);                    // ends at x 150
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 3000, 2000); // x 300 .. 500
    rows.moveTo(layer, {301, 5});
    rows.press(layer, {301, 5});
    rows.moveTo(layer, {297, 5});
    rows.moveTo(layer, {153, 5});
    EXPECT_EQ(a->startTime(), 1500) << "the start snaps to the other cell's end";
    EXPECT_EQ(a->endTime(), 5000);
    rows.moveTo(layer, {-40, 5});
    EXPECT_EQ(a->startTime(), 0) << "never before the program";
    rows.release(layer, {-40, 5});
    // Through the body: an edge reached from an edge keeps the first kind.
    rows.moveTo(layer, {250, 5});
    rows.moveTo(layer, {499, 5});
    rows.press(layer, {499, 5});
    rows.moveTo(layer, {505, 5});
    rows.moveTo(layer, {2500, 5});
    EXPECT_EQ(a->endTime(), 20000) << "the end never passes the program's duration";
    rows.release(layer, {2500, 5});
}

TEST_F(TimeSelectionTest, ACtrlDragDuplicatesAndLeavesTheCopiesBehind)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 1000, 1000, clip->safeId());
    rows.click(layer, {150, 5});
    rows.press(layer, {150, 5}, Qt::ControlModifier);
    rows.moveTo(layer, {160, 5}, Qt::ControlModifier);
    rows.moveTo(layer, {250, 5}, Qt::ControlModifier);
    rows.release(layer, {250, 5}, Qt::ControlModifier);
    const auto files = rows.program->getLayer(0)->fileList();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(a->startTime(), 1900) << "the selection moved (grabbed 600 ms in at x 160)";
    QList<int> starts;
    for (const auto &file : files)
        starts << int(file->currentPlayProperty().offsettime);
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (QList<int>{1000, 1900})) << "the copy stayed where the cell was";
    EXPECT_NE(files.at(0)->guid(), files.at(1)->guid());
}

TEST_F(TimeSelectionTest, PasteMovesTheGroupRenewsGuidsAndRemapsCloneIds)
{
    Rows rows(3);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 3000, 1000, clip->safeId());
    OvTimeFileItem *b = rows.place(1, QStringLiteral("b"), 5000, 1000, clip->safeId());
    for (OvTimeFileItem *cell : {a, b})
        cell->node()->file()->setCloneID(QStringLiteral("{old-clone}"));
    rows.row->selectCell(a, false);
    rows.row->selectCell(b, true);
    rows.row->copySelection();
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(OvTimeClipboardPack::format()));
    // Paste on the top row at x 100 (time 1000): a, the first copied, lands
    // there and b keeps its distance one layer higher, on a new layer.
    OvTimeLayerItem *target = rows.layerRow(2);
    rows.row->pasteAt(target->timeArea()->mapToGlobal(QPoint(100, 5)));
    ASSERT_EQ(rows.program->getLayers().size(), 4);
    ASSERT_EQ(rows.program->getLayer(2)->fileList().size(), 1);
    ASSERT_EQ(rows.program->getLayer(3)->fileList().size(), 1);
    OvProgramFileItem *pastedA = rows.program->getLayer(2)->fileList().first().get();
    OvProgramFileItem *pastedB = rows.program->getLayer(3)->fileList().first().get();
    EXPECT_EQ(pastedA->record().offsettime, 1000);
    EXPECT_EQ(pastedB->record().offsettime, 3000);
    EXPECT_NE(pastedA->guid(), a->node()->file()->guid());
    EXPECT_EQ(pastedA->cloneID(), pastedB->cloneID()) << "clones stay clones of each other";
    EXPECT_NE(pastedA->cloneID(), QStringLiteral("{old-clone}")) << "and of nothing else";
    EXPECT_EQ(rows.row->selectedCells().size(), 2) << "the pasted cells are selected";
    // Near 0 the whole group shifts so that its earliest cell starts at 0.
    Rows::settle();
    rows.row->pasteAt(rows.layerRow(0)->timeArea()->mapToGlobal(QPoint(0, 5)));
    QList<qint64> starts;
    for (const auto &file : rows.program->getLayer(0)->fileList())
        starts << file->record().offsettime;
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (QList<qint64>{0, 3000}));
}

TEST_F(TimeSelectionTest, CutEmptiesTheSelectionAndInstructionsPasteAsInstructions)
{
    Rows rows(1);
    OvTimeControlItem *cue = rows.instruct(0, OvTimeLineLayer::Pause, 2000);
    ASSERT_TRUE(cue);
    rows.row->selectCell(cue, false);
    QTest::keyClick(rows.row, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(rows.row->selectedCells().isEmpty());
    EXPECT_EQ(rows.row->currentCell(), nullptr);
    EXPECT_TRUE(rows.program->getLayer(0)->controlItems().isEmpty());
    rows.row->pasteAt(rows.layerRow(0)->timeArea()->mapToGlobal(QPoint(400, 5)));
    const auto controls = rows.program->getLayer(0)->controlItems();
    ASSERT_EQ(controls.size(), 1);
    EXPECT_EQ(controls.first()->type(), int(OvTimeLineLayer::Pause));
    EXPECT_EQ(controls.first()->offsetTime(), 4000);
    EXPECT_TRUE(rows.program->getLayer(0)->fileList().isEmpty()) << "no program file made of an instruction";
}

TEST_F(TimeSelectionTest, AClipboardFromElsewhereIsCheckedBeforeAnythingIsAdded)
{
    Rows rows(2);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    const QPoint at = rows.layerRow(0)->timeArea()->mapToGlobal(QPoint(100, 5));
    auto filePack = [&clip](const QVariant &layerIndex, const QVariant &offset, const QString &media) {
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        file.setValue(QStringLiteral("guid"), createGuid());
        file.setValue(QStringLiteral("resourceid"), media.isNull() ? clip->safeId() : media);
        file.setValue(QStringLiteral("offsettime"), offset);
        file.setValue(QStringLiteral("playtime"), 1000);
        file.setValue(QStringLiteral("layerIndex"), layerIndex);
        return file;
    };
    struct Case
    {
        const char *what;
        QList<OvDataPack> children;
        const char *reason;
    };
    const QList<Case> cases = {
        {"no cells", {}, "没有复制的单元"},
        {"a huge layer index", {filePack(100000, 0, {})}, ""},
        {"a negative layer index", {filePack(0, 0, {}), filePack(-5, 0, {})}, ""},
        {"a text layer index", {filePack(QStringLiteral("1"), 0, {})}, "整数"},
        {"no offset", {filePack(0, QVariant(), {})}, "整数"},
        {"unknown media", {filePack(0, 0, createGuid())}, "不在媒体库中"},
    };
    for (const Case &c : cases) {
        OvDataPack root;
        for (const OvDataPack &child : c.children)
            root.appendChild(child);
        auto *data = new QMimeData();
        data->setData(OvTimeClipboardPack::format(), OvDataPack::toByteArray(root));
        QApplication::clipboard()->setMimeData(data);
        rows.row->pasteAt(at);
        EXPECT_EQ(rows.program->getLayers().size(), 2) << c.what;
        EXPECT_TRUE(rows.program->getLayer(0)->fileList().isEmpty()) << c.what;
        EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8(c.reason))) << c.what << ": " << QToolTip::text().toStdString();
        EXPECT_FALSE(QToolTip::text().isEmpty()) << c.what;
        QToolTip::hideText();
    }
    auto *garbage = new QMimeData();
    garbage->setData(OvTimeClipboardPack::format(), QByteArray("\x00\x00\x00\x07garbage", 11));
    QApplication::clipboard()->setMimeData(garbage);
    rows.row->pasteAt(at);
    EXPECT_EQ(rows.program->getLayers().size(), 2);
}

TEST_F(TimeSelectionTest, ARightClickOnEmptyTimeClearsTheSelectionAndOpensTheLayerMenu)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 1000, 1000);
    rows.row->selectCell(a, false);
    MenuSeen seen;
    watchNextMenu(&seen);
    rows.press(layer, {600, 5}, Qt::NoModifier, Qt::RightButton);
    rows.release(layer, {600, 5}, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(seen.opened);
    EXPECT_TRUE(rows.row->selectedCells().isEmpty());
    EXPECT_EQ(seen.texts, (QStringList{QStringLiteral("添加图层"), QStringLiteral("插入图层"), QStringLiteral("删除图层"),
                                        QStringLiteral("粘贴"), QStringLiteral("插入指令")}));
    EXPECT_EQ(seen.disabled, QStringList{QStringLiteral("粘贴")}) << "nothing to paste";
    EXPECT_EQ(layer->menuTime(), 6000);
    // Over a cell body the cell menu opens; over an edge none.
    MenuSeen cellMenu;
    watchNextMenu(&cellMenu);
    rows.moveTo(layer, {150, 5});
    rows.press(layer, {150, 5}, Qt::NoModifier, Qt::RightButton);
    rows.release(layer, {150, 5}, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(cellMenu.texts, (QStringList{QStringLiteral("复制"), QStringLiteral("剪切"), QStringLiteral("删除"),
                                            QStringLiteral("插入指令"), QStringLiteral("效果")}));
    MenuSeen edgeMenu;
    watchNextMenu(&edgeMenu);
    rows.moveTo(layer, {101, 5});
    rows.press(layer, {101, 5}, Qt::NoModifier, Qt::RightButton);
    rows.release(layer, {101, 5}, Qt::NoModifier, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_FALSE(edgeMenu.opened);
}

TEST_F(TimeSelectionTest, TheInstructionMenuInsertsAtTheRightClickTime)
{
    Rows rows(1);
    OvTimeLayerItem *layer = rows.layerRow(0);
    struct Case
    {
        const char *entry;
        int kind;
    };
    int x = 100;
    for (const Case &c : {Case{"播放", 3}, Case{"暂停", 1}, Case{"停止", 2}, Case{"跳转", 0}}) {
        MenuSeen seen;
        watchNextMenu(&seen);
        rows.press(layer, {x, 5}, Qt::NoModifier, Qt::RightButton);
        rows.release(layer, {x, 5}, Qt::NoModifier, Qt::RightButton);
        layer->slot_insertCtrl_clicked(QString::fromUtf8(c.entry));
        const auto controls = rows.program->getLayer(0)->controlItems();
        ASSERT_FALSE(controls.isEmpty());
        EXPECT_EQ(controls.last()->type(), c.kind) << c.entry;
        EXPECT_EQ(controls.last()->offsetTime(), x * 10) << c.entry;
        x += 100;
    }
}

TEST_F(TimeSelectionTest, ADeletedCellLeavesEverySelectionAndDropList)
{
    Rows rows(1);
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 1000, 1000);
    OvTimeFileItem *b = rows.place(0, QStringLiteral("b"), 3000, 1000);
    rows.row->selectCell(a, false);
    rows.row->selectCell(b, true);
    rows.row->setDropTargetCell(a);
    OvProgramFileItem *file = a->node()->file();
    ASSERT_TRUE(rows.program->getLayer(0)->removeFile(file));
    EXPECT_TRUE(sameCells(rows.row->selectedCells(), cells({b})));
    EXPECT_EQ(rows.row->dropTargetCell(), nullptr);
    rows.layerRow(0)->timeArea()->grab();
    rows.row->copySelection();
    rows.row->moveSelection(5000);
    EXPECT_EQ(b->startTime(), 5000);
}

TEST_F(TimeSelectionTest, ADragOfManyCellsIsOneUndoAndOneMessagePerCellToThePeers)
{
    Rows rows(2);
    OvScopedSetting sync(QStringLiteral("SyncCommandEnable"), true);
    OvRecordingStationNetwork network;
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    OvTimeLayerItem *layer = rows.layerRow(0);
    QList<OvTimeFileItem *> cells;
    for (int i = 0; i < 3; ++i)
        cells << rows.place(i % 2, QStringLiteral("c%1").arg(i), 1000 + i * 2000, 1000);
    for (OvTimeFileItem *cell : cells)
        rows.row->selectCell(cell, true);
    OvTimeFileItem *grabbed = cells.at(0);
    ASSERT_EQ(grabbed->row(), layer);
    rows.press(layer, {150, 5});
    rows.moveTo(layer, {155, 5});
    for (int x = 160; x <= 250; x += 10)
        rows.moveTo(layer, {x, 5});
    const auto toPeers = [&network] {
        return std::count_if(network.sent.begin(), network.sent.end(),
                             [](const auto &sent) { return sent.forwardingFlags != 0; });
    };
    EXPECT_EQ(toPeers(), 0) << "nothing reaches the peers while the pointer moves";
    rows.release(layer, {250, 5});
    EXPECT_EQ(toPeers(), 3) << "one message per cell";
    EXPECT_EQ(commands->historyCursor(), 1) << "one undo for the drag";
    EXPECT_EQ(cells.at(2)->startTime(), 5950);
    commands->undo();
    EXPECT_EQ(cells.at(0)->startTime(), 1000);
    EXPECT_EQ(cells.at(1)->startTime(), 3000);
    EXPECT_EQ(cells.at(2)->startTime(), 5000);
    EXPECT_EQ(toPeers(), 6) << "the undo reaches the peers too";
    commands->setHistoryRecording(false);
    commands->clearHistory();
}

TEST_F(TimeSelectionTest, TheRowsKeysCopyPasteAndDeleteTheSelection)
{
    Rows rows(1);
    OvMediaItemBase *clip = video(QStringLiteral("clip"));
    OvTimeLayerItem *layer = rows.layerRow(0);
    OvTimeFileItem *a = rows.place(0, QStringLiteral("a"), 1000, 1000, clip->safeId());
    rows.click(layer, {150, 5});
    QTest::keyClick(rows.row, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(OvTimeClipboardPack::format()));
    QCursor::setPos(layer->timeArea()->mapToGlobal(QPoint(500, 5)));
    QTest::keyClick(rows.row, Qt::Key_V, Qt::ControlModifier);
    QList<qint64> starts;
    for (const auto &file : rows.program->getLayer(0)->fileList())
        starts << file->record().offsettime;
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (QList<qint64>{1000, 5000})) << "pasted at the pointer";
    ASSERT_EQ(rows.row->selectedCells().size(), 1);
    EXPECT_NE(rows.row->selectedCells().first(), a) << "the pasted cell is the selection";
    QTest::keyClick(rows.row, Qt::Key_Delete);
    ASSERT_EQ(rows.program->getLayer(0)->fileList().size(), 1);
    EXPECT_EQ(rows.program->getLayer(0)->fileList().first()->guid(), a->node()->file()->guid());
}
