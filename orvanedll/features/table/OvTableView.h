#pragma once
// The editing grid of a table item: the table model through two header views
// and the cell delegate, the table's merged blocks (the span list is the
// truth; the grid's spans follow it), its grid, text and background colours,
// and its undo stack of whole-table snapshots (at most 20 steps). A context
// menu and Ctrl keys copy, cut, undo and redo; rows and columns are inserted
// and deleted beside the current cell. Every edit is one undo step, taken
// before it changes anything; nothing records before startUndoRecording.
//
// The implementation is split by concern: OvTableView.cpp (construction,
// menu, keys, copy and cut), OvTableViewOperations.cpp (undo grouping,
// counts, sizes, colours, styles, merge and split), OvTableViewStructure.cpp
// (row and column insertion and deletion), OvTableViewStream.cpp (the table
// stream and table files) and OvTableViewPicture.cpp (the table picture).
#include "media/OvTableState.h"

#include <QColor>
#include <QImage>
#include <QItemSelectionRange>
#include <QList>
#include <QRect>
#include <QSize>
#include <QTableView>

#include <functional>
#include <memory>

class OvHeaderView;
class OvMenu;
class OvMirrorRetreat;
class OvTableDelegate;
class OvTableModel;

class OvTableView : public QTableView
{
    Q_OBJECT
public:
    static constexpr int cellLimit = 2000;
    static constexpr const char *copyFormat = "ORVAN/TABLE-COPY";

    explicit OvTableView(QWidget *parent = nullptr);
    ~OvTableView() override;

    OvTableModel *tableModel() const { return model_; }
    OvMirrorRetreat *undoStack() const { return undoStack_; }
    OvMenu *contextMenu() const { return contextMenu_; }
    const QList<QRect> &spanList() const { return spans; }

    QColor gridColor() const { return gridColor_; }
    QColor textColor() const { return textColor_; }
    QColor backgroundColor() const { return backgroundColor_; }
    int defaultColumnWidth() const;
    int defaultRowHeight() const;
    int rowCount() const;
    int columnCount() const;

    // Copy and cut of the selected block (cut is one undo step).
    void copySelection();
    void cutSelection();
    // Paste of the clipboard at the selection's top-left cell, the pasted
    // block then added to the selection, and its three readers. Each gives
    // the block's size (width columns, height rows), invalid when nothing
    // was pasted; a refusal past the cell limit is told with a tip. HTML of
    // maxHtmlLength characters or more is refused as too large.
    static constexpr int maxHtmlLength = 2000000;
    void paste();
    QSize pasteCells(const QByteArray &bytes, const QModelIndex &target);
    QSize pasteHtml(const QString &html, const QModelIndex &target);
    QSize pasteText(const QString &text, const QModelIndex &target);
    // Replaces the table by one sheet of a workbook (the sheet picker asks
    // which when there are several); the table changes only when the whole
    // import succeeds, as one undo step. Failures are told with a tip.
    void importSpreadsheet(const QString &path);
    // Runs a context-menu item by its (translated) text.
    void runMenuItem(const QString &text);

    // Undo grouping: one snapshot before the edit when recording, recording
    // off while it runs (so the edits it calls add none), back on at its end.
    void recordEdit(const std::function<void()> &edit);
    void startUndoRecording();

    // Counts, sizes and colours.
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void setDefaultRowHeight(int pixels);
    void setDefaultColumnWidth(int pixels);
    void setGridColor(const QColor &colour);
    void setBackgroundColor(const QColor &colour) { backgroundColor_ = colour; }
    void setTextColor(const QColor &colour) { textColor_ = colour; }

    // Styles and text of the selection.
    void applyToSelection(const std::function<void(OvTableModel *, const QModelIndex &)> &change);
    void clearSelectedText();
    QItemSelectionRange selectionRange() const;
    QModelIndexList selectedIndexes() const override;

    // Merged blocks.
    void applySpans();
    void setSpanRect(const QRect &span);
    QList<QRect> spansInside(const QRect &cells) const;
    void mergeOrSplit();
    // 1: in no block; 2: inside a block; 3: a block's first cell. The block
    // is handed back for 2 and 3.
    int spanAt(const QModelIndex &cell, QRect *block = nullptr) const;
    void unmergeSpansIn(const QRect &cells);

    // Rows and columns beside the current cell, and of the selected block.
    // An insertion past the cell limit is refused with a tip.
    bool insertRowBeside(bool before);
    bool insertColumnBeside(bool before);
    void deleteSelectedRows();
    void deleteSelectedColumns();
    void deleteRow(int row);
    void deleteColumn(int column);

    // The table stream. readTable replaces the table only when the whole
    // stream reads cleanly; otherwise the table stays and false comes back
    // with the reason.
    QDataStream &writeTable(QDataStream &out) const;
    bool readTable(QDataStream &in, QString *error = nullptr);
    OvTableState state() const;
    void setState(const OvTableState &state);
    QByteArray tableBytes() const;
    bool readTableBytes(const QByteArray &bytes, QString *error = nullptr);
    // Table files; failures are told with a tip. Loading is one undo step.
    bool saveFile(const QString &path);
    bool loadFile(const QString &path);

    // The picture of a range of cells, or of the whole table.
    QImage renderRange(const QItemSelectionRange &range, QRect &rect) const;
    QImage renderTable() const;

    // The context menu's enabled items for the table as it is now.
    void updateMenuItems();

signals:
    void currentIndexChanged(const QModelIndex &current, const QModelIndex &previous);
    void rowCountChanged_s(int oldCount, int newCount);
    void columnCountChanged_s(int oldCount, int newCount);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void buildContextMenu();
    QVector<int> rowHeights() const;
    QVector<int> columnWidths() const;
    void setRowHeights(const QVector<int> &heights);
    void setColumnWidths(const QVector<int> &widths);
    // Whether a table of that size stays within the cell limit; a tip if not.
    bool fitsCellLimit(qint64 rows, qint64 columns);
    // Whether a block of that size fits at the target (its corner, and the
    // table it grows to); a tip if not.
    bool fitsPaste(const QModelIndex &target, int rows, int columns);
    void growForPaste(const QModelIndex &target, int rows, int columns);
    void removeSpansOutside();
    void repaintCell(const QModelIndex &index);

    OvTableModel *model_ = nullptr;
    OvTableDelegate *delegate_ = nullptr;
    QList<QRect> spans;
    QColor gridColor_ = Qt::white;
    QColor textColor_ = Qt::white;
    QColor backgroundColor_ = Qt::black;
    OvMirrorRetreat *undoStack_ = nullptr;
    OvMenu *contextMenu_ = nullptr;
    bool recordingStarted = false;
};
