// The table view's table stream (media/OvTableState.h) and table files.
#include "features/table/OvTableView.h"

#include "features/table/OvTableCellLimit.h"
#include "features/table/OvTableModel.h"

#include <QDataStream>
#include <QFile>
#include <QHeaderView>
#include <QSaveFile>

OvTableState OvTableView::state() const
{
    OvTableState state;
    for (auto it = model_->cells.constBegin(); it != model_->cells.constEnd(); ++it)
        state.cells.insert(qMakePair(it.key().row(), it.key().column()), it.value());
    state.rowCount = rowCount();
    state.columnCount = columnCount();
    state.defaultRowHeight = defaultRowHeight();
    state.defaultColumnWidth = defaultColumnWidth();
    state.rowHeights = rowHeights();
    state.columnWidths = columnWidths();
    state.gridColor = gridColor_;
    state.backgroundColor = backgroundColor_;
    state.textColor = textColor_;
    state.spans = spans;
    return state;
}

void OvTableView::setState(const OvTableState &state)
{
    const int oldRows = rowCount();
    const int oldColumns = columnCount();
    QMap<QModelIndex, OvTableRoleMap> cells;
    for (auto it = state.cells.constBegin(); it != state.cells.constEnd(); ++it)
        cells.insert(model_->index(it.key().first, it.key().second), it.value());
    model_->resetCells(cells);
    model_->setCounts(state.rowCount, state.columnCount);
    // The defaults first: setting one resizes every section.
    verticalHeader()->setDefaultSectionSize(state.defaultRowHeight);
    horizontalHeader()->setDefaultSectionSize(state.defaultColumnWidth);
    setRowHeights(state.rowHeights);
    setColumnWidths(state.columnWidths);
    backgroundColor_ = state.backgroundColor;
    textColor_ = state.textColor;
    setGridColor(state.gridColor);
    spans = state.spans;
    applySpans();
    viewport()->update();
    // An undo, a loaded file or an import can change the counts the form shows.
    if (oldRows != rowCount())
        emit rowCountChanged_s(oldRows, rowCount());
    if (oldColumns != columnCount())
        emit columnCountChanged_s(oldColumns, columnCount());
}

QDataStream &OvTableView::writeTable(QDataStream &out) const
{
    state().write(out);
    return out;
}

bool OvTableView::readTable(QDataStream &in, QString *error)
{
    OvTableState read;
    if (!OvTableState::read(in, read, error))
        return false;
    setState(read);
    return true;
}

QByteArray OvTableView::tableBytes() const
{
    return state().toBytes();
}

bool OvTableView::readTableBytes(const QByteArray &bytes, QString *error)
{
    OvTableState read;
    if (!OvTableState::fromBytes(bytes, read, error))
        return false;
    setState(read);
    return true;
}

bool OvTableView::saveFile(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        OvTableCellLimit::refuse(this, tr("无法保存表格文件 %1：%2").arg(path, file.errorString()));
        return false;
    }
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_5_12);
    writeTable(out);
    if (out.status() != QDataStream::Ok || !file.commit()) {
        OvTableCellLimit::refuse(this, tr("无法保存表格文件 %1：%2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool OvTableView::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        OvTableCellLimit::refuse(this, tr("无法打开表格文件 %1：%2").arg(path, file.errorString()));
        return false;
    }
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_5_12);
    OvTableState read;
    QString error;
    const bool wholeTable = OvTableState::read(in, read, &error);
    if (wholeTable && !in.atEnd())
        error = tr("表格之后还有数据");
    if (!wholeTable || !in.atEnd()) {
        OvTableCellLimit::refuse(this, tr("表格文件 %1 无法读取：%2").arg(path, error));
        return false;
    }
    // A damaged file leaves the table and the undo steps as they were.
    recordEdit([&] { setState(read); });
    return true;
}
