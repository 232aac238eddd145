// Paste into the table view: the own format, HTML and tab-separated text,
// where they land, what they keep, how the table grows and the cell limit.
#include "TableTestSupport.h"

#include "smallwidgets/OvMenu.h"
#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>

using TableTestSupport::rolesAt;
using TableTestSupport::selectBlock;
using TableTestSupport::textAt;

namespace OvTablePasteTesting {

QModelIndex cell(OvTableView &view, int row, int column)
{
    return view.tableModel()->index(row, column);
}

void putOnClipboard(QMimeData *mime)
{
    QApplication::clipboard()->setMimeData(mime);
}

const char twoByTwoHtml[] = "<table><tr><td rowspan=2 colspan=2><b style='color:red'>big</b></td><td>c</td></tr>"
                            "<tr><td>f</td></tr><tr><td>g</td><td>h</td><td>i</td></tr></table>";

} // namespace OvTablePasteTesting

TEST(OvTablePaste, TextLandsAtTheSelectionKeepsStylesAndJoinsTheSelection)
{
    using namespace OvTablePasteTesting;
    OvTableView view;
    view.tableModel()->cells.insert(cell(view, 1, 1), TableTestSupport::styledRoles("old"));
    view.startUndoRecording();
    selectBlock(view, 1, 1, 1, 1);
    auto *mime = new QMimeData;
    mime->setText(QStringLiteral("a\tb\nc\td\n"));
    putOnClipboard(mime);
    view.paste();
    EXPECT_EQ(textAt(view, 1, 1), "a");
    EXPECT_EQ(textAt(view, 1, 2), "b");
    EXPECT_EQ(textAt(view, 2, 1), "c");
    EXPECT_EQ(textAt(view, 2, 2), "d");
    OvTableRoleMap kept = TableTestSupport::styledRoles("a");
    EXPECT_EQ(rolesAt(view, 1, 1), kept) << "fonts and colours stay";
    const QItemSelectionRange selected = view.selectionRange();
    EXPECT_EQ(QRect(selected.left(), selected.top(), selected.width(), selected.height()), QRect(1, 1, 2, 2));
    EXPECT_EQ(TableTestSupport::undoSteps(view), 1);
    view.undoStack()->undo();
    EXPECT_EQ(textAt(view, 1, 1), "old") << "a paste is one undo step";
    EXPECT_TRUE(textAt(view, 2, 2).isEmpty());
}

TEST(OvTablePaste, TheTableGrowsToTheBlockWithinTheCellLimit)
{
    using namespace OvTablePasteTesting;
    const QString threeByThree = QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t9\n");
    const struct
    {
        const char *name;
        QString text;
        int row, column;
        bool pasted;
        int rows, columns;
    } cases[] = {
        {"3 x 3 at the corner", threeByThree, 0, 0, true, 10, 8},
        {"3 x 3 at row 9", threeByThree, 9, 0, true, 12, 8},
        {"four fields at column 6", QStringLiteral("a\tb\tc\td"), 0, 6, true, 10, 10},
        {"41 x 50 at the corner", QStringLiteral("x"), 40, 49, false, 10, 8},
        {"40 x 50 at the corner", QStringLiteral("x"), 39, 49, true, 40, 50},
        {"no lines", QStringLiteral(""), 0, 0, false, 10, 8},
    };
    for (const auto &c : cases) {
        OvTableView view;
        view.startUndoRecording();
        OvDialogAutoAnswer tips;
        if (!c.pasted && !c.text.isEmpty())
            tips.clickButton(QStringLiteral("确认"));
        const QSize size = view.pasteText(c.text, cell(view, c.row, c.column));
        EXPECT_EQ(size.isValid(), c.pasted) << c.name;
        EXPECT_EQ(view.rowCount(), c.rows) << c.name;
        EXPECT_EQ(view.columnCount(), c.columns) << c.name;
        EXPECT_EQ(tips.pending(), 0) << c.name << ": the refusal is told";
        EXPECT_EQ(tips.timedOut(), 0) << c.name;
        EXPECT_EQ(TableTestSupport::undoSteps(view), c.pasted ? 1 : 0) << c.name << ": a refusal is no step";
    }
}

TEST(OvTablePaste, HtmlSpansBecomeMergedBlocksAndCellsHoldTextOnly)
{
    using namespace OvTablePasteTesting;
    OvTableView view;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            view.tableModel()->cells.insert(cell(view, row, column), TableTestSupport::styledRoles("styled"));
    view.tableModel()->cells.insert(cell(view, 2, 2), TableTestSupport::styledRoles("hidden before"));
    view.setSpanRect(QRect(3, 2, 2, 2));
    const_cast<QList<QRect> &>(view.spanList()).append(QRect(3, 2, 2, 2));
    view.startUndoRecording();
    const QSize size = view.pasteHtml(QString::fromUtf8(twoByTwoHtml), cell(view, 1, 1));
    EXPECT_EQ(size, QSize(3, 3));
    EXPECT_EQ(view.spanList(), QList<QRect>{QRect(1, 1, 2, 2)}) << "the block met by the paste is split first";
    EXPECT_EQ(view.rowSpan(1, 1), 2);
    EXPECT_EQ(view.columnSpan(1, 1), 2);
    EXPECT_EQ(rolesAt(view, 1, 1), (OvTableRoleMap{{Qt::DisplayRole, QStringLiteral("big")}}))
        << "no look of the HTML is taken over, and the cell's own is gone";
    EXPECT_EQ(textAt(view, 2, 2), "hidden before") << "a covered cell keeps its content";
    EXPECT_EQ(textAt(view, 1, 3), "c");
    EXPECT_EQ(textAt(view, 2, 3), "f");
    EXPECT_EQ(textAt(view, 3, 3), "i");
    EXPECT_EQ(rolesAt(view, 3, 3).size(), 1);
    EXPECT_EQ(rolesAt(view, 0, 0), TableTestSupport::styledRoles("styled")) << "outside the block nothing changes";
    EXPECT_EQ(TableTestSupport::undoSteps(view), 1);

    const struct
    {
        QString html;
        const char *why;
    } nothing[] = {
        {QStringLiteral("<p>no table</p>"), "without a table"},
        {QStringLiteral("<p>first</p><table><tr><td>x</td></tr></table>"), "a table after text still counts"},
    };
    EXPECT_FALSE(view.pasteHtml(nothing[0].html, cell(view, 0, 0)).isValid()) << nothing[0].why;
    EXPECT_TRUE(view.pasteHtml(nothing[1].html, cell(view, 0, 0)).isValid()) << nothing[1].why;
}

TEST(OvTablePaste, HtmlOfTwoMillionCharactersIsRefusedAsTooLarge)
{
    using namespace OvTablePasteTesting;
    OvTableView view;
    view.startUndoRecording();
    const QString prefix = QStringLiteral("<table><tr><td>x</td></tr></table><p>");
    const QString huge = prefix + QString(OvTableView::maxHtmlLength - prefix.size(), QLatin1Char('y'));
    OvDialogAutoAnswer tips;
    QString told;
    TableTestSupport::confirmTip(tips, &told);
    EXPECT_FALSE(view.pasteHtml(huge, cell(view, 0, 0)).isValid());
    EXPECT_EQ(tips.answered(), 1);
    EXPECT_TRUE(told.contains(QStringLiteral("内容过大，无法导入！！"))) << qPrintable(told);
    EXPECT_TRUE(textAt(view, 0, 0).isEmpty());
    EXPECT_EQ(TableTestSupport::undoSteps(view), 0);
}

TEST(OvTablePaste, OwnCopiesReproduceEveryRoleAndSpanAndArePreferred)
{
    using namespace OvTablePasteTesting;
    OvTableView view;
    view.tableModel()->cells.insert(cell(view, 0, 0), TableTestSupport::styledRoles("merged"));
    view.tableModel()->cells.insert(cell(view, 2, 1), TableTestSupport::styledRoles("below"));
    view.setSpanRect(QRect(0, 0, 2, 2));
    const_cast<QList<QRect> &>(view.spanList()).append(QRect(0, 0, 2, 2));
    view.startUndoRecording();
    selectBlock(view, 0, 0, 3, 2);
    view.copySelection();
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied->hasFormat(QString::fromLatin1(OvTableView::copyFormat)));
    ASSERT_TRUE(copied->hasHtml() && copied->hasText());
    view.updateMenuItems();
    EXPECT_TRUE(qobject_cast<QAction *>(view.contextMenu()->itemObject(QStringLiteral("粘贴")))->isEnabled())
        << "a block is selected and the clipboard holds cells";
    selectBlock(view, 5, 4, 1, 1);
    view.paste();
    EXPECT_EQ(rolesAt(view, 5, 4), TableTestSupport::styledRoles("merged")) << "every role, not the HTML's text only";
    EXPECT_EQ(rolesAt(view, 7, 5), TableTestSupport::styledRoles("below"));
    EXPECT_EQ(view.spanList(), (QList<QRect>{QRect(0, 0, 2, 2), QRect(4, 5, 2, 2)}));
    EXPECT_EQ(view.rowSpan(5, 4), 2);
    EXPECT_EQ(TableTestSupport::undoSteps(view), 1);

    const QByteArray own = copied->data(QString::fromLatin1(OvTableView::copyFormat));
    OvDialogAutoAnswer tips;
    tips.clickButton(QStringLiteral("确认"));
    EXPECT_FALSE(view.pasteCells(own, cell(view, 40, 48)).isValid()) << "43 x 50 at the corner is past the limit";
    EXPECT_EQ(tips.answered(), 1);
    EXPECT_FALSE(view.pasteCells(QByteArray("junk"), cell(view, 0, 0)).isValid());
    EXPECT_FALSE(view.pasteCells(own.left(own.size() - 3), cell(view, 0, 0)).isValid()) << "cut bytes";
    EXPECT_EQ(TableTestSupport::undoSteps(view), 1) << "refused pastes add no step";
    EXPECT_EQ(view.rowCount(), 10);
}
