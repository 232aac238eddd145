#pragma once
// The editor of a table item: row and column counts, row height and column
// width above a grid of editable cells. Built from the item's stored bytes
// (the default table for empty or refused bytes); hands the edited table
// back as bytes and as the picture the item shows. The counts are kept
// within the stored table's bounds and 2000 cells; anything else is refused
// with a tip and changes nothing.
#include "media/OvTableData.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

class QLineEdit;
class QTableWidget;

class OvTableForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxCellCount = 2000;

    explicit OvTableForm(const QByteArray &tableBytes, QWidget *parent = nullptr);

    // The table as the form holds it now.
    OvTableData table() const;
    QByteArray tableData() const;
    QImage tablePicture() const;
    // The picture of stored bytes, through a form that is never shown.
    static QImage renderTablePicture(const QByteArray &tableBytes);

    // Counts and sizes, as the fields set them (false, with a tip, when
    // refused).
    bool setRowCount(int rows);
    bool setColumnCount(int columns);
    bool setRowHeight(int height);
    bool setColumnWidth(int width);
    // Inserts beside the current cell (before or after it).
    bool insertRowBeside(bool before);
    bool insertColumnBeside(bool before);
    // Deletes the rows or columns of the selection; one always stays.
    void deleteSelectedRows();
    void deleteSelectedColumns();

private:
    QWidget *buildSizeControls();
    QWidget *buildStructureControls();
    void loadTable(const OvTableData &table);
    void showCounts();
    // The tip of a refused size; always false.
    bool refuse(const QString &text);
    bool fitsCells(qint64 rows, qint64 columns);
    QLineEdit *numberField(const QString &name);
    int currentRow() const;
    int currentColumn() const;

    QTableWidget *m_cells = nullptr;
    QLineEdit *m_rowCount = nullptr;
    QLineEdit *m_columnCount = nullptr;
    QLineEdit *m_rowHeight = nullptr;
    QLineEdit *m_columnWidth = nullptr;
};
