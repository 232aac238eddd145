// The table view: structure edits with their sizes and merged blocks, merge
// and split, undo steps, copy and cut on the clipboard, the keys, the menu
// and the input method.
#include "TableTestSupport.h"

#include "features/table/OvTableCopyData.h"
#include "smallwidgets/OvMenu.h"

#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using TableTestSupport::makeCurrent;
using TableTestSupport::selectBlock;
using TableTestSupport::setText;
using TableTestSupport::textAt;

namespace OvTableViewTesting {

// Texts "r<row>" in column 0 and a height of 20 + row on every row.
void numberRows(OvTableView &view)
{
    for (int row = 0; row < view.rowCount(); ++row) {
        setText(view, row, 0, QStringLiteral("r%1").arg(row));
        view.setRowHeight(row, 20 + row);
    }
}

bool menuItemEnabled(OvTableView &view, const char *label)
{
    view.updateMenuItems();
    auto *action = qobject_cast<QAction *>(view.contextMenu()->itemObject(QString::fromUtf8(label)));
    return action && action->isEnabled();
}

} // namespace OvTableViewTesting

TEST(OvTableViewStructure, InsertingARowMovesCellsHeightsAndTheCurrentCell)
{
    using namespace OvTableViewTesting;
    OvTableView view;
    numberRows(view);
    makeCurrent(view, 2, 0);
    QSignalSpy counts(&view, &OvTableView::rowCountChanged_s);
    ASSERT_TRUE(view.insertRowBeside(true));
    EXPECT_EQ(view.rowCount(), 11);
    EXPECT_TRUE(textAt(view, 2, 0).isEmpty());
    EXPECT_EQ(view.rowHeight(2), 30) << "the new row takes the default height";
    for (int row = 3; row <= 10; ++row) {
        EXPECT_EQ(textAt(view, row, 0), QStringLiteral("r%1").arg(row - 1));
        EXPECT_EQ(view.rowHeight(row), 20 + row - 1);
    }
    EXPECT_EQ(view.rowHeight(1), 21);
    EXPECT_EQ(view.currentIndex().row(), 3) << "the same content stays current";
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0], (QList<QVariant>{10, 11}));

    makeCurrent(view, 10, 0);
    ASSERT_TRUE(view.insertRowBeside(false));
    EXPECT_EQ(view.rowCount(), 12);
    EXPECT_EQ(textAt(view, 10, 0), "r9");
    EXPECT_TRUE(textAt(view, 11, 0).isEmpty());
}

TEST(OvTableViewStructure, MergedBlocksGrowMoveAndShrinkWithRows)
{
    struct Case {
        const char *what;
        std::function<void(OvTableView &)> edit;
        QList<QRect> spans;
    };
    const QRect rows1to3(0, 1, 1, 3);
    const Case cases[] = {
        {"insert after row 1 grows it", [](OvTableView &v) { makeCurrent(v, 1, 0); v.insertRowBeside(false); },
         {QRect(0, 1, 1, 4)}},
        {"insert before row 1 moves it", [](OvTableView &v) { makeCurrent(v, 1, 0); v.insertRowBeside(true); },
         {QRect(0, 2, 1, 3)}},
        {"delete row 0 moves it up", [](OvTableView &v) { v.deleteRow(0); }, {QRect(0, 0, 1, 3)}},
        {"delete row 2 shrinks it", [](OvTableView &v) { v.deleteRow(2); }, {QRect(0, 1, 1, 2)}},
        {"delete row 1 shrinks it from the top", [](OvTableView &v) { v.deleteRow(1); }, {QRect(0, 1, 1, 2)}},
        {"insert a column before it moves it", [](OvTableView &v) { makeCurrent(v, 0, 0); v.insertColumnBeside(true); },
         {QRect(1, 1, 1, 3)}},
        {"delete its only column drops it", [](OvTableView &v) { v.deleteColumn(0); }, {}},
    };
    for (const Case &c : cases) {
        OvTableView view;
        setText(view, 1, 0, QStringLiteral("block"));
        selectBlock(view, 1, 0, 3, 1);
        view.mergeOrSplit();
        ASSERT_EQ(view.spanList(), QList<QRect>{rows1to3});
        c.edit(view);
        EXPECT_EQ(view.spanList(), c.spans) << c.what;
        for (const QRect &span : c.spans) {
            EXPECT_EQ(view.rowSpan(span.y(), span.x()), span.height()) << c.what;
            EXPECT_EQ(textAt(view, span.y(), span.x()), "block") << c.what << ": the block keeps its content";
        }
    }
}

TEST(OvTableViewStructure, DeletingTheFirstRowOfASingleRowBlockDropsItAndLeavesTheRowBelow)
{
    OvTableView view;
    setText(view, 1, 0, QStringLiteral("wide"));
    setText(view, 2, 1, QStringLiteral("below"));
    selectBlock(view, 1, 0, 1, 3);
    view.mergeOrSplit();
    view.deleteRow(1);
    EXPECT_TRUE(view.spanList().isEmpty());
    EXPECT_EQ(textAt(view, 1, 1), "below");
    EXPECT_TRUE(textAt(view, 1, 0).isEmpty());

    // The second column of a two-column block: one cell is left in the list.
    OvTableView narrow;
    selectBlock(narrow, 0, 0, 1, 2);
    narrow.mergeOrSplit();
    narrow.deleteColumn(1);
    EXPECT_EQ(narrow.spanList(), QList<QRect>{QRect(0, 0, 1, 1)});
    EXPECT_EQ(narrow.columnSpan(0, 0), 1);
}

TEST(OvTableViewStructure, DeletingSelectedRowsIsOneStepAndNeverRemovesTheLastRow)
{
    using namespace OvTableViewTesting;
    OvTableView view;
    numberRows(view);
    view.startUndoRecording();
    QSignalSpy counts(&view, &OvTableView::rowCountChanged_s);
    selectBlock(view, 2, 0, 3, 2);
    view.deleteSelectedRows();
    EXPECT_EQ(view.rowCount(), 7);
    EXPECT_EQ(textAt(view, 2, 0), "r5");
    EXPECT_EQ(view.rowHeight(2), 25);
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0], (QList<QVariant>{10, 7}));
    EXPECT_EQ(TableTestSupport::undoSteps(view), 1);

    selectBlock(view, 0, 0, 7, 8);
    view.deleteSelectedRows();
    selectBlock(view, 0, 0, 1, 8);
    view.deleteSelectedColumns();
    EXPECT_EQ(view.rowCount(), 1) << "a block of every row deletes all but one";
    EXPECT_EQ(view.columnCount(), 1);
    EXPECT_FALSE(menuItemEnabled(view, "删除行"));
    EXPECT_FALSE(menuItemEnabled(view, "删除列"));
    const int steps = TableTestSupport::undoSteps(view);
    view.deleteSelectedRows();
    EXPECT_EQ(TableTestSupport::undoSteps(view), steps) << "nothing to delete adds no step";
    EXPECT_FALSE(view.renderTable().isNull());
}

TEST(OvTableViewStructure, AnInsertionPastTwoThousandCellsIsRefusedWithATip)
{
    TableTestSupport::ensureInvoker();
    OvTableView view;
    view.setColumnCount(50);
    view.setRowCount(40);
    view.startUndoRecording();
    makeCurrent(view, 0, 0);
    OvDialogAutoAnswer tips;
    tips.clickButton(QStringLiteral("确认"));
    EXPECT_FALSE(view.insertRowBeside(true));
    tips.clickButton(QStringLiteral("确认"));
    EXPECT_FALSE(view.insertColumnBeside(false));
    EXPECT_EQ(tips.answered(), 2);
    EXPECT_EQ(tips.timedOut(), 0);
    EXPECT_EQ(view.rowCount(), 40);
    EXPECT_EQ(view.columnCount(), 50);
    EXPECT_EQ(TableTestSupport::undoSteps(view), 0) << "a refused insertion is no undo step";
    view.setColumnCount(48);
    makeCurrent(view, 0, 0); // a count change ends the current cell
    EXPECT_TRUE(view.insertRowBeside(true)) << "41 x 48 is within the limit";
}

TEST(OvTableViewOperations, MergeTakesTheFirstTextAndPressingAgainSplits)
{
    OvTableView view;
    setText(view, 3, 2, QStringLiteral("third"));
    view.tableModel()->setData(view.tableModel()->index(3, 2), QBrush(Qt::red), Qt::BackgroundRole);
    view.tableModel()->setData(view.tableModel()->index(1, 2), QBrush(Qt::blue), Qt::BackgroundRole);
    selectBlock(view, 1, 2, 3, 2);
    view.mergeOrSplit();
    EXPECT_EQ(view.spanList(), QList<QRect>{QRect(2, 1, 2, 3)});
    EXPECT_EQ(view.rowSpan(1, 2), 3);
    EXPECT_EQ(view.columnSpan(1, 2), 2);
    EXPECT_EQ(textAt(view, 1, 2), "third");
    EXPECT_EQ(view.tableModel()->data(view.tableModel()->index(1, 2), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_EQ(view.tableModel()->cells.size(), 1) << "the other cells lose content and styles";
    EXPECT_EQ(view.spanAt(view.tableModel()->index(1, 2)), 3);
    EXPECT_EQ(view.spanAt(view.tableModel()->index(2, 3)), 2);
    EXPECT_EQ(view.spanAt(view.tableModel()->index(0, 0)), 1);

    selectBlock(view, 1, 2, 1, 1);
    view.mergeOrSplit();
    EXPECT_TRUE(view.spanList().isEmpty());
    EXPECT_EQ(view.rowSpan(1, 2), 1);
    EXPECT_EQ(textAt(view, 1, 2), "third") << "a split keeps the content";

    // No text anywhere: the first cell keeps an empty role map.
    selectBlock(view, 5, 0, 2, 2);
    view.tableModel()->setData(view.tableModel()->index(5, 0), QBrush(Qt::green), Qt::BackgroundRole);
    view.mergeOrSplit();
    EXPECT_TRUE(TableTestSupport::rolesAt(view, 5, 0).isEmpty());
    EXPECT_TRUE(view.tableModel()->cells.contains(view.tableModel()->index(5, 0)));
}

TEST(OvTableViewOperations, EditsAreUndoneStepByStepUpToTwenty)
{
    OvTableView view;
    const QByteArray original = view.tableBytes();
    view.startUndoRecording();
    EXPECT_EQ(TableTestSupport::undoSteps(view), 0);
    for (int i = 0; i < 10; ++i) {
        selectBlock(view, i % 10, 0, 1, 1);
        view.applyToSelection([i](OvTableModel *model, const QModelIndex &index) {
            model->setData(index, QStringLiteral("edit %1").arg(i), Qt::DisplayRole);
        });
    }
    EXPECT_EQ(TableTestSupport::undoSteps(view), 10);
    for (int i = 0; i < 10; ++i)
        view.undoStack()->undo();
    EXPECT_EQ(view.tableBytes(), original);
    view.undoStack()->redo();
    EXPECT_EQ(textAt(view, 0, 0), "edit 0");
    selectBlock(view, 5, 5, 1, 1);
    view.clearSelectedText();
    EXPECT_TRUE(view.undoStack()->isAtNewest()) << "a new edit drops the redo steps";

    for (int i = 0; i < 25; ++i)
        view.setDefaultColumnWidth(40 + i);
    EXPECT_EQ(TableTestSupport::undoSteps(view), 20);
    for (int i = 0; i < 30; ++i)
        view.undoStack()->undo();
    EXPECT_EQ(view.defaultColumnWidth(), 40 + 4) << "only the last twenty steps are kept";

    view.selectionModel()->clearSelection();
    const int before = TableTestSupport::undoSteps(view);
    view.applyToSelection([](OvTableModel *, const QModelIndex &) {});
    EXPECT_EQ(TableTestSupport::undoSteps(view), before) << "nothing selected, no step";
}

TEST(OvTableViewOperations, CountsKeepHiddenCellsAndTheGridColourIsTheStyleSheet)
{
    OvTableView view;
    setText(view, 8, 1, QStringLiteral("hidden"));
    QSignalSpy counts(&view, &OvTableView::rowCountChanged_s);
    view.setRowCount(5);
    EXPECT_EQ(view.rowCount(), 5);
    view.setRowCount(10);
    EXPECT_EQ(textAt(view, 8, 1), "hidden");
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0], (QList<QVariant>{10, 5}));
    view.setGridColor(QColor(12, 34, 56));
    EXPECT_EQ(view.styleSheet(), QStringLiteral("gridline-color: rgb(12,34,56);"));
}

TEST(OvTableViewClipboard, CopyPutsTextHtmlPictureAndTheOwnFormat)
{
    TableTestSupport::ensureInvoker();
    OvTableView view;
    const char *texts[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i)
        setText(view, 1 + i / 3, 2 + i % 3, QString::fromLatin1(texts[i]));
    selectBlock(view, 1, 3, 2, 2);
    view.mergeOrSplit(); // wholly inside the copied block, keeps "b"
    selectBlock(view, 0, 0, 1, 2);
    view.mergeOrSplit(); // sticks out of it
    selectBlock(view, 1, 2, 2, 3);
    view.copySelection();
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), QStringLiteral("a\tb\t\nd\t\t\n")) << "merged-away cells copy empty";
    OvTableCopyData copied;
    ASSERT_TRUE(OvTableCopyData::fromBytes(mime->data(OvTableView::copyFormat), copied));
    EXPECT_EQ(copied.rowCount(), 2);
    EXPECT_EQ(copied.columnCount(), 3);
    EXPECT_EQ(copied.spans, QList<QRect>{QRect(1, 0, 2, 2)}) << "relative to the block, the outside one left out";
    EXPECT_TRUE(mime->html().contains(QStringLiteral("colspan=\"2\"")));
    EXPECT_FALSE(mime->html().contains(QStringLiteral("charset")));
    const QImage picture = qvariant_cast<QImage>(mime->imageData());
    EXPECT_EQ(picture.size(), QSize(3 * 80, 2 * 30)) << "the block's size";

    // Plain texts a to f give the classic tab-separated form.
    OvTableView plain;
    for (int i = 0; i < 6; ++i)
        setText(plain, i / 3, i % 3, QString::fromLatin1(texts[i]));
    selectBlock(plain, 0, 0, 2, 3);
    QTest::keyClick(&plain, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\tb\tc\nd\te\tf\n"));
}

TEST(OvTableViewClipboard, CutEmptiesTheBlockSplitsItsMergesAndOneUndoBringsThemBack)
{
    OvTableView view;
    view.tableModel()->cells.insert(view.tableModel()->index(1, 1), TableTestSupport::styledRoles("s"));
    selectBlock(view, 1, 1, 2, 2);
    view.mergeOrSplit();
    view.startUndoRecording();
    const QByteArray before = view.tableBytes();
    selectBlock(view, 2, 0, 2, 2); // half covers the merged block
    view.cutSelection();
    EXPECT_TRUE(view.spanList().isEmpty());
    EXPECT_EQ(view.rowSpan(1, 1), 1);
    EXPECT_TRUE(TableTestSupport::rolesAt(view, 1, 1).size() == 6) << "a cell outside the block keeps its roles";
    EXPECT_TRUE(TableTestSupport::rolesAt(view, 2, 1).isEmpty());
    EXPECT_EQ(view.tableModel()->data(view.tableModel()->index(2, 1), Qt::TextAlignmentRole).toInt(), 132);
    EXPECT_EQ(TableTestSupport::undoSteps(view), 1);
    view.undoStack()->undo();
    EXPECT_EQ(view.tableBytes(), before);
    EXPECT_EQ(view.rowSpan(1, 1), 2);
}

TEST(OvTableViewKeys, DeleteClearsTextsButNotWithControlAndUndoKeysWork)
{
    OvTableView view;
    view.tableModel()->cells.insert(view.tableModel()->index(0, 0), TableTestSupport::styledRoles("x"));
    view.startUndoRecording();
    selectBlock(view, 0, 0, 1, 1);
    QTest::keyClick(&view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(textAt(view, 0, 0), "x");
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_TRUE(textAt(view, 0, 0).isEmpty());
    EXPECT_EQ(TableTestSupport::rolesAt(view, 0, 0).size(), 6) << "styles stay";
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(textAt(view, 0, 0), "x");
    QTest::keyClick(&view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(textAt(view, 0, 0).isEmpty());
}

TEST(OvTableViewKeys, TheMenuFollowsTheTableAndPasteIsOff)
{
    using namespace OvTableViewTesting;
    OvTableView view;
    view.startUndoRecording();
    EXPECT_FALSE(menuItemEnabled(view, "撤销"));
    EXPECT_FALSE(menuItemEnabled(view, "重做"));
    EXPECT_FALSE(menuItemEnabled(view, "粘贴"));
    EXPECT_TRUE(menuItemEnabled(view, "删除行"));
    EXPECT_TRUE(menuItemEnabled(view, "复制"));
    makeCurrent(view, 0, 0);
    view.runMenuItem(QStringLiteral("后插入列"));
    EXPECT_EQ(view.columnCount(), 9);
    EXPECT_TRUE(menuItemEnabled(view, "撤销"));
    view.runMenuItem(QStringLiteral("撤销"));
    EXPECT_EQ(view.columnCount(), 8);
    EXPECT_TRUE(menuItemEnabled(view, "重做"));
    view.runMenuItem(QStringLiteral("no such item"));
    QStringList texts;
    for (QAction *action : view.contextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text() + action->shortcut().toString());
    EXPECT_EQ(texts.join(QLatin1Char(' ')),
              QStringLiteral("复制Ctrl+C 粘贴Ctrl+V 剪切Ctrl+X | 撤销Ctrl+Z 重做Ctrl+Y | 前插入行 后插入行 前插入列 后插入列 | 删除行 删除列"));
}

TEST(OvTableViewKeys, TheInputMethodReplacesTheTextAsOneUndoStep)
{
    OvTableView view;
    setText(view, 2, 2, QStringLiteral("old"));
    view.startUndoRecording();
    makeCurrent(view, 2, 2);
    QInputMethodEvent typed(QString(), {});
    typed.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(&view, &typed);
    EXPECT_EQ(textAt(view, 2, 2), QStringLiteral("中文"));
    EXPECT_EQ(TableTestSupport::undoSteps(view), 1);
    view.undoStack()->undo();
    EXPECT_EQ(textAt(view, 2, 2), "old");
}
