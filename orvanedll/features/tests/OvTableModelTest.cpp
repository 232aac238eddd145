// The table model: defaults of untouched cells, the edit role, column names,
// shifting inserts and removals, cells beyond lowered counts, and the header
// data that show the selection.
#include "features/table/OvTableModel.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QFont>
#include <QItemSelectionModel>

TEST(OvTableModel, AnUntouchedCellIsWhiteTwelvePointCentredTextOnBlack)
{
    OvTableModel model;
    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.columnCount(), 8);
    const QModelIndex cell = model.index(3, 4);
    EXPECT_FALSE(model.data(cell, Qt::DisplayRole).isValid());
    const QFont font = model.data(cell, Qt::FontRole).value<QFont>();
    EXPECT_EQ(font.family(), QStringLiteral("宋体"));
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(model.data(cell, Qt::TextAlignmentRole).toInt(), 132);
    EXPECT_EQ(model.data(cell, Qt::BackgroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(model.data(cell, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(model.data(cell, Qt::UserRole + 1).isValid());
    EXPECT_EQ(model.flags(cell), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    EXPECT_FALSE(model.data(QModelIndex(), Qt::FontRole).isValid());
    EXPECT_FALSE(model.setData(QModelIndex(), QStringLiteral("x"), Qt::DisplayRole));
}

TEST(OvTableModel, AnEditIsStoredAsTheTextAndTheEditRoleReadsNothing)
{
    OvTableModel model;
    const QModelIndex cell = model.index(0, 0);
    ASSERT_TRUE(model.setData(cell, QStringLiteral("typed"), Qt::EditRole));
    EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), QStringLiteral("typed"));
    EXPECT_FALSE(model.data(cell, Qt::EditRole).isValid());
    EXPECT_EQ(model.cells.value(cell).keys(), QList<int>{Qt::DisplayRole});
}

TEST(OvTableModel, ColumnsAreNamedAsSpreadsheetColumns)
{
    const std::pair<int, const char *> names[] = {{0, "A"},   {1, "B"},    {25, "Z"},    {26, "AA"},
                                                  {27, "AB"}, {51, "AZ"},  {52, "BA"},   {701, "ZZ"},
                                                  {702, "AAA"}, {1999, "BXX"}};
    for (const auto &name : names)
        EXPECT_EQ(OvTableModel::columnName(name.first), QLatin1String(name.second)) << name.first;
    OvTableModel model;
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("A"));
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.headerData(9, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("10"));
}

namespace OvTableModelTesting {

// Texts "r,c" in columns 0 to 3 of rows 0 and 1, a font on (1, 3).
void fill(OvTableModel &model)
{
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            model.setData(model.index(row, column), QStringLiteral("%1,%2").arg(row).arg(column), Qt::DisplayRole);
    model.setData(model.index(1, 3), QFont(QStringLiteral("Serif"), 30), Qt::FontRole);
}

QString text(const OvTableModel &model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

} // namespace OvTableModelTesting

TEST(OvTableModel, ShiftsMoveWholeCellsAndChangeTheCounts)
{
    using namespace OvTableModelTesting;
    OvTableModel model;
    fill(model);
    model.removeColumnAt(1);
    EXPECT_EQ(model.columnCount(), 7);
    EXPECT_EQ(text(model, 0, 0), "0,0");
    EXPECT_EQ(text(model, 0, 1), "0,2");
    EXPECT_EQ(text(model, 1, 2), "1,3");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::FontRole).value<QFont>().pointSize(), 30) << "styles move too";
    EXPECT_FALSE(model.cells.contains(model.index(0, 3)));

    model.insertColumnAt(0);
    EXPECT_EQ(model.columnCount(), 8);
    EXPECT_TRUE(text(model, 0, 0).isEmpty());
    EXPECT_EQ(text(model, 0, 1), "0,0");
    EXPECT_EQ(text(model, 1, 3), "1,3");

    model.insertRowAt(1);
    EXPECT_EQ(model.rowCount(), 11);
    EXPECT_EQ(text(model, 0, 1), "0,0");
    EXPECT_TRUE(text(model, 1, 1).isEmpty());
    EXPECT_EQ(text(model, 2, 1), "1,0");

    model.removeRowAt(0);
    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_TRUE(text(model, 0, 1).isEmpty());
    EXPECT_EQ(text(model, 1, 1), "1,0");
    EXPECT_EQ(model.cells.size(), 3);
}

TEST(OvTableModel, CellsBeyondALoweredCountStayHiddenAndReappear)
{
    OvTableModel model;
    model.setData(model.index(8, 6), QStringLiteral("far"), Qt::DisplayRole);
    model.setData(model.index(8, 6), QBrush(Qt::red), Qt::BackgroundRole);
    model.setCounts(5, 4);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_TRUE(model.cells.contains(model.index(8, 6)));
    model.setCounts(10, 8);
    EXPECT_EQ(model.data(model.index(8, 6), Qt::DisplayRole).toString(), "far");
    EXPECT_EQ(model.data(model.index(8, 6), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
}

TEST(OvTableModel, HeadersShowWhereTheSelectionLies)
{
    OvTableModel model;
    model.selectionModel()->select(model.index(2, 3), QItemSelectionModel::ClearAndSelect);
    for (int column = 0; column < model.columnCount(); ++column) {
        const bool selected = column == 3;
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, OvTableModel::selectedRole).toBool(), selected);
        const QBrush brush = model.headerData(column, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>();
        if (selected) {
            ASSERT_EQ(brush.style(), Qt::LinearGradientPattern);
            EXPECT_EQ(brush.gradient()->stops().first().second, QColor(194, 138, 48));
            EXPECT_EQ(brush.gradient()->stops().last().second, QColor(255, 211, 89));
        } else {
            EXPECT_EQ(brush.color(), QColor(223, 227, 232));
        }
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(model.headerData(row, Qt::Vertical, OvTableModel::selectedRole).toBool(), row == 2);
        EXPECT_EQ(model.headerData(row, Qt::Vertical, Qt::BackgroundRole).value<QBrush>().color(),
                  row == 2 ? QColor(255, 220, 97) : QColor(223, 227, 232));
    }
    EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::FontRole).isValid());
}
