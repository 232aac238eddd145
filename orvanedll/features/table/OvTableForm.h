#pragma once
// The editor of a table item: row and column counts, row height and column
// width above the table's editing grid (OvTableView). Built from the item's
// stored bytes (the table stream; the first editor's bytes are converted;
// refused bytes give the new table and say why); hands the edited table back
// as the table stream and as the picture the item shows. Counts stay within
// 2000 cells; anything else is refused with a tip and changes nothing.
#include <QByteArray>
#include <QImage>
#include <QWidget>

class OvTableView;
class QLineEdit;

class OvTableForm : public QWidget
{
    Q_OBJECT
public:
    explicit OvTableForm(const QByteArray &tableBytes, QWidget *parent = nullptr);

    OvTableView *tableView() const { return m_view; }
    // Why the stored bytes were refused; empty when they were read.
    QString loadError() const { return m_loadError; }

    QByteArray tableData() const;
    QImage tablePicture() const;
    // The picture of stored bytes, through a form that is never shown.
    static QImage renderTablePicture(const QByteArray &tableBytes, QString *error = nullptr);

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
    void showCounts();
    bool fitsCells(qint64 rows, qint64 columns);
    QLineEdit *numberField(const QString &name);

    OvTableView *m_view = nullptr;
    QLineEdit *m_rowCount = nullptr;
    QLineEdit *m_columnCount = nullptr;
    QLineEdit *m_rowHeight = nullptr;
    QLineEdit *m_columnWidth = nullptr;
    QString m_loadError;
};
