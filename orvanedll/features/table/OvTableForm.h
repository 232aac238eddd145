#pragma once
// The editor of a table item: five groups of controls in a row (font, the
// colours, alignment, rows and columns, and insert, delete, merge, preview,
// load and save) above the table's editing grid (OvTableView). Built from
// the item's stored bytes (the table stream; the first editor's bytes are
// converted; refused bytes give the new table and say why); hands the
// edited table back as the table stream and as the picture the item shows.
//
// The format controls follow the current cell without changing it, and
// apply to the selection, each choice one undo step: the font and its size
// when a choice is made or typed in and finished, not at every keystroke.
// Counts stay within 2000 cells; anything else is refused with a tip and
// changes nothing. The form keeps no table of its own: it is the view's.
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QModelIndex>
#include <QWidget>

#include <functional>

#include "media/OvTableState.h"

class OvColorButton;
class OvCheckButton;
class OvMenu;
class OvTableModel;
class OvTableView;
class QButtonGroup;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QIntValidator;
class QLineEdit;
class QPushButton;

namespace OvUILIB {
class OvToolButton;
}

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
    // What the load and save buttons do with the chosen path: a table file
    // (".ovmdtf", as written) or, for any other name, a workbook to import.
    void loadPath(const QString &path);
    void savePath(const QString &path);
    // The file dialogs' filters.
    static QString loadFilter();
    static QString saveFilter();

public slots:
    void on_tableView_currentIndexChanged(const QModelIndex &current, const QModelIndex &previous);
    void on_tableView_rowCountChanged_s(int oldCount, int newCount);
    void on_tableView_columnCountChanged_s(int oldCount, int newCount);
    void on_font_activated(const QString &family);
    void on_fontSize_activated(const QString &size);
    void on_bold_toggled(bool checked);
    void on_italic_toggled(bool checked);
    void on_underline_toggled(bool checked);
    void on_autoLine_toggled(bool checked);
    void on_alignLeft_toggled(bool checked);
    void on_alignHCenter_toggled(bool checked);
    void on_alignRight_toggled(bool checked);
    void on_alignTop_toggled(bool checked);
    void on_alignVCenter_toggled(bool checked);
    void on_alignBottom_toggled(bool checked);
    void on_backColor_clicked();
    void on_fontColor_clicked();
    void on_bordColor_clicked();
    void on_rowCount_editingFinished();
    void on_columnCount_editingFinished();
    void on_rowHeight_editingFinished();
    void on_columnWidth_editingFinished();
    void on_merge_clicked();
    void on_scan_clicked();
    void on_load_clicked();
    void on_save_clicked();

private:
    using CellChange = std::function<void(OvTableRoleMap &roles)>;

    QGroupBox *buildFontGroup();
    QGroupBox *buildColourGroup();
    QGroupBox *buildAlignGroup();
    QGroupBox *buildCountGroup();
    QGroupBox *buildOtherGroup();
    OvUILIB::OvToolButton *formatButton(const QString &name, const QString &stem, const QString &heading,
                                        const QString &text, bool colonInBold = false);
    QPushButton *pushButton(const QString &name, const QString &text, const QString &heading, const QString &tip);
    QLineEdit *numberField(const QString &name);
    void connectControls();
    void showColours();
    void showCounts();
    bool fitsCells(qint64 rows, qint64 columns);
    // Runs the change on every selected cell as one undo step, unless the
    // controls are being loaded or no cell would change.
    void applyToCells(const CellChange &change);
    void applyFont(const std::function<void(QFont &font)> &change);
    void applyAlignment(int clear, int set);
    void runInsertItem(const QString &text);
    void runEraseItem(const QString &text);

    OvTableView *m_view = nullptr;
    QFontComboBox *m_font = nullptr;
    QComboBox *m_fontSize = nullptr;
    OvUILIB::OvToolButton *m_bold = nullptr;
    OvUILIB::OvToolButton *m_italic = nullptr;
    OvUILIB::OvToolButton *m_underline = nullptr;
    OvCheckButton *m_autoLine = nullptr;
    OvColorButton *m_backColor = nullptr;
    OvColorButton *m_fontColor = nullptr;
    OvColorButton *m_bordColor = nullptr;
    OvUILIB::OvToolButton *m_alignLeft = nullptr;
    OvUILIB::OvToolButton *m_alignHCenter = nullptr;
    OvUILIB::OvToolButton *m_alignRight = nullptr;
    OvUILIB::OvToolButton *m_alignTop = nullptr;
    OvUILIB::OvToolButton *m_alignVCenter = nullptr;
    OvUILIB::OvToolButton *m_alignBottom = nullptr;
    QLineEdit *m_rowCount = nullptr;
    QLineEdit *m_columnCount = nullptr;
    QLineEdit *m_rowHeight = nullptr;
    QLineEdit *m_columnWidth = nullptr;
    QIntValidator *m_validator = nullptr;
    OvMenu *m_insertMenu = nullptr;
    OvMenu *m_eraseMenu = nullptr;
    QFont defaultFont;
    bool updatingControls = false;
    QButtonGroup *horizontalAlignGroup = nullptr;
    QButtonGroup *verticalAlignGroup = nullptr;
    QString m_loadError;
};
