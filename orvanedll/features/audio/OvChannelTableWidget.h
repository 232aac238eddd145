#pragma once
// The sound channel routing of one program file as a grid: a row per
// channel of the file's medium, a column per output channel of its sound
// card, cells of 40 x 40 pixels behind a numbered header row and column. A
// check mark routes that source channel to that output; a click toggles it.
// The bits are row-major (bit column + columns x row) and always exactly
// rows x columns long.
#include <QBitArray>
#include <QImage>
#include <QWidget>

class OvProgramFileItem;

class OvChannelTableWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cellSide = 40;

    explicit OvChannelTableWidget(QWidget *parent = nullptr);

    // Takes the file's routing, its card's channel count (columns) and its
    // medium's channel count (rows); a file that is gone, or one without
    // rows or columns, leaves an empty 40 x 40 grid.
    void setItem(OvProgramFileItem *item);
    QBitArray channelBits() const { return m_bits; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGrid(QPainter &painter);
    void paintMarks(QPainter &painter);

    int m_rows = 0;
    int m_columns = 0;
    QBitArray m_bits;
};
