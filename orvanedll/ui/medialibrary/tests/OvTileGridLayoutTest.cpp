// The grid's cell layout on real widgets: cells at their rows and columns,
// a smaller widget centred in its cell, a widget placed again moved, a
// removal leaving every other place as it was, and the size it asks of its
// parent.
#include "ui/medialibrary/OvTileGridLayout.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace OvTileGridLayoutTest {

struct Placed
{
    int row, column;
    QPoint topLeft;
};

// Cells of 100 x 80, 2 apart, from a corner 2 in, with 9 to spare.
OvTileGridLayout *cellLayout(QWidget &area)
{
    auto *layout = new OvTileGridLayout(&area);
    layout->setSpacing(2);
    layout->setContentsMargins(2, 2, 9, 9);
    layout->setCellSize(QSize(100, 80));
    return layout;
}

TEST(TileGridLayout, PlacesCellsCentresSmallerWidgetsAndKeepsPlacesOnRemoval)
{
    QWidget area;
    OvTileGridLayout *layout = cellLayout(area);
    QList<QWidget *> tiles;
    for (int i = 0; i < 5; ++i) {
        auto *tile = new QWidget(&area);
        tile->setFixedSize(100, 80);
        tiles.append(tile);
        layout->addWidget(tile, i / 3, i % 3);
    }
    auto *small = new QWidget(&area);
    small->setFixedSize(96, 76);
    layout->addWidget(small, 1, 2);
    area.resize(600, 400);
    area.show();
    layout->activate();
    // Columns 102 pixels apart, rows 82, from the margins' corner.
    const Placed expected[] = {{0, 0, {2, 2}}, {0, 1, {104, 2}}, {0, 2, {206, 2}}, {1, 0, {2, 84}}, {1, 1, {104, 84}}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tiles[i]->pos(), expected[i].topLeft) << i;
        int row = -1, column = -1, rows = 0, columns = 0;
        layout->getItemPosition(layout->indexOf(tiles[i]), &row, &column, &rows, &columns);
        EXPECT_EQ(QPoint(column, row), QPoint(expected[i].column, expected[i].row)) << i;
        EXPECT_EQ(rows * columns, 1);
    }
    EXPECT_EQ(small->pos(), QPoint(206 + 2, 84 + 2)) << "centred in its cell";
    EXPECT_EQ(layout->sizeHint(), QSize(2 + 3 * 100 + 2 * 2 + 9, 2 + 2 * 80 + 2 + 9));

    // Placed again elsewhere it moves at once; a removal moves no other.
    layout->addWidget(tiles[0], 2, 1);
    EXPECT_EQ(tiles[0]->pos(), QPoint(104, 166));
    EXPECT_EQ(layout->count(), 6) << "still one cell per widget";
    layout->removeWidget(tiles[1]);
    EXPECT_EQ(layout->indexOf(tiles[1]), -1);
    EXPECT_EQ(layout->count(), 5);
    layout->activate();
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(tiles[i]->pos(), expected[i].topLeft) << i;
    layout->removeWidget(tiles[1]);
    EXPECT_EQ(layout->count(), 5) << "a widget without a cell is ignored";
    EXPECT_EQ(layout->sizeHint().height(), 2 + 3 * 80 + 2 * 2 + 9) << "row 2 now holds a tile";
}

} // namespace OvTileGridLayoutTest

namespace OvTileGridLayoutTest {

TEST(TileGridLayout, AnExtentReservesRowsNoWidgetTakes)
{
    QWidget area;
    OvTileGridLayout *layout = cellLayout(area);
    auto *tile = new QWidget(&area);
    tile->setFixedSize(100, 80);
    layout->addWidget(tile, 0, 1);
    EXPECT_EQ(layout->sizeHint(), QSize(2 + 2 * 100 + 2 + 9, 2 + 80 + 9));
    // A thousand rows of three, with one widget made.
    layout->setExtent(1000, 3);
    EXPECT_EQ(layout->sizeHint(), QSize(2 + 3 * 100 + 2 * 2 + 9, 2 + 1000 * 80 + 999 * 2 + 9));
    EXPECT_TRUE(layout->isPlaced(tile));
    layout->addWidget(tile, 999, 2);
    EXPECT_EQ(layout->sizeHint().height(), 2 + 1000 * 80 + 999 * 2 + 9) << "the widget in the last row adds none";
    layout->leaveOut(tile);
    EXPECT_FALSE(layout->isPlaced(tile));
    layout->setExtent(0, 0);
    EXPECT_EQ(layout->sizeHint(), QSize(2 + 9, 2 + 9));
}

} // namespace OvTileGridLayoutTest
