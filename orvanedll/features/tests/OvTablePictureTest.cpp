// The table picture: its size and grid lines, the grid colour, merged
// blocks without inner lines, and no dependence on scrolling or selection.
#include "TableTestSupport.h"

#include "features/table/OvHeaderView.h"
#include "features/table/OvTableDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QSignalSpy>
#include <QScrollBar>
#include <QStyleOptionViewItem>

namespace OvTablePictureTesting {

bool isGrid(const QImage &picture, int x, int y, const QColor &grid)
{
    return picture.pixelColor(x, y) == grid;
}

} // namespace OvTablePictureTesting

TEST(OvTablePicture, ANewTableIs641By301WithLinesEveryCell)
{
    using OvTablePictureTesting::isGrid;
    OvTableView view;
    const QImage picture = view.renderTable();
    ASSERT_EQ(picture.size(), QSize(641, 301));
    for (int y = 0; y <= 300; y += 30)
        for (int x : {5, 333, 640})
            EXPECT_TRUE(isGrid(picture, x, y, Qt::white)) << x << "," << y;
    for (int x = 0; x <= 640; x += 80)
        for (int y : {7, 151, 300})
            EXPECT_TRUE(isGrid(picture, x, y, Qt::white)) << x << "," << y;
    EXPECT_EQ(picture.pixelColor(40, 15), QColor(Qt::black)) << "inside a cell: the black ground";

    view.setGridColor(Qt::red);
    const QImage red = view.renderTable();
    EXPECT_EQ(red.pixelColor(80, 100), QColor(Qt::red));
    EXPECT_EQ(red.pixelColor(300, 60), QColor(Qt::red));
}

TEST(OvTablePicture, AMergedBlockIsOneCellWithoutInnerLines)
{
    OvTableView view;
    TableTestSupport::selectBlock(view, 1, 1, 2, 2);
    view.mergeOrSplit();
    const QImage picture = view.renderTable();
    EXPECT_EQ(picture.pixelColor(160, 45), QColor(Qt::black)) << "no line between the merged columns";
    EXPECT_EQ(picture.pixelColor(120, 60), QColor(Qt::black)) << "no line between the merged rows";
    EXPECT_EQ(picture.pixelColor(80, 45), QColor(Qt::white)) << "the block's own border stays";
    EXPECT_EQ(picture.pixelColor(240, 45), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(120, 90), QColor(Qt::white));
}

TEST(OvTablePicture, ScrollingAndSelectingDoNotChangeThePicture)
{
    OvTableView view;
    view.resize(200, 150);
    TableTestSupport::setText(view, 0, 0, QStringLiteral("文字"));
    const QImage plain = view.renderTable();
    view.show();
    view.horizontalScrollBar()->setValue(3);
    view.verticalScrollBar()->setValue(4);
    TableTestSupport::selectBlock(view, 0, 0, 10, 8);
    EXPECT_EQ(view.renderTable(), plain);
}

TEST(OvTablePicture, CellsKeepTheirColoursAndAFreshCellIsCentredEverywhere)
{
    OvTableView view;
    OvTableModel *model = view.tableModel();
    const QModelIndex red = model->index(0, 0);
    model->setData(red, QBrush(Qt::red), Qt::BackgroundRole);
    view.selectionModel()->select(red, QItemSelectionModel::ClearAndSelect);
    QImage cell(80, 30, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    QStyleOptionViewItem option;
    option.rect = cell.rect();
    option.state = QStyle::State_Selected | QStyle::State_Enabled;
    view.itemDelegate()->paint(&painter, option, red);
    painter.end();
    const QColor seen = cell.pixelColor(2, 2);
    EXPECT_GT(seen.red(), 180) << "red under the translucent blue, not the style's selection colour";
    EXPECT_GT(seen.blue(), 90);

    // A fresh cell: centred in the model, the editor and so for the form.
    const QModelIndex fresh = model->index(4, 4);
    EXPECT_EQ(model->data(fresh, Qt::TextAlignmentRole).toInt(), 132);
    QWidget parent;
    std::unique_ptr<QWidget> editor(view.itemDelegate()->createEditor(&parent, QStyleOptionViewItem(), fresh));
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(int(line->alignment()), 132);
    EXPECT_EQ(line->styleSheet(),
              QStringLiteral("color: rgb(255,255,255);background-color: rgb(0, 0, 0);font:12pt \"宋体\";"));
}

TEST(OvTableDelegate, TheEditorTakesTheCellsLookAndEachCommitAnnouncesItselfFirst)
{
    TableTestSupport::ensureInvoker();
    OvTableView view;
    OvTableModel *model = view.tableModel();
    const QModelIndex cell = model->index(1, 1);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(20);
    font.setItalic(true);
    model->setData(cell, font, Qt::FontRole);
    model->setData(cell, QBrush(QColor(10, 20, 30)), Qt::BackgroundRole);
    model->setData(cell, QBrush(QColor(200, 210, 220)), Qt::ForegroundRole);
    model->setData(cell, QStringLiteral("before"), Qt::DisplayRole);
    auto *delegate = qobject_cast<OvTableDelegate *>(view.itemDelegate());
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate->createEditor(&parent, QStyleOptionViewItem(), cell));
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->styleSheet(),
              QStringLiteral("color: rgb(200,210,220);background-color: rgb(10, 20, 30);font:20pt \"宋体\";"));
    delegate->setEditorData(line, cell);
    EXPECT_EQ(line->text(), "before");
    line->selectAll();
    QCoreApplication::processEvents();
    EXPECT_FALSE(line->hasSelectedText()) << "the editor opens without its text selected";

    int announced = 0;
    QString textWhenAnnounced;
    QObject::connect(delegate, &OvTableDelegate::beforeEditDone, [&] {
        ++announced;
        textWhenAnnounced = model->data(cell, Qt::DisplayRole).toString();
    });
    line->setText(QStringLiteral("after"));
    delegate->setModelData(line, model, cell);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(textWhenAnnounced, "before");
    EXPECT_EQ(model->data(cell, Qt::DisplayRole).toString(), "after");
}

TEST(OvTableDelegate, WrapIsPerCell)
{
    OvTableView view;
    view.setColumnWidth(0, 60);
    view.setRowHeight(0, 80);
    view.setRowHeight(1, 80);
    OvTableModel *model = view.tableModel();
    const QString longText = QStringLiteral("wordy wordy");
    model->setData(model->index(0, 0), longText, Qt::DisplayRole);
    model->setData(model->index(1, 0), longText, Qt::DisplayRole);
    model->setData(model->index(0, 0), true, Qt::UserRole + 1);
    const QImage picture = view.renderTable();
    const auto inkRows = [&](int top) {
        int rows = 0;
        for (int y = top + 2; y < top + 78; ++y) {
            bool ink = false;
            for (int x = 2; x < 59 && !ink; ++x)
                ink = picture.pixelColor(x, y) != QColor(Qt::black);
            rows += ink;
        }
        return rows;
    };
    EXPECT_GT(inkRows(0), inkRows(80) * 2) << "the wrapped cell spreads over several lines";
}

TEST(OvHeaderView, AltReleaseGivesTheDraggedSizeToEverySelectedSection)
{
    struct Case { const char *what; Qt::KeyboardModifiers release; int selectedFrom; QVector<int> widths; };
    const Case cases[] = {
        {"Alt over the selection", Qt::AltModifier, 1, {80, 50, 50, 50, 80}},
        {"no Alt", Qt::NoModifier, 1, {80, 80, 50, 80, 80}},
        {"Alt outside the selection", Qt::AltModifier, 4, {80, 80, 50, 80, 80}},
    };
    for (const Case &c : cases) {
        OvTableView view;
        view.resize(900, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        TableTestSupport::selectBlock(view, 0, c.selectedFrom, 2, c.selectedFrom == 1 ? 3 : 1);
        QHeaderView *header = view.horizontalHeader();
        const int border = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border, y));
        for (int x = border - 5; x >= border - 30; x -= 5) {
            // Moves with the button held, as a drag sends them.
            QMouseEvent move(QEvent::MouseMove, QPoint(x, y), header->viewport()->mapToGlobal(QPoint(x, y)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &move);
        }
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, c.release, QPoint(border - 30, y));
        QVector<int> widths;
        for (int column = 0; column < 5; ++column)
            widths.append(view.columnWidth(column));
        EXPECT_EQ(widths, c.widths) << c.what;
    }

    // A resize by code, no press: nothing else changes.
    OvTableView view;
    TableTestSupport::selectBlock(view, 0, 1, 1, 3);
    view.setColumnWidth(2, 33);
    EXPECT_EQ(view.columnWidth(1), 80);
}
