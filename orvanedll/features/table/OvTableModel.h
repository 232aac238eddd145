#pragma once
// The cells of one table behind its view: each cell's role map (text, font,
// alignment, background, text colour, wrap), the row and column counts, the
// default section sizes the view starts with, and the header data, which
// show where the selection lies. Cells and roles never set read as the
// defaults: white 12-point text, centred, on black. The model knows nothing
// of merged blocks; the view keeps those. Cell changes emit nothing: whoever
// changes a cell repaints it.
#include "media/OvTableState.h"

#include <QAbstractItemModel>
#include <QLinearGradient>
#include <QMap>
#include <QModelIndex>

#include <memory>

class QItemSelectionModel;

class OvTableModel : public QAbstractItemModel
{
public:
    static constexpr int selectedRole = Qt::UserRole + 2;
    static constexpr int centredAlignment = Qt::AlignCenter; // 132

    explicit OvTableModel(QObject *parent = nullptr);
    ~OvTableModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Each a model reset; whole role maps move, so texts and styles travel.
    void insertColumnAt(int column);
    void insertRowAt(int row);
    void removeColumnAt(int column);
    void removeRowAt(int row);

    // Spreadsheet letters: 0 "A", 25 "Z", 26 "AA", 702 "AAA".
    static QString columnName(int section);
    static QFont defaultFont();

    QItemSelectionModel *selectionModel() const { return m_selectionModel; }
    int defaultColumnWidth() const { return 80; }
    int defaultRowHeight() const { return 30; }

    // Direct access for the view's operations, which repaint what they change.
    QMap<QModelIndex, OvTableRoleMap> cells;
    // Sets a count inside a model reset, no signal of its own.
    void setCounts(int rows, int columns);
    void resetCells(const QMap<QModelIndex, OvTableRoleMap> &replacement);

private:
    // Moves every cell key through `moved`; a key it gives invalid is dropped.
    template <class Move>
    void shiftCells(Move moved);

    QItemSelectionModel *m_selectionModel;
    std::unique_ptr<QLinearGradient> m_selectedColumnGradient;
    int m_rowCount = 10;
    int m_columnCount = 8;
};
