#pragma once
// The thumbnail grid's cells: widgets of one size in rows and columns, each
// at the cell it is given, centred in it when it is smaller. Unlike a
// general grid layout it asks its widgets nothing: a placement costs the
// cell's arithmetic, a widget placed again at its cell costs nothing, and
// taking one out does not touch the others, so a grid of thousands of tiles
// is laid out in one pass. The cells it covers may be more than the widgets
// it holds: a grid that makes widgets only for the rows on screen reserves
// the rows of the others (setExtent), so that its area keeps its height.
//
// Main thread only.
#include <QHash>
#include <QLayout>
#include <QSize>
#include <QVector>

class OvTileGridLayout : public QLayout
{
public:
    explicit OvTileGridLayout(QWidget *parent = nullptr);
    ~OvTileGridLayout() override;

    // The size of every cell.
    void setCellSize(const QSize &size);
    QSize cellSize() const { return m_cell; }
    // The rows and columns the layout covers at least, whatever cells its
    // widgets take.
    void setExtent(int rows, int columns);
    // Whether the widget is in the layout with a cell.
    bool isPlaced(QWidget *widget) const;

    // Puts the widget at the cell, or moves it there when it is placed.
    void addWidget(QWidget *widget, int row, int column);
    // Takes the widget out (nothing when it has no cell); the widget stays.
    void removeWidget(QWidget *widget);
    // Keeps the widget in the layout without a cell (its place reads row
    // and column -1), so that placing it again later costs no adoption.
    void leaveOut(QWidget *widget);
    // As a grid layout reports a place (each widget takes one cell).
    void getItemPosition(int index, int *row, int *column, int *rowSpan, int *columnSpan) const;
    int indexOf(QWidget *widget) const override;
    // The widget's place in its cell's rectangle, in the parent widget.
    QRect cellRect(int row, int column) const;
    // Between the two, placements tell the parents nothing; the end tells
    // them once. A widget shown meanwhile would otherwise lay out every
    // other cell again.
    void beginChanges();
    void endChanges();

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return m_cells.size(); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect &rect) override;

private:
    struct Cell
    {
        QLayoutItem *item;
        int row, column;
    };
    void place(const Cell &cell) const;
    // addChildWidget without its search of every cell where none is needed.
    void takeChild(QWidget *widget);
    void changed();
    int extentRows() const;
    int extentColumns() const;

    QVector<Cell> m_cells;
    QHash<QWidget *, int> m_indexOf;
    QSize m_cell = QSize(138, 112);
    // What the cells were last placed for: a pass for the same needs no
    // widget touched. Qt's layouts pass often, each hidden child asks one.
    QPoint m_placedAt;
    bool m_placedOnce = false;
    QSize m_placedCell;
    QMargins m_placedMargins;
    int m_placedSpacing = -1;
    mutable int m_rows = -1, m_columns = -1;
    int m_extentRows = 0, m_extentColumns = 0;
    int m_changing = 0;
    bool m_changed = false;
};
